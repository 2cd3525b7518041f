#pragma once
// Ctrl+D types today's dotted date (".26.1213", as note lines carry it) where text is edited:
// the tree's editor and the search box.
class QLineEdit;
class QWidget;

namespace quib::ui {

// `owner` is the widget that has the focus while `edit` is typed in (an editable combo box
// keeps it for its line edit); the line edit itself when null.
void addDateKey(QLineEdit* edit, QWidget* owner = nullptr);

}  // namespace quib::ui
