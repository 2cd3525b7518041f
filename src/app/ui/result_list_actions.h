#pragma once
#include "app/core_access.h"
#include "app/ui/window_widgets.h"
// The commands of the two search result lists (mark, Item Copy, List Copy) and "Search Item"
// and "Search Item-Elements ..." in the content list's menu. The widgets and the core must outlive what this binds.
class QListView;
class QMenu;
class QTreeView;
class QWidget;

namespace quib {}

namespace quib::ui {

void bindResultListActions(CoreAccess core, const WindowWidgets& parts);

}  // namespace quib::ui
