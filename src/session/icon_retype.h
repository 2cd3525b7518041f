#pragma once
// Changing an item's type from the window: the retype itself and the icon chooser's apply
// on a tree node. Both go through the item editor, so the change is recorded for undo and
// every rule of editing applies.
#include "model/icon_chooser.h"

namespace quib {

class StoreSession;
class TreeNode;

// Retypes `node` to `newId` as if its prefix had been typed anew. 1, or 0 without a node.
int tx_doReType(StoreSession& session, TreeNode* node, int newId);

// The node as the chooser's rules see it.
ChooserItem chooserItemOf(StoreSession& session, const TreeNode* node);

// "Apply Icon": the chooser's rules on `node`, asked through `ui` (which may add a
// "don't ask again" box to the question), then the retype. True when the item was retyped.
bool applyChosenIcon(StoreSession& session, IconChooser& chooser, TreeNode* node, int chosenId,
                     Ui& ui);

}  // namespace quib
