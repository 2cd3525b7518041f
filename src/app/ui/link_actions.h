#pragma once
#include "app/core_access.h"

class QTreeView;

namespace quib {}

namespace quib::ui {

class TreeModel;

// The tree's link commands: "Cl&one" and "Clone-&In" in its context menu, and the jump to
// the origin of a link by Right arrow or double click. All objects must outlive the view.
void bindLinkActions(QTreeView* view, TreeModel* model, CoreAccess core);

}  // namespace quib::ui
