// The library unit: an album item (and an artist item above it) made around a music item.
#include "files/file_paths.h"
#include "files/recognition/file_readers.h"
#include "model/type_ids.h"
#include "music/music_items.h"
#include "session/store_session.h"
#include "store/unique_text.h"
#include "util/file_helpers.h"
#include "util/text_checks.h"

namespace quib {

namespace {

// The key of a group text; a leading "The " is not part of a name's sort letters but gives
// the artist index its "e" + letters.
std::string groupKey(const std::string& groupText, std::string& artistIndex) {
    const std::string lower = lowerAscii(groupText);
    if (lower.compare(0, 4, "the ") == 0) {
        // For "The Beatles" the letters "be" go to the artist index as "ebe", and the key is
        // "thebe".
        const std::string letters = lower.substr(4, 2);
        artistIndex += "e" + letters;
        return "the" + letters;
    }
    std::string key = lower;
    // A blank after the first letter is dropped, so "a ha" keys as "ah"; a one-letter name is
    // padded, with "u" giving "u#".
    if (key.size() > 1 && key[1] == ' ') key = key.substr(0, 1) + trimmed(key.substr(1));
    key = key.substr(0, 2);
    if (key.size() == 1) key += "#";
    return key;
}

}  // namespace

bool MusicItems::mp3_libUnit() {
    Ui& ui = m_session.ui();
    TreeNode* selected = m_session.tree().selected();
    if (!selected || selected->isChildHolder()) return false;
    TreeNode* music = nullptr;
    TreeNode* file = nullptr;
    // For a music item its children are loaded first, then its first child is taken as the file.
    if (selected->type() == txNoteMusikMedium) {
        if (selected->hasChildHolder()) m_session.loader().node_loadChildren(selected);
        music = selected;
        file = selected->firstChild();
    } else if (selected->type() == txFile &&
               lowerExtension(withoutAnchor(selected->text())) == ".mp3") {
        music = selected->parent();
        file = selected;
    }
    TreeNode* parent = music ? music->parent() : nullptr;
    // Refused with a beep when no file was found, when the music item has no parent, or when that
    // parent is itself of type txNoteMusikMedium.
    if (!file || file->isChildHolder() || !parent || parent->type() == txNoteMusikMedium) {
        ui.beep();
        return false;
    }
    // The last recognition counts only when it read this file.
    const std::string path = withoutAnchor(file->text());
    const FileRecognition& recognition = m_session.recognition();
    std::string group = recognition.lastMusicGroup();
    std::string artistIndex = recognition.lastArtistIndex();
    // Any other path is read from the file itself; a file that is not there gives an empty group
    // and the beep below.
    if (recognition.lastMusicPath() != path) {
        const Mp3Text read = fileExists(path) ? mp3_itemText(path) : Mp3Text{};
        group = read.groupText;
        artistIndex = read.artistIndex;
    }
    if (group.empty()) {
        ui.beep();
        return false;
    }
    if (ui.ask("Create artist tree?", "Automatic Creation", Buttons::OkCancel, Answer::Cancel) !=
        Answer::Ok)
        return false;

    const std::string key = groupKey(group, artistIndex);
    const TreeNode* grandParent = parent->parent();
    // An artist item is added only when there is no grandparent or the grandparent's text lacks
    // the artist index.
    const bool makeArtist =
        !grandParent || grandParent->text().find(artistIndex) == std::string::npos;
    Store& store = m_session.store();
    const TxCharList& types = m_session.types();
    const std::string unit = types.tx_tx2TxChars(txMusicBlue, false, false) +
                             uniqueText(store, group + "   -   // musicBox.ix.s" + key);
    std::vector<std::string> lines;
    // Tabs set the depth: with an artist line the unit sits one level under it, and the two empty
    // lines sit one level under the unit.
    const std::string indent = makeArtist ? "\t" : "";
    if (makeArtist)
        lines.push_back(types.tx_tx2TxChars(txAuthor, false, false) +
                        uniqueText(store, artistIndex));
    lines.push_back(indent + unit);
    lines.push_back(indent + "\t");
    lines.push_back(indent + "\t");
    if (makeArtist) lines.push_back("");

    // The row is read before the paste; parent->child(row) is then taken as the top pasted item.
    const int row = music->row();
    if (!m_session.paster().readTreeLines(lines, music, false)) return false;
    TreeNode* top = parent->child(row);
    if (makeArtist && top->hasChildHolder()) m_session.loader().node_loadChildren(top);
    // With an artist, the unit is the artist's first child, loaded if needed; the music item then
    // moves under the unit.
    TreeNode* unitNode = makeArtist ? top->firstChild() : top;
    if (!unitNode) return false;
    return m_session.editor().node_move(music, unitNode, true);
}

}  // namespace quib
