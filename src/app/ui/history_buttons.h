#pragma once
#include "app/core_access.h"
// The navigation tool buttons (Back, Forward, go parent) and the mark key Ctrl+X of the tree
// and the content list. The widgets and the core must outlive what this binds.
class QToolBar;
class QTreeView;

namespace quib {}

namespace quib::ui {

class TreeModel;

struct HistoryButtonParts {
    QToolBar* tools = nullptr;
    QTreeView* tree = nullptr;
    TreeModel* model = nullptr;
    QTreeView* list = nullptr;  // the content list
};

void bindHistoryButtons(CoreAccess core, const HistoryButtonParts& parts);

}  // namespace quib::ui
