#include "app/ui/first_start_size.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <algorithm>

#include "settings/settings.h"

namespace quib::ui {

namespace {

constexpr int kScreenPercent = 60;
// Room for the window frame and the menu bar's own margins beside the menus.
constexpr int kMenuBarSlack = 40;

bool isBuiltIn(const QRect& wanted) {
    const Settings builtIn;
    return wanted == QRect(builtIn.left, builtIn.top, builtIn.width, builtIn.height);
}

}  // namespace

QRect shownPlacement(const QMainWindow& window, QRect wanted) {
    QScreen* screen = window.screen() ? window.screen() : QApplication::primaryScreen();
    const QRect free = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    if (!isBuiltIn(wanted)) return wanted;  // the user's own size stays as it was
    const int menus = window.menuBar() ? window.menuBar()->sizeHint().width() + kMenuBarSlack : 0;
    const int width = std::min(free.width(), std::max(free.width() * kScreenPercent / 100, menus));
    wanted.setSize({width, free.height() * kScreenPercent / 100});
    wanted.moveCenter(free.center());
    return wanted;
}

}  // namespace quib::ui
