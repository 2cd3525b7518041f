#pragma once
// The state of editing that the main window keeps between events. The fresh clone that is not
// finished yet (`pendingNode`) belongs to the link commands; the editor asks for it through
// its hooks.
#include <string>

namespace quib {

struct EditState {
    std::string editStartText;   // the edit text when the edit began
    int editPrefixLen = 0;       // type chars (° for a link) + 2 blanks in front of the text
    bool immediateEdit = false;  // a new item whose edit started at once
    bool editing = false;        // node_Edited runs
    bool treeEditing = false;    // the tree's edited event runs
    bool recordingOn = true;
    // Set by an undone or redone CHANGE record.
    bool replayMulti = false;
    bool replaySingle = false;
    bool replayRename = false;
    bool replayFileMoved = false;
    bool changeReplay = false;  // a CHANGE record is replayed: no "target not found"
    bool fileOpEdit = false;    // a file operation changes a file item's text
    // The deleted-files folder holding the file that file operation (or the replayed one)
    // replaced at its target; recorded with the CHANGE.
    std::string fileOpKept;
    bool moneyDuplicateEdit = false;
    bool moneyEdit = false;
    // The value totals rewrite an account's computed part: none of the money refusals apply.
    bool accountRecount = false;

    void clearReplayFlags() {
        replayMulti = replaySingle = replayRename = replayFileMoved = changeReplay = false;
    }
};

}  // namespace quib
