#pragma once
// The window's size on a first start, before the settings file remembers one.
#include <QRect>

#include "settings/settings.h"

class QMainWindow;

namespace quib::ui {

// False while the settings hold the built-in placement (the first start writes it to the
// settings file as it is); true once a window's own placement was remembered.
bool windowSizeRemembered(const Settings& settings);

// About 60% of the available screen, centred, and never narrower than the whole menu bar of
// `window` (as far as the screen allows), so no menu hides behind the extension button.
QRect firstStartGeometry(const QMainWindow& window);

}  // namespace quib::ui
