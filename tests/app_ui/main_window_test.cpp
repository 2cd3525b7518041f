#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>

#include "app/ui/main_window.h"
#include "support/temp_dir.h"

namespace quib {
namespace {

// Widgets need one application object for the whole test program.
QApplication& app() {
    static int argc = 1;
    static char name[] = "test_app_ui";
    static char* argv[] = {name, nullptr};
    static QApplication instance(argc, argv);
    return instance;
}

TEST(MainWindow, opens_a_real_window_and_sets_up_the_users_folders) {
    app();
    test::TempDir home;
    setenv("HOME", home.path().c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    ui::MainWindow window;
    window.start();
    window.show();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.windowTitle().startsWith("quIb"));
    EXPECT_EQ(window.centralText(), "No store is open.");
    EXPECT_TRUE(QFile::exists(QString::fromStdString(home.path() + "/.config/quib/quIb.ini")));
    EXPECT_EQ(window.folders().userData, home.path() + "/Documents/quIb - db-files");
}

}  // namespace
}  // namespace quib
