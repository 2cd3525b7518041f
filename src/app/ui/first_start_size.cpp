#include "app/ui/first_start_size.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <algorithm>

namespace quib::ui {

namespace {

constexpr int kScreenPercent = 60;
// Room for the window frame and the menu bar's own margins beside the menus.
constexpr int kMenuBarSlack = 40;

}  // namespace

bool windowSizeRemembered(const Settings& settings) {
    const Settings builtIn;
    return settings.width != builtIn.width || settings.height != builtIn.height ||
           settings.top != builtIn.top || settings.left != builtIn.left;
}

QRect firstStartGeometry(const QMainWindow& window) {
    QScreen* screen = window.screen() ? window.screen() : QApplication::primaryScreen();
    const QRect free = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const int menus = window.menuBar() ? window.menuBar()->sizeHint().width() + kMenuBarSlack : 0;
    const int width = std::min(free.width(), std::max(free.width() * kScreenPercent / 100, menus));
    const int height = free.height() * kScreenPercent / 100;
    QRect wanted(0, 0, width, height);
    wanted.moveCenter(free.center());
    return wanted;
}

}  // namespace quib::ui
