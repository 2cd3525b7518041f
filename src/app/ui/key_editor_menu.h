#pragma once
#include "app/core_access.h"
#include "keys/key_edits.h"

class QLineEdit;

namespace quib::ui {

// The in-place editor's context menu gains "use as key (::)", "add end as key" and "add lead
// as key" (keys/key_edits.h): each changes the edit text with the insert sound, and the edit
// is committed as any other. `edit` and the core must outlive each other's use here.
void addKeyEditCommands(QLineEdit* edit, CoreAccess core);
// One of the commands on the edit's selection; a selection without a key beeps.
void keyEditCommand(QLineEdit* edit, KeyEditCommand command, CoreAccess core);

}  // namespace quib::ui
