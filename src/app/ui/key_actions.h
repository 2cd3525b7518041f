#pragma once
#include "app/core_access.h"

class QMenu;

namespace quib::ui {

// "keyManager (Prototype)", "update keyManager (Prototype)" and "&Key List" in the Tools &
// Views menu. The core and the menu must outlive the actions (they belong to the menu).
void bindKeyActions(CoreAccess core, QMenu* tools);

}  // namespace quib::ui
