#pragma once
#include <optional>
#include <string>

#include "store/settings_rows.h"

namespace quib {

// What ix_delete learns from the tree about a loaded node that shows the item.
struct TakenNode {
    bool hasText = false;     // the node stands for a real item (its ix is positive)
    std::string text;         // the text the node displays
    int previousSibling = 0;  // ix of the node's previous sibling, 0 when it is the first
};

// One deleted item, for the edit recorder.
struct DeletedItem {
    int ix = 0;
    int px = 0;
    int tx = 0;
    int previousSibling = 0;
    std::string text;           // without type chars; empty for a blank line
    int firstChildRecord = -1;  // record count before its children went; -1: it had none
};

// What the store tells its owner: changes, counts, its opening and closing, a rollback. The
// owner sets one object; every method does nothing by default, so a store without an owner
// (quib-cli, tests) runs the SQL part alone.
class StoreHooks {
public:
    virtual ~StoreHooks() = default;

    virtual void setEdited() {}
    // The counters changed: status panel 0 shows statusItemsText, panel 1 statusStringsText.
    virtual void countsChanged(int /*items*/, int /*strings*/) {}
    // DB_open has done its SQL part; Store::settingsRows() holds what it restored.
    // `reloading`: a save closed and reopened the store.
    virtual void storeOpened(bool /*existedBefore*/, bool /*reloading*/) {}
    // DB_close is about to write the settings rows: the owner puts its current values in.
    virtual void collectSettingsRows(StoreSettingsRows& /*rows*/) {}
    // DB_close wrote the settings rows (the owner's settings file is due).
    virtual void settingsRowsWritten() {}
    // The store is closed for good (not on a reload).
    virtual void storeClosed() {}
    // Save As closed the store to copy it and opens it again next: everything loaded of it is
    // stale.
    virtual void closedForCopy() {}

    // A batch was rolled back: the store is as before it began, so nodes loaded and records
    // made since may be stale.
    virtual void storeRolledBack() {}
};

// What ix_delete tells about each item it takes, to whoever asked for the delete: the editor,
// which records the item for undo and hands the rest to the session (the node, history,
// marks, the account index, reports). Every method does nothing by default.
class DeleteObserver {
public:
    virtual ~DeleteObserver() = default;
    // `ix` goes and `otherIx` is the only other item using its string: when `otherIx` lies
    // in a report and `ix` does not, the report entry is due for a refresh.
    virtual void reportPartnerDeleting(int /*ix*/, int /*otherIx*/) {}
    // Unregisters the node showing `ix`, drops it from history and marks; none when the item
    // is not loaded.
    virtual std::optional<TakenNode> takeNode(int /*ix*/) { return std::nullopt; }
    // The last real item carrying this account name (type 27) went.
    virtual void accountNameDeleted(const std::string& /*text*/) {}
    virtual int editRecordCount() { return 0; }
    // Record the deletion, or note a replayed step when an undo or redo is running.
    virtual void itemDeleted(const DeletedItem& /*item*/) {}
};

}  // namespace quib
