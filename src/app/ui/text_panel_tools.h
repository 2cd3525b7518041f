#pragma once
// The text panel's converting and HTML commands in its context menu. Each acts on the
// selection, or on the whole text when nothing is selected, only in edit mode, and is one
// step of the editor's undo.
class QMenu;
class QPlainTextEdit;

namespace quib::ui {

void addPaneTools(QMenu* menu, QPlainTextEdit* edit, bool editMode);

}  // namespace quib::ui
