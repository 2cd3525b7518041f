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

// The parts above the store that its operations must reach: the main window, the node
// registry with history and marks, the edit recorder, the value-account index and reports.
// The store's owner sets one object; every method does nothing by default, so a store
// without an owner (quib-cli, tests) runs the SQL part alone.
class StoreHooks {
public:
    virtual ~StoreHooks() = default;

    // --- main window
    virtual void setEdited() {}
    // The counters changed: status panel 0 shows statusItemsText, panel 1 statusStringsText.
    virtual void countsChanged(int /*items*/, int /*strings*/) {}
    // DB_open has done its SQL part; Store::settingsRows() holds what it restored. Not on a
    // reload: restore the window, rebuild the account index, clear the recorder, load the
    // root and show the selection, refresh the menus. On a reload: tell the recorder that
    // the store was saved.
    virtual void storeOpened(bool /*existedBefore*/, bool /*reloading*/) {}
    // DB_close is about to write the rows: put the window's current values in.
    virtual void collectSettingsRows(StoreSettingsRows& /*rows*/) {}
    virtual void saveSettingsFile() {}
    // The store is closed for good (not on a reload): disable the store menus.
    virtual void storeClosed() {}
    // Save As closed the store to copy it and opens it again next: everything loaded of it is
    // stale.
    virtual void closedForCopy() {}

    // --- ix_delete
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
    // A batch was rolled back: the store is as before it began, so nodes loaded and records
    // made since may be stale.
    virtual void storeRolledBack() {}
};

}  // namespace quib
