#pragma once
// Changing an item's type from the window: the retype itself and the icon chooser's apply
// on a tree node. Both go through the item editor, so the change is recorded for undo and
// every rule of editing applies.
#include "model/icon_chooser.h"

namespace quib {

class Txp1;
class TreeNode;

// Retypes `node` to `newId` as if its prefix had been typed anew. 1, or 0 without a node.
int tx_doReType(Txp1& core, TreeNode* node, int newId);

// The node as the chooser's rules see it.
ChooserItem chooserItemOf(Txp1& core, const TreeNode* node);

// "Apply Icon": the chooser's rules on `node`, asked through `ui` (which may add a
// "don't ask again" box to the question), then the retype. True when the item was retyped.
bool applyChosenIcon(Txp1& core, IconChooser& chooser, TreeNode* node, int chosenId, Ui& ui);

}  // namespace quib
