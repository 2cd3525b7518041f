#pragma once
#include "app/core_access.h"
// The commands of the two search result lists (mark, Item Copy, List Copy) and "Search Item"
// and "Search Item-Elements ..." in the content list's menu. The widgets and the core must outlive what this binds.
class QListView;
class QMenu;
class QTreeView;
class QWidget;

namespace quib {}

namespace quib::ui {

struct ResultListParts {
    QListView* parents = nullptr;  // the left list: the hits' parents
    QListView* hits = nullptr;     // the right list
    QTreeView* contentList = nullptr;
    QMenu* markMenu = nullptr;  // opened over a focused result row, it marks that row first
    QWidget* window = nullptr;  // parent of the element search dialog
};

void bindResultListActions(CoreAccess core, const ResultListParts& parts);

}  // namespace quib::ui
