#pragma once
#include "app/core_access.h"
#include "app/ui/window_widgets.h"
// The navigation tool buttons (Back, Forward, go parent) and the mark key Ctrl+X of the tree
// and the content list. The widgets and the core must outlive what this binds.
class QToolBar;
class QTreeView;

namespace quib {}

namespace quib::ui {

class TreeModel;

void bindHistoryButtons(CoreAccess core, const WindowWidgets& parts);

}  // namespace quib::ui
