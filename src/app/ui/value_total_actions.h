#pragma once
#include "app/core_access.h"

class QListView;
class QTreeView;

namespace quib {}

namespace quib::ui {

// The value totals in the window's context menus: "V&alue Total  ( Childs )" in the tree's,
// "&Value Total" in the content list's, "Value Total" and "Money Total" in the hit list's. The
// amounts are read with the decimal separator of the user's locale. The core and the views
// must outlive the actions (they belong to the views).
void bindValueTotalActions(CoreAccess core, QTreeView* tree, QTreeView* contentList,
                           QListView* hits);

}  // namespace quib::ui
