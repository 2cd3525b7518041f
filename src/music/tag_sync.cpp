// Tag sync: the music item's text is the truth; the file's tags follow it after the user saw
// the differences.
#include <algorithm>

#include "files/file_paths.h"
#include "model/type_ids.h"
#include "music/music_items.h"
#include "session/store_session.h"
#include "util/file_helpers.h"
#include "util/text_checks.h"

namespace quib {

namespace {

// Cuts the name that fileNamePart gives for `path` at its last dot, so "b.c.mp3" gives "b.c". A
// name with no dot comes back whole. offerFileName compares the result with the name the tags call
// for.
std::string nameWithoutExtension(const std::string& path) {
    const std::string name = fileNamePart(path);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

// Lists those of PRIV, POPM, TDTG and COMM that occur among the frames, always in that fixed
// order. Each id appears at most once, however many frames carry it. These are the ids the sync
// dialog offers to drop.
std::vector<std::string> droppableFrames(const std::vector<TagFrame>& frames) {
    std::vector<std::string> ids;
    for (const char* id : {"PRIV", "POPM", "TDTG", "COMM"}) {
        const bool present = std::any_of(frames.begin(), frames.end(),
                                         [id](const TagFrame& frame) { return frame.id == id; });
        if (present) ids.emplace_back(id);
    }
    return ids;
}

// Compares five fields pair by pair in the order artist, year, album, track, title. Each pair that
// differs gives one entry holding the tag value first and the item value second. The result is
// empty only when all five are equal, and mp3_tagSync relies on that to skip the dialog.
std::vector<TagDifference> tagDifferences(const TagFields& tag, const TagFields& item) {
    const std::tuple<const char*, const std::string*, const std::string*> fields[] = {
        {"artist", &tag.artist, &item.artist}, {"year", &tag.year, &item.year},
        {"album", &tag.album, &item.album},    {"track", &tag.track, &item.track},
        {"title", &tag.title, &item.title},
    };
    std::vector<TagDifference> differences;
    for (const auto& [name, tagValue, itemValue] : fields)
        if (*tagValue != *itemValue) differences.push_back({name, *tagValue, *itemValue});
    return differences;
}

// Loads real children first when the item still has a child holder, so firstChild is not the
// placeholder. Only the first child is checked, and it counts only when its type is txFile.
TreeNode* MusicItems::fileChild(TreeNode* item) {
    if (item->hasChildHolder()) m_session.loader().node_loadChildren(item);
    TreeNode* first = item->firstChild();
    return first && !first->isChildHolder() && first->type() == txFile ? first : nullptr;
}

// Modifies `tags` in place. When the file has no version 2 tag, it writes one built from the
// version 1 fields, or with only the artist "unknown". It then reads the file again, so that
// tags.v2 and tags.frames describe what is now on disk. A failure in either step shows the error
// and returns false.
bool MusicItems::ensureV2(const std::string& path, Mp3Tags& tags) {
    if (tags.hasV2) return true;
    TagWrite write;
    if (tags.hasV1)
        write.fields = tags.v1;
    else
        write.fields.artist = "unknown";
    std::string error;
    if (!mp3_writeTags(path, write, error) || !mp3_readTags(path, tags, error)) {
        m_session.ui().message(error);
        return false;
    }
    return true;
}

// Returns -2 for an item that is not a music medium or has no file child, and -1 for a file error
// or a declined save. It returns 0 when the tags already match and 1 when new tags were written.
// `deleteFramesChoice` goes into the dialog as its preset and comes back as the user's choice, so
// in a batch it carries on to the next item.
int MusicItems::mp3_tagSync(TreeNode* item, bool single, bool& deleteFramesChoice) {
    if (!item || item->isChildHolder() || item->type() != txNoteMusikMedium) return -2;
    TreeNode* file = fileChild(item);
    if (!file) return -2;
    Ui& ui = m_session.ui();
    const std::string path = withoutAnchor(file->text());
    // Any occurrence of ".mp3" in the lower-cased path passes this check, not only one at the end.
    if (lowerAscii(path).find(".mp3") == std::string::npos) {
        ui.message(path + "\r\r" + "Error - MP3 files only");
        return -1;
    }
    if (!fileExists(path)) {
        ui.message(path + "\r\r" + "file not found");
        return -1;
    }
    Mp3Tags tags;
    std::string error;
    if (!mp3_readTags(path, tags, error)) {
        ui.message(error);
        return -1;
    }
    // A file without a version 2 tag gets one at once, whatever the user then chooses.
    if (!ensureV2(path, tags)) return -1;
    TagFields wanted;
    if (!parseMusicText(item->text(), wanted, error)) {
        ui.message(error);
        return -1;
    }
    int result = 0;
    // The dialog appears only when at least one of the five fields differs.
    if (!tagDifferences(tags.v2, wanted).empty()) {
        const TagSyncView view{fileNamePart(path), tags.v2, wanted, droppableFrames(tags.frames),
                               frameListing(tags.frames)};
        const TagSyncChoice choice = m_dialogs->tagSync(view, deleteFramesChoice);
        deleteFramesChoice = choice.deleteFrames;
        // The frames choice has already been stored above, so it is kept even when the save is
        // declined.
        if (!choice.save) return -1;
        TagWrite write;
        write.fields = wanted;
        // Drops only the droppable ids that are present in this file.
        if (choice.deleteFrames) write.dropIds = view.droppable;
        if (!mp3_writeTags(path, write, error)) {
            ui.message(error);
            return -1;
        }
        result = 1;
    }
    // Runs even when the tags already matched (result 0), so a file name that does not fit the
    // tags is still reported.
    if (single) offerFileName(item, file, wantedFileName(fileNameFormat(), wanted), result == 1);
    return result;
}

void MusicItems::offerFileName(TreeNode* item, TreeNode* file, const std::string& wanted,
                               bool changed) {
    Ui& ui = m_session.ui();
    // Same name: when the tags were just written the method says nothing, and when nothing changed
    // it confirms both the tags and the name.
    if (wanted == nameWithoutExtension(withoutAnchor(file->text()))) {
        if (!changed) ui.message("Same file TAGs.\rFileName OK.");
        return;
    }
    const std::string question =
        std::string(changed ? "" : "Same file TAGs.\r\r") + "Different fileName!" + "\r\r" +
        "Copy new fileName to clipboard?" + "\r\r\r" + "(See fileName format definition here =>" +
        "\r" + "FILE:   " + "mp3_filename_format.txt" + "\r" + "PATH:  " + m_dataFolder + "/ )" +
        "\r\r";
    if (ui.ask(question, "Different fileName!", Buttons::OkCancel, Answer::Ok) != Answer::Ok)
        return;
    // Puts the wanted name on the clipboard, then opens the item and selects its file node, so the
    // file can be renamed there.
    m_session.clipboard().setText(wanted);
    m_session.tree().setExpanded(item, true);
    m_session.loader().node_setSelectedPos(file, true, false);
}

// A selected item with a file child is synced alone, with the file name offer. Any other selection
// is treated as a folder: each music child is synced without the offer, and they share one
// delete-frames choice.
void MusicItems::tagSyncCommand() {
    m_session.view().focusTree();
    TreeNode* selected = m_session.tree().selected();
    if (!selected || selected->isChildHolder()) return;
    Ui& ui = m_session.ui();
    bool deleteFrames = false;
    if (fileChild(selected)) {
        if (mp3_tagSync(selected, true, deleteFrames) == -2)
            ui.message("worng condition in\r\r" + selected->text());
        return;
    }
    int saved = 0, cancelled = 0, inStep = 0;
    // Loads the children's children in one step before the loop, so that fileChild finds them
    // already loaded.
    m_session.loader().node_loadGrandchildren(selected);
    for (int i = 0; i < selected->childCount(); ++i) {
        TreeNode* child = selected->child(i);
        if (child->isChildHolder() || child->type() != txNoteMusikMedium) continue;
        switch (mp3_tagSync(child, false, deleteFrames)) {
            case 1:
                ++saved;
                break;
            case 0:
                ++inStep;
                break;
            case -1:
                ++cancelled;
                break;
            default:
                ui.message("worng condition in\r\r" + child->text());
                break;
        }
    }
    // With 2 saved and 1 declined or failed, this shows "2/3 updates saved". Results of -2 are
    // reported one by one and left out of every count.
    if (saved + cancelled > 0)
        ui.message(std::to_string(saved) + "/" + std::to_string(saved + cancelled) +
                   " updates saved");
    else if (inStep == 0)
        ui.message("there is nothing to do");
    else
        ui.message(std::to_string(inStep) + "  files OK");
}

}  // namespace quib
