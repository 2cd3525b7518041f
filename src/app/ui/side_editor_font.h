#pragma once
// The font option "incl. hotNotes + txt-Editor": the notes window (and the side text editor)
// take the main tree's font. Read here alone, so every side editor asks the same place.
#include <QFont>

class QWidget;

namespace quib {
struct Settings;
}

namespace quib::ui {

// Whether the side editors take the tree's font. The settings file does not hold the option
// yet, so it reads as off.
bool sideEditorsTakeTreeFont(const Settings& settings);
// Gives `editor` the tree's font now and on every change of it, while the option is on.
// Both widgets must exist; the following ends with either.
void followTreeFont(QWidget* tree, QWidget* editor, const Settings& settings);

}  // namespace quib::ui
