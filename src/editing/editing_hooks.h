#pragma once
// What the editing operations must reach in parts above or beside them: the main window's
// edited flag and sound option, the content list, history and marks, the value totals, the
// reports, the file operations and the search. Every method does nothing by default (and
// answers "no" or "allowed"), so the editor runs alone in tests and in parts of the program
// that have none of these.
#include <string>

#include "store/store_hooks.h"

namespace quib {

class TreeNode;

class EditingHooks {
public:
    virtual ~EditingHooks() = default;

    // --- main window
    virtual void setEdited() {}
    // The "Sound: editSounds" option.
    virtual bool editSoundsOn() { return true; }
    // The user is busy with the tree (an edit runs): autosave waits.
    virtual void userActivity() {}

    // --- content list and history
    virtual void contentListRefresh() {}
    // `node` is about to be deleted: a list that shows it or lies inside it moves to its parent.
    virtual void contentListLeaving(TreeNode* /*node*/) {}
    virtual void historyAdd(TreeNode* /*node*/) {}
    // The node's text changed: its history and mark entries follow.
    virtual void historyEdited(TreeNode* /*node*/) {}
    // Remember the selected position (after an edit ends).
    virtual void selectionStored(TreeNode* /*node*/) {}

    // --- values
    virtual void moneyTotalsRefresh(int /*ix*/) {}
    // A money account's key was added (old empty), changed or removed (new empty).
    virtual void moneyDirKeyChanged(const std::string& /*oldKey*/, const std::string& /*newKey*/) {}

    // --- reports
    // The item has an entry in a report.
    virtual bool hasReportText(int /*ix*/) { return false; }
    // The report entries of the items just deleted go too.
    virtual void deleteNotedReportEntries() {}

    // --- files
    // May this file be renamed (program and system files may not)?
    virtual bool mayRenameFile(const std::string& /*path*/) { return true; }
    // Whether deleted files can be kept for undo (the deleted-files folder exists).
    virtual bool keepsDeletedFiles() { return false; }
    // Moves the file into the deleted-files folder / back out of it; false when it failed.
    // `kept` names the place of that one file (the undo step records it): set by a move in
    // when empty, reused by a redo; a restore takes that file and no other.
    virtual bool moveToDeletedFiles(const std::string& /*path*/, std::string& /*kept*/) {
        return false;
    }
    virtual bool restoreFromDeletedFiles(const std::string& /*path*/, const std::string& /*kept*/) {
        return false;
    }

    // --- deleting: the owner's part of each item a delete takes (its node, history, marks,
    // the account index); none: the store alone
    virtual DeleteObserver* itemDeletes() { return nullptr; }

    // --- the fresh clone made by the link commands, until it is finished
    virtual TreeNode* pendingClone() { return nullptr; }
    // It becomes a plain link.
    virtual void finishPendingClone() {}
    // Its edit made it what it is now: it is no longer pending.
    virtual void pendingCloneEdited() {}
};

}  // namespace quib
