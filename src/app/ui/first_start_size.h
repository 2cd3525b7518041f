#pragma once
// The window's placement as shown: the built-in first-start size becomes a size that shows
// every menu; a size the user gave the window is kept.
#include <QRect>

class QMainWindow;

namespace quib::ui {

// `wanted` (a remembered placement, or the built-in 500 x 550 of a first start) as the window
// is to show it: the built-in one becomes about 60% of the screen, centred, and at least as
// wide as the menu bar needs, as far as the screen allows.
QRect shownPlacement(const QMainWindow& window, QRect wanted);

}  // namespace quib::ui
