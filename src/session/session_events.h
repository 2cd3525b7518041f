#pragma once
// What a session tells its owner about the store's life, beyond what a view shows: the
// window core keeps its edited flag, autosave, menus and settings file by them. Every method
// does nothing by default, so a session without an owner (quib-cli, benches, tests) runs
// alone.
#include <string>

#include "store/settings_rows.h"

namespace quib {

class TreeNode;

class SessionEvents {
public:
    virtual ~SessionEvents() = default;
    // The store changed.
    virtual void edited() {}
    // Status panels 0 and 1.
    virtual void countsChanged(int /*items*/, int /*strings*/) {}
    // The user is busy with the tree (an edit runs, the selection moved): autosave waits.
    virtual void userActivity() {}
    // A store was opened (reloading: reopened by a save). Comes before its first level is
    // loaded, so the window can restore its placement first.
    virtual void storeOpened(bool /*existedBefore*/, bool /*reloading*/) {}
    // The store is about to write its settings rows: put the window's values in.
    virtual void collectSettingsRows(StoreSettingsRows& /*rows*/) {}
    // The store wrote its settings rows on closing: the settings file is due.
    virtual void settingsFileDue() {}
    // The store is closed for good (not a reload).
    virtual void storeClosed() {}
    // Everything shown of the store is about to go (before another store, or a copy, is
    // opened).
    virtual void sessionReset() {}
    // The tree was loaded again from the store (after a repair or a rolled-back batch): every
    // node held before is gone.
    virtual void treeReloaded() {}
    // The node is about to leave the tree with its item.
    virtual void nodeGoing(TreeNode* /*node*/) {}
};

// Where deleted files are kept for undo: the target folders' deleted-files folder. None: a
// file item's file is left where it is.
class DeletedFileKeeper {
public:
    virtual ~DeletedFileKeeper() = default;
    // May this file be renamed (program and system files may not)?
    virtual bool mayRenameFile(const std::string& /*path*/) { return true; }
    virtual bool keepsDeletedFiles() { return false; }
    // Moves the file into the deleted-files folder / back out of it; false when it failed.
    // `kept` names the place of that one file: set by a move in when empty, reused by a redo.
    virtual bool moveToDeletedFiles(const std::string& /*path*/, std::string& /*kept*/) {
        return false;
    }
    virtual bool restoreFromDeletedFiles(const std::string& /*path*/, const std::string& /*kept*/) {
        return false;
    }
};

}  // namespace quib
