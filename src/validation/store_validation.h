#pragma once
// Checking and repairing the open store from the main window: the item-to-string check
// repairs items whose string is missing, the string-to-item check offers to delete a string
// that no item uses. Both walk with the progress window and stop when it is closed; what was
// repaired before stays repaired. The repairs are not recorded for undo.
#include <cstdint>
#include <string>

namespace quib {

class Clock;
class Store;
class Tree;
class TreeLoader;
class Ui;

namespace store {
class CheckQueries;
}

class StoreValidation {
public:
    // Every reference must outlive the object. `loader` shows repaired items in `tree`;
    // `clock` gives the date of the repair name.
    StoreValidation(Store& store, TreeLoader& loader, Tree& tree, Ui& ui, const Clock& clock);
    StoreValidation(const StoreValidation&) = delete;
    StoreValidation& operator=(const StoreValidation&) = delete;

    // Repairs every item whose string row is missing. True when the walk reached its end
    // without being cancelled.
    bool val_ix2sx();
    // Looks for the first string no item uses and offers to delete it. True when none was
    // found and the walk was not cancelled.
    bool val_sx2ix();
    // Finds damage of the tree itself (lists naming no item, loops, cut-off parts) and, when
    // the user agrees, repairs the whole store as the store check does. True when it repaired:
    // the loaded tree then no longer matches the store and must be loaded anew.
    bool repairStructure();
    // "DB Test && Repair" (command 589): both checks, the second also after a failed first.
    void runDbTestAndRepair();

private:
    // Repairs one item; false when nothing could be written.
    bool repairItem(store::CheckQueries& queries, int32_t ix, const std::string& name);
    void showProgress(int number, int maximum);
    void askToDeleteOrphan(int32_t sx, const std::string& text);

    Store& m_store;
    TreeLoader& m_loader;
    Tree& m_tree;
    Ui& m_ui;
    const Clock& m_clock;
};

}  // namespace quib
