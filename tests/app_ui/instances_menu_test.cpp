// The instances and recent-stores menus are read again when they open: an instance started or
// ended since the last change of this window shows or goes.
#include <gtest/gtest.h>

#include <QMenu>
#include <memory>

#include "app/ui/main_window.h"
#include "app_ui/window_fixture.h"
#include "settings/ini_file.h"
#include "store/store.h"
#include "store/store_fixture.h"
#include "support/temp_dir.h"
#include "util/file_helpers.h"

namespace quib {
namespace {

QStringList entriesWhenOpened(ui::MainWindow& window, const QString& title) {
    QStringList entries;
    for (QMenu* menu : window.findChildren<QMenu*>()) {
        if (menu->title() != title) continue;
        emit menu->aboutToShow();
        for (QAction* a : menu->actions()) entries << a->text();
    }
    return entries;
}

TEST(InstancesMenu, an_instance_started_or_ended_meanwhile_shows_or_goes_when_it_opens) {
    test::TempDir home;
    const std::string path = test::homeStore(
        home, "a.quib", [](Store& store) { test::addItemTo(store, 0, 91, "Root"); });
    const std::string other = test::homeStore(
        home, "b.quib", [](Store& store) { test::addItemTo(store, 0, 91, "Other"); });
    ui::MainWindow window;
    ASSERT_TRUE(window.start(path));
    const QString otherShown = QString::fromStdString(other);
    EXPECT_FALSE(entriesWhenOpened(window, "&Instances").contains(otherShown));

    // Another instance opens b.quib: it holds the store and notes it in the settings file.
    auto held = std::make_unique<FileHold>(other);
    const std::string settings = home.file(".config/quib/quIb.ini");
    IniFile ini;
    ASSERT_TRUE(ini.load(settings));
    std::vector<std::string> open = ini.sectionKeys("openDB");
    open.push_back(other);
    ini.writeSectionKeys("openDB", open);
    ASSERT_TRUE(ini.save(settings));
    EXPECT_TRUE(entriesWhenOpened(window, "&Instances").contains(otherShown));

    held.reset();  // that instance ended
    const QStringList after = entriesWhenOpened(window, "&Instances");
    EXPECT_FALSE(after.contains(otherShown));
    EXPECT_TRUE(after.contains("no more running quIb detected")) << after.join(" | ").toStdString();
}

}  // namespace
}  // namespace quib
