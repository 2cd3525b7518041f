#pragma once
#include "app/core_access.h"

class QTreeView;

namespace quib {}

namespace quib::ui {

// "Add to &Works-Report" (Ctrl and the plus key) and "Add to &Founds-Report" (Shift+Ctrl and
// the plus key) in the tree's context menu; the keypad's plus key serves as well. The core
// and the view must outlive the actions (they belong to the view).
void bindReportActions(CoreAccess core, QTreeView* tree);

}  // namespace quib::ui
