#pragma once
// The window's size on a first start, before the settings file remembers one.
#include <QRect>
#include <string>

class QMainWindow;

namespace quib::ui {

// True once the settings file at `settingsFile` holds the window's size (StartUp, Width).
bool windowSizeRemembered(const std::string& settingsFile);

// About 60% of the available screen, centred, and never narrower than the whole menu bar of
// `window` (as far as the screen allows), so no menu hides behind the extension button.
QRect firstStartGeometry(const QMainWindow& window);

}  // namespace quib::ui
