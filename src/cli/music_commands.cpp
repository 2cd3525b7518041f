// quib-cli tagsync STORE IX [--write] and quib-cli playlist STORE IX OUT.m3u: the music items
// under an item checked against their files' tags, and the playlist of an item's children.
#include <cstdio>
#include <cstdlib>

#include "cli/cli_ui.h"
#include "cli/commands.h"
#include "cli/user_settings.h"
#include "model/type_ids.h"
#include "music/music_items.h"
#include "session/headless_session.h"
#include "util/cp1252.h"
#include "util/file_helpers.h"
#include "util/file_writer.h"

namespace quib::cli {

namespace {

// Arguments shared by tagsync and playlist. valid stays false until parseArgs has the right count
// and a usable IX.
struct MusicArgs {
    std::string store;
    int ix = 0;
    std::string out;
    bool write = false;
    bool valid = false;
};

// "--write" is an option only for tagsync. For playlist it counts as a plain argument, which makes
// the count wrong and the line invalid.
MusicArgs parseArgs(const std::vector<std::string>& args, bool playlist) {
    MusicArgs parsed;
    std::vector<std::string> plain;
    for (const std::string& arg : args) {
        if (!playlist && arg == "--write")
            parsed.write = true;
        else
            plain.push_back(arg);
    }
    // tagsync needs STORE and IX; playlist also needs OUT.
    if (plain.size() != (playlist ? 3u : 2u)) return parsed;
    parsed.store = plain[0];
    char* end = nullptr;
    const long ix = std::strtol(plain[1].c_str(), &end, 10);
    parsed.ix = static_cast<int>(ix);
    if (playlist) parsed.out = plain[2];
    // IX must be a whole decimal from 1 to 0x7fffffff, so "0" and "5a" are refused.
    parsed.valid = !*end && ix > 0 && ix <= 0x7fffffff;
    return parsed;
}

// The store opened with item IX shown and selected; null after the reason was printed.
TreeNode* openAt(HeadlessSession& session, const MusicArgs& args) {
    const std::string path = fromOsPath(args.store);
    if (!fileExists(path)) {
        std::fprintf(stderr, "quib-cli: no such store file: %s\n", args.store.c_str());
        return nullptr;
    }
    Store& store = session->store();
    // Opened with DB_open, not DB_openReadOnly.
    if (!store.DB_open(path)) return nullptr;
    // The row is checked first so that a missing IX gets its own message.
    if (!store.readItemRow(args.ix)) {
        printMessage("no item " + std::to_string(args.ix));
        return nullptr;
    }
    session->loader().loadRoot();
    if (!session->loader().ix_show(args.ix)) return nullptr;
    return session->tree().selected();
}

// IX itself when it is a music item with its file, else its music children.
std::vector<TreeNode*> musicItemsAt(HeadlessSession& session, TreeNode* node) {
    // Loads an item's children when it still holds a child placeholder, then returns the item so
    // calls can be chained.
    auto loaded = [&session](TreeNode* item) {
        if (item->hasChildHolder()) session->loader().node_loadChildren(item);
        return item;
    };
    auto withFile = [&loaded](TreeNode* item) {
        const TreeNode* first = loaded(item)->firstChild();
        // An item counts only if its first child is a real file item, not a placeholder.
        return first && !first->isChildHolder() && first->type() == txFile;
    };
    // When IX itself is a music item with a file, only IX is returned and its children are not
    // examined.
    if (node->type() == txNoteMusikMedium && withFile(node)) return {node};
    std::vector<TreeNode*> items;
    // loaded(node) runs before childCount on every pass, so the count always includes the loaded
    // children.
    for (int i = 0; i < loaded(node)->childCount(); ++i) {
        TreeNode* child = node->child(i);
        if (!child->isChildHolder() && child->type() == txNoteMusikMedium && withFile(child))
            items.push_back(child);
    }
    return items;
}

// 0 in step or written, 2 differences listed, 1 failed.
int syncItem(TreeNode* item, bool write) {
    // The file path is the first child's text with its anchor removed; musicItemsAt guaranteed
    // that this child is a file item.
    const std::string path = withoutAnchor(item->firstChild()->text());
    Mp3Tags tags;
    TagFields wanted;
    std::string error;
    if (!mp3_readTags(path, tags, error) || !parseMusicText(item->text(), wanted, error)) {
        printMessage(error);
        return 1;
    }
    // Only the file's v2 tags are compared with the item text's values.
    const std::vector<TagDifference> differences = tagDifferences(tags.v2, wanted);
    // Prints one tab-separated line per difference: file path, field, tag value, item value.
    for (const TagDifference& difference : differences)
        std::printf("%s\t%s\t%s\t%s\n", toOsPath(path).c_str(), difference.field.c_str(),
                    cp1252ToUtf8(difference.tag).c_str(), cp1252ToUtf8(difference.item).c_str());
    if (differences.empty()) return 0;
    if (!write) return 2;
    // Only the item text's fields are written, and exit 0 follows a successful write.
    TagWrite tagWrite;
    tagWrite.fields = wanted;
    if (!mp3_writeTags(path, tagWrite, error)) {
        printMessage(error);
        return 1;
    }
    return 0;
}

}  // namespace

int runTagSync(const std::vector<std::string>& args) {
    const MusicArgs parsed = parseArgs(args, false);
    if (!parsed.valid) {
        std::fprintf(stderr, "usage: quib-cli tagsync STORE IX [--write]\n");
        return 1;
    }
    CliUi ui;
    Settings settings = userSettings();
    HeadlessSession session(ui, settings);
    TreeNode* node = openAt(session, parsed);
    int code = node ? 0 : 1;
    if (node) {
        for (TreeNode* item : musicItemsAt(session, node)) {
            const int result = syncItem(item, parsed.write);
            // A 1 always overrides, while a 2 is kept only over a 0. For example, results 2,0 give
            // 2; 0,2 give 2; 2,1 give 1.
            if (result == 1 || code == 0) code = result;
        }
    }
    // Closed whether or not openAt succeeded.
    session->store().DB_close();
    return code;
}

int runPlaylist(const std::vector<std::string>& args) {
    const MusicArgs parsed = parseArgs(args, true);
    if (!parsed.valid) {
        std::fprintf(stderr, "usage: quib-cli playlist STORE IX OUT.m3u\n");
        return 1;
    }
    CliUi ui;
    Settings settings = userSettings();
    HeadlessSession session(ui, settings);
    TreeNode* node = openAt(session, parsed);
    int code = 1;
    if (node) {
        MusicItems music(*session, {});
        // Collects the paths to write and, separately, the files that were not found.
        const MusicItems::PlaylistEntries entries = music.playlistEntries(node);
        std::string lines;
        for (const std::string& path : entries.paths) lines += toOsPath(path) + "\n";
        std::string error;
        if (entries.paths.empty()) {
            printMessage("No media-items or media-files found in item-childs");
        } else if (!writeFileAtomically(fromOsPath(parsed.out), lines, &error)) {
            // The write error and the file name are separated by '\r' inside one message.
            printMessage("M3U file not written: " + error + "\r" + fromOsPath(parsed.out));
        } else {
            // Missing files are reported only after the playlist was written, and they do not
            // change the exit code 0.
            for (const std::string& path : entries.missing)
                printMessage("file not available: " + path);
            code = 0;
        }
    }
    session->store().DB_close();
    return code;
}

}  // namespace quib::cli
