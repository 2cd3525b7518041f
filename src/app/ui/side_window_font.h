#pragma once
// The tree's font as the settings give it, and the option "incl. hotNotes + txt-Editor" that
// lends it to the side windows: the notes window and the side text editor call
// applySideWindowFont at their creation and again on WindowOptions::treeFontChanged.
#include <QFont>
#include <QPalette>

class QWidget;

namespace quib {
struct Settings;

namespace ui {

// The tree's font: the desktop's with the settings' family, size and style where set.
QFont treeFont(const Settings& settings);
// The tree's text colour: the settings' colour word (0x00BBGGRR), the desktop's when 0.
QColor treeTextColour(const Settings& settings);
// Gives `text` the tree's font and text colour with the option on, the desktop's without.
void applySideWindowFont(QWidget* text, const Settings& settings);

}  // namespace ui
}  // namespace quib
