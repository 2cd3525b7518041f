// The window's size on a first start shows every menu; a remembered size is used as before.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QToolButton>
#include <filesystem>
#include <fstream>

#include "app/ui/main_window.h"
#include "app_ui/window_fixture.h"
#include "store/store.h"
#include "store/store_fixture.h"
#include "support/temp_dir.h"

namespace quib {
namespace {

// The menu bar's "››" button, shown when some menus do not fit.
bool menusHidden(ui::MainWindow& window) {
    for (QToolButton* button : window.menuBar()->findChildren<QToolButton*>())
        if (button->objectName() == "qt_menubar_ext_button" && button->isVisible()) return true;
    return false;
}

std::string fillHome(const test::TempDir& home) {
    return test::homeStore(home, "size.quib",
                           [](Store& store) { test::addItemTo(store, 0, 91, "Root"); });
}

TEST(FirstStartSize, without_a_settings_file_every_top_level_menu_is_visible) {
    test::TempDir home;
    const std::string path = fillHome(home);
    ASSERT_FALSE(std::filesystem::exists(home.file(".config/quib/quIb.ini")));
    ui::MainWindow window;
    ASSERT_TRUE(window.startShown(path));
    window.showNormal();
    QApplication::processEvents();
    const QRect screen = window.screen()->availableGeometry();
    // On a screen too narrow for every menu (the offscreen one is 800 pixels) the window
    // takes the whole width; on any usual desktop every menu shows.
    if (window.menuBar()->sizeHint().width() + 40 <= screen.width())
        EXPECT_FALSE(menusHidden(window));
    else
        EXPECT_GE(window.frameGeometry().width(), screen.width());
    EXPECT_GE(window.height(), screen.height() / 2);
}

TEST(FirstStartSize, a_remembered_size_is_used) {
    test::TempDir home;
    const std::string path = fillHome(home);
    std::filesystem::create_directories(home.file(".config/quib"));
    std::ofstream(home.file(".config/quib/quIb.ini"))
        << "[StartUp]\r\nquibVw=1005\r\nMaxSize=0\r\nTop=40\r\nLeft=30\r\nHeight=420\r\n"
           "Width=610\r\n";
    ui::MainWindow window;
    ASSERT_TRUE(window.startShown(path));
    EXPECT_EQ(window.normalGeometry().size(), QSize(610, 420));
}

}  // namespace
}  // namespace quib
