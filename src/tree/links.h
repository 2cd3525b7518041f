#pragma once
// Making links (clone) and jumping from a link to its origin.
#include <string>

namespace quib {

class Store;
class TreeLoader;
class TreeNode;
class TxCharList;
class Ui;

// What a jump or a clone must reach above the tree. Every method does nothing by default.
class LinkHooks {
public:
    virtual ~LinkHooks() = default;
    // Enter the node into the history (before and after a jump; after a clone).
    virtual void historyAdd(TreeNode* /*node*/) {}
    // Several origins share the text: run "Search Item" for it instead of jumping.
    virtual void searchItem(const std::string& /*text*/) {}
    // No origin and the caller asked for it: open the search-elements dialog.
    virtual void searchElements(const std::string& /*text*/) {}
};

// True when `node` (and the store row behind it) counts as a link or a report entry whose
// origin a jump looks for.
bool isJumpSource(const TreeNode* node);

// Selects the origin of the link (or report entry) `node`. False when there is none ("target
// not found") or when several origins share the text (then a search runs instead).
bool ex_jump2origin(Store& store, TreeLoader& loader, Ui& ui, LinkHooks& hooks, TreeNode* node,
                    bool searchOnFail);

// Creates a link to `origin` directly before `target`, or as the first child of `target`
// when `inside`. File and web items get an equal plain item sharing the string instead; a
// blank line gets a blank line. The new node is selected and, for a link, shows the pending
// clone overlay. The new node, or null when nothing was created.
TreeNode* node_clone(Store& store, TreeLoader& loader, const TxCharList& types, LinkHooks& hooks,
                     TreeNode* origin, TreeNode* target, bool inside);

}  // namespace quib
