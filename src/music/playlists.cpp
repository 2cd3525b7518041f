// M3U playlists: built from the children of an item, checked for missing files before they
// play. Playlist lines are the file system's own paths.
#include <array>

#include "files/file_paths.h"
#include "model/type_ids.h"
#include "music/music_items.h"
#include "session/store_session.h"
#include "util/cp1252.h"
#include "util/date_stamp.h"
#include "util/file_helpers.h"
#include "util/file_writer.h"
#include "util/text_checks.h"

namespace quib {

namespace {

bool isMediaItem(int type) {
    // Types whose items count as media items in playlistEntries, where their playable file child
    // gives the entry.
    static constexpr std::array<int, 7> media = {56, 58, 59, 127, 132, 133, 144};
    for (int t : media)
        if (t == type) return true;
    return false;
}

bool isPlaylist(const std::string& path) {
    return lowerExtension(withoutAnchor(path)) == ".m3u";
}

// The first file child whose file is audio or video (a playlist counts).
const TreeNode* mediaChild(const TreeNode* item) {
    for (int i = 0; i < item->childCount(); ++i) {
        const TreeNode* child = item->child(i);
        // Child holders and non-file items are skipped; the first child with a playable extension
        // wins, playlists included.
        if (child->isChildHolder() || child->type() != txFile) continue;
        if (isPlayableMedia(lowerExtension(withoutAnchor(child->text())))) return child;
    }
    return nullptr;
}

const TreeNode* firstFileChild(const TreeNode* item) {
    for (int i = 0; i < item->childCount(); ++i) {
        const TreeNode* child = item->child(i);
        // The first file item whatever its extension; playlistEntries checks it for an existing
        // playlist.
        if (!child->isChildHolder() && child->type() == txFile) return child;
    }
    return nullptr;
}

std::vector<std::string> splitLines(const std::string& content) {
    std::vector<std::string> lines;
    size_t start = 0;
    // Takes "\n" and "\r\n" endings alike. A final newline adds no empty line, "a\n\nb" gives "a",
    // "", "b", and empty content gives none.
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        std::string line = content.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

std::string joinLines(const std::vector<std::string>& lines, const char* separator) {
    std::string joined;
    // The separator follows every line, the last included: "a", "b" with "\n" give "a\nb\n".
    for (const std::string& line : lines) joined += line + separator;
    return joined;
}

// The name of a new playlist for the item `text`, made at `now`.
std::string playlistName(const std::string& text, const DateTime& now) {
    // Texts of 77 or more characters keep their first 50 and last 29 characters, joined by "~~".
    std::string name =
        text.size() >= 77 ? text.substr(0, 50) + "~~" + text.substr(text.size() - 29) : text;
    name = "play__" + name + "  - " + dateStamp(now, true, true, false);
    // Dots are replaced too, so the only dot in the name is the one ".m3u" adds.
    for (char& c : name)
        if (c == '.' || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos ||
            static_cast<unsigned char>(c) < 32)
            c = '_';
    return name + ".m3u";
}

}  // namespace

bool MusicItems::writePlaylist(const std::string& path, const std::vector<std::string>& lines) {
    std::string error;
    // Used for a reused list; a new list goes through writeNewFile in m3u_build instead.
    if (writeFileAtomically(path, joinLines(lines, "\n"), &error)) return true;
    m_session.ui().message("M3U file not written: " + error + "\r" + path);
    return false;
}

MusicItems::PlaylistEntries MusicItems::playlistEntries(TreeNode* item) {
    // Grandchildren are loaded because media items are searched for their own file children.
    m_session.loader().node_loadGrandchildren(item);
    PlaylistEntries entries;
    for (int i = 0; i < item->childCount(); ++i) {
        TreeNode* child = item->child(i);
        if (child->isChildHolder()) continue;
        std::string path;
        if (child->type() == txFile) {
            const std::string file = withoutAnchor(child->text());
            // A file item counts when it is audio or video but not a playlist.
            if (isPlayableMedia(lowerExtension(file)) && !isPlaylist(file)) path = file;
        } else if (isMediaItem(child->type())) {
            if (const TreeNode* media = mediaChild(child))
                if (!isPlaylist(media->text())) path = withoutAnchor(media->text());
            const TreeNode* file = firstFileChild(child);
            // Only the first txContendInlay child whose first file child is an existing playlist
            // is kept as the list to reuse.
            if (child->type() == txContendInlay && entries.existingPlaylist.empty() && file &&
                isPlaylist(file->text()) && fileExists(withoutAnchor(file->text())))
                entries.existingPlaylist = withoutAnchor(file->text());
        }
        if (path.empty()) continue;
        entries.paths.push_back(path);
        // A missing file still goes into the playlist, and it is listed a second time in missing.
        if (!fileExists(path)) entries.missing.push_back(path);
    }
    return entries;
}

bool MusicItems::m3u_build() {
    TreeNode* item = m_session.tree().selected();
    if (!item || item->isChildHolder() || item->data() <= 0) return false;
    Ui& ui = m_session.ui();
    const PlaylistEntries entries = playlistEntries(item);
    const std::string& folder = m_session.settings().down;
    // The download folder must exist before any question is asked, even when an existing list
    // would be reused.
    if (folder.empty() || !folderExists(folder)) {
        ui.beep();
        ui.message("Download Directory not found:\r" + folder + "\r\r" +
                   "redefine in main menu 'settings'");
        return false;
    }
    if (entries.paths.empty()) {
        ui.beep();
        ui.message("No media-items or media-files found in item-childs");
        return false;
    }

    std::vector<std::string> lines;
    // Lines hold the file system's path form; m3u_checkMissing turns them back with fromOsPath.
    for (const std::string& path : entries.paths) lines.push_back(toOsPath(path));
    std::string target;
    if (!entries.existingPlaylist.empty()) {
        const Answer reuse = ui.ask("Existing M3U-file found in list:\r\r" +
                                        entries.existingPlaylist + "\r\r" + "Re-use file?",
                                    "M3U-file found", Buttons::YesNoCancel, Answer::Yes);
        if (reuse == Answer::Cancel) return false;
        // Yes reuses the list; No skips to making a new file without the create question; Cancel
        // stops.
        if (reuse == Answer::Yes) {
            const Answer overwrite =
                ui.ask("Overwrite (delete, substitute) old list content?", "Re-use old M3U-file",
                       Buttons::YesNoCancel, Answer::Yes);
            if (overwrite == Answer::Cancel) return false;
            target = entries.existingPlaylist;
            std::string old;
            // No keeps the old lines and puts the new paths after them; Yes replaces the content.
            if (overwrite == Answer::No) {
                if (fileSizeOf(target) > kMaxWholeTextFile || !readWholeFile(target, old)) {
                    ui.message("M3U file not readable:\r" + target);
                    return false;
                }
                std::vector<std::string> kept = splitLines(old);
                lines.insert(lines.begin(), kept.begin(), kept.end());
            }
        }
    } else if (ui.ask("Create new M3U-file and tree-item?", "New M3U File", Buttons::OkCancel,
                      Answer::Cancel) != Answer::Ok) {
        return false;
    }

    if (target.empty()) {
        // A new list goes into the download folder, named from the item text and the clock, and is
        // then pasted in as a tree item at the selected item.
        target = folder + "/" + playlistName(item->text(), m_session.clock().now());
        std::string error;
        if (!writeNewFile(target, joinLines(lines, "\n"), &error)) {
            ui.message("M3U file not written: " + error + "\r" + target);
            return false;
        }
        m_session.paster().wi_pasteInProc(PasteList{{target}, true}, item, true, false, false);
    } else if (!writePlaylist(target, lines)) {
        return false;
    }

    ui.sound(Sound::NewItem);
    ui.message(std::to_string(entries.paths.size()) + " items playlist saved");
    if (!entries.missing.empty()) {
        // The missing paths, one per CRLF line, go to the clipboard after the saved message.
        m_session.clipboard().setText(joinLines(entries.missing, "\r\n"));
        ui.message(std::to_string(entries.missing.size()) +
                   " file(s) not available, list copied to clipboard");
    }
    return true;
}

bool MusicItems::m3u_checkMissing(const std::string& path) {
    std::string content;
    // A list that is too large or cannot be read lets play go on.
    if (fileSizeOf(path) > kMaxWholeTextFile || !readWholeFile(path, content)) return true;
    const std::string folder = folderPart(path);
    std::vector<std::string> missing;
    int files = 0;
    for (const std::string& line : splitLines(content)) {
        // Blank lines and "#" lines are skipped and not counted among the files.
        if (trimmed(line).empty() || line[0] == '#') continue;
        ++files;
        std::string file = fromOsPath(line);
        // A relative line names a file beside the playlist.
        if (file[0] != '/') file = folder + "/" + file;
        if (!fileExists(file)) missing.push_back(file);
    }
    // With nothing missing, no question is asked.
    if (missing.empty()) return true;
    const Answer answer = m_session.ui().ask("M3U file missed " + std::to_string(missing.size()) +
                                                 " of " + std::to_string(files) + " files" +
                                                 "\r\r" + "cancel and copy list to clipboard?",
                                             "Missing Files!", Buttons::YesNo, Answer::Yes);
    // Only Yes cancels play, copying the missing paths to the clipboard; No plays anyway.
    if (answer != Answer::Yes) return true;
    m_session.clipboard().setText(joinLines(missing, "\r\n"));
    return false;
}

}  // namespace quib
