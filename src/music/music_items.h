#pragma once
// Music items (type 58, "_#": artist, year, album, track, title, time, rank, format) with the
// MP3 file item as first child. This subsystem keeps the texts and the files' ID3 tags in
// step (tag sync), edits the text field by field, builds M3U playlists from an item's
// children and checks them for missing files before they play, and builds the artist and
// album items around a music item (the library unit).
//
// It works on the tree of one session with that session's Ui, clipboard and settings; the
// dialogs are the window's (MusicDialogs). The session, the dialogs and the data folder must
// outlive the object. Texts and paths are Windows-1252.
#include <optional>
#include <string>
#include <vector>

#include "music/music_text.h"

namespace quib {

class StoreSession;
class TreeNode;

// What the " MP3TagSync" dialog shows.
struct TagSyncView {
    std::string fileName;                // of the MP3 file
    TagFields tag;                       // the version 2 tag's values (green)
    TagFields wanted;                    // the item's values (red where they differ)
    std::vector<std::string> droppable;  // PRIV, POPM, TDTG, COMM where the tag has them
    std::vector<std::string> frames;     // the "&frames" listing
};
struct TagSyncChoice {
    bool save = false;          // "&save"; false: "&cancel"
    bool deleteFrames = false;  // the "&delete frame:  " box
};

class MusicDialogs {
public:
    virtual ~MusicDialogs() = default;
    // The " MP3TagSync" dialog; `deleteFrames` presets its box. The default cancels.
    virtual TagSyncChoice tagSync(const TagSyncView& /*view*/, bool deleteFrames) {
        return {false, deleteFrames};
    }
    // The "MP3-Tags" dialog over `itemText` and its fields; none when cancelled.
    virtual std::optional<EditorFields> tagEditor(const std::string& /*itemText*/,
                                                  const EditorFields& /*fields*/) {
        return std::nullopt;
    }
};

class MusicItems {
public:
    // `dataFolder` holds "mp3_filename_format.txt"; empty: the default format, no file.
    MusicItems(StoreSession& session, std::string dataFolder);
    MusicItems(const MusicItems&) = delete;
    MusicItems& operator=(const MusicItems&) = delete;

    // Null for none (every dialog cancels).
    void setDialogs(MusicDialogs* dialogs) { m_dialogs = dialogs ? dialogs : &m_noDialogs; }

    // --- tag sync (tag_sync.cpp)
    // 1 tags saved, 0 nothing to change, -1 cancelled or stopped by a message (a file that
    // is no MP3 or not there, a text that does not parse, a failed write), -2 wrong item.
    int mp3_tagSync(TreeNode* item, bool single, bool& deleteFramesChoice);
    // "MP3-TagSync": the selection itself, or each of its music children, with the summary.
    void tagSyncCommand();

    // --- the field editor (tag_editor.cpp): "MP3-Tags" for the selection.
    bool mp3_tagEditor();

    // --- playlists (playlists.cpp)
    // The paths a playlist of the children of `item` holds, in order: of audio and video file
    // items, and the media file of media items (a playlist is not played from a playlist).
    struct PlaylistEntries {
        std::vector<std::string> paths;
        std::vector<std::string> missing;  // of those, the files that are not there
        std::string existingPlaylist;      // of the first playlist item among the children
    };
    PlaylistEntries playlistEntries(TreeNode* item);
    // The playlist of the selection's children; false when none was saved.
    bool m3u_build();
    // Before a playlist plays: false when the user chose to cancel for missing files.
    bool m3u_checkMissing(const std::string& path);

    // --- the library unit (lib_unit.cpp): "Create artist tree?" around the selection.
    bool mp3_libUnit();

    // The first line of "mp3_filename_format.txt", the file made when it is missing.
    std::string fileNameFormat();
    const std::string& dataFolder() const { return m_dataFolder; }
    void setDataFolder(std::string folder) { m_dataFolder = std::move(folder); }

private:
    // The file item under a music item (its children loaded); null when it has none.
    TreeNode* fileChild(TreeNode* item);
    // Gives the file a version 2 tag from its version 1 fields, or with artist "unknown".
    bool ensureV2(const std::string& path, Mp3Tags& tags);
    void offerFileName(TreeNode* item, TreeNode* file, const std::string& wanted, bool changed);
    bool writePlaylist(const std::string& path, const std::vector<std::string>& lines);

    StoreSession& m_session;
    std::string m_dataFolder;
    MusicDialogs m_noDialogs;
    MusicDialogs* m_dialogs = &m_noDialogs;
};

// The frames the sync offers to delete.
std::vector<std::string> droppableFrames(const std::vector<TagFrame>& frames);

// One field where a music item and its file's version 2 tag differ.
struct TagDifference {
    std::string field;  // "artist", "year", "album", "track", "title"
    std::string tag;
    std::string item;
};
std::vector<TagDifference> tagDifferences(const TagFields& tag, const TagFields& item);

}  // namespace quib
