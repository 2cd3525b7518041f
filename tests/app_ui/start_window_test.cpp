// The program's start: the window shows itself, then opens the store; a start that is to end
// at once shows no window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTreeView>
#include <filesystem>

#include "app/ui/main_window.h"
#include "app/ui/tree_model.h"
#include "app_ui/window_fixture.h"
#include "settings/ini_file.h"
#include "store/store.h"
#include "store/store_fixture.h"
#include "support/temp_dir.h"
#include "support/test_ui.h"
#include "util/cp1252.h"
#include "util/file_helpers.h"

namespace quib {
namespace {

TEST(StartWindow, the_window_is_shown_before_the_store_opens_and_lists_it_after) {
    test::TempDir home;
    const std::string path = test::homeStore(home, "start.quib", [](Store& store) {
        int root = test::addItemTo(store, 0, 91, "Root");
        test::addItemTo(store, root, 5, "alpha");
        test::addItemTo(store, root, 5, "beta");
    });
    ui::MainWindow window;
    // Starts true, so the check after the start fails if no Show event ever reaches the filter to
    // overwrite it.
    bool openWhenShown = true;
    // The first paint of the tree comes while the store is still closed.
    struct Watch : QObject {
        ui::MainWindow* window = nullptr;
        bool* openWhenShown = nullptr;
        // Only a Show event on the window itself is sampled. Every event, that one included, is
        // then passed on through the base filter, so nothing is swallowed.
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Show && watched == window)
                *openWhenShown = window->core().session().store().isOpen();
            return QObject::eventFilter(watched, event);
        }
    } watch;
    watch.window = &window;
    watch.openWhenShown = &openWhenShown;
    // Installed before startShown, so the filter already sees the first Show.
    window.installEventFilter(&watch);

    ASSERT_TRUE(window.startShown(path));
    EXPECT_FALSE(openWhenShown);
    EXPECT_TRUE(window.isVisible());
    ASSERT_TRUE(window.core().session().store().isOpen());
    ui::TreeModel* model = window.treeModel();
    // Row 0 at the top level is the root. Its children keep the order they were added in, so alpha
    // is row 0 and beta is row 1.
    const QModelIndex root = model->index(0, 0, {});
    ASSERT_EQ(model->rowCount(root), 2);
    EXPECT_EQ(model->index(1, 0, root).data().toString(), "beta");
}

TEST(StartWindow, an_illegal_start_parameter_ends_without_showing_the_window) {
    test::TempDir home;
    test::homeStore(home, "start.quib", [](Store& store) { test::addItemTo(store, 0, 91, "Root"); });
    // The answerer must exist before startShown raises the box, so that the box is answered and
    // its text kept for the checks below.
    test::BoxAnswerer answerer;
    ui::MainWindow window;
    // The parameter names a text file rather than a store. startShown returns false, the window
    // stays hidden, and exactly one box names the refused path.
    EXPECT_FALSE(window.startShown(home.path() + "/notes.txt"));
    EXPECT_FALSE(window.isVisible());
    ASSERT_EQ(answerer.texts.size(), 1u);
    EXPECT_EQ(answerer.texts[0], "illegal start parameter = " + home.path() + "/notes.txt");
}

// Store names outside ASCII, given as a file manager gives them: the bytes of the name.
struct StartName {
    // Becomes the suffix of the test name through the name generator given to
    // INSTANTIATE_TEST_SUITE_P.
    const char* label;
    const char* folder;  // under the stores folder
    // The file name as raw bytes, extension included.
    const char* name;
    const char* shown;  // a part of the window title
};

// Each entry gives a folder and a file name as raw bytes, plus the UTF-8 fragment the window title
// must contain.
const StartName kStartNames[] = {
    {"cyrillic_in_chinese", "\xE6\x9D\xB1\xE4\xBA\xAC", "\xD0\xB7\xD0\xB0\xD0\xBC.quib",
     "\xD0\xB7\xD0\xB0\xD0\xBC"},
    {"latin1_bytes", "old", "caf\xE9.quib", "caf\xEF\xBF\xBD"},
    {"spelled_reference", "x", "a&#1044;b.quib", "a&#1044;b"},
};

class StartNames : public testing::TestWithParam<StartName> {};

TEST_P(StartNames, the_store_named_on_the_command_line_opens) {
    const StartName& n = GetParam();
    test::TempDir home;
    const std::string relative = std::string(n.folder) + "/" + n.name;
    // The sub-folder has to exist before the store is created inside it.
    std::filesystem::create_directories(home.file("Documents/quIb - db-files/") + n.folder);
    // A different store is set up in the home, so the store that ends up open can only be the one
    // named on the command line.
    test::homeStore(home, "other.quib",
                    [](Store& store) { test::addItemTo(store, 0, 91, "Other"); });
    // path keeps the raw bytes. fromOsPath converts it for the store, and toOsPath converts the
    // store's names back for the comparisons below.
    const std::string path = home.file("Documents/quIb - db-files/" + relative);  // the bytes
    {
        test::TestUi ui;
        Store store(ui);
        ASSERT_TRUE(store.DB_open(fromOsPath(path)));
        test::writeTree(store, [&] { test::addItemTo(store, 0, 91, "Root"); });
        store.settingsRows().selected = 1;
        store.DB_close();
    }
    // argv is laid out as main would receive it. startParameter(2, argv) takes the store path from
    // it.
    const char* argv[] = {"quib", path.c_str()};
    test::BoxAnswerer answerer;
    ui::MainWindow window;
    ASSERT_TRUE(window.startShown(startParameter(2, argv)));
    // gtest evaluates a streamed message only on failure, so front() is never called on an empty
    // list.
    EXPECT_TRUE(answerer.texts.empty()) << answerer.texts.front();
    ASSERT_TRUE(window.core().session().store().isOpen());
    EXPECT_EQ(toOsPath(window.core().session().store().currentTreeFileName()), path);
    EXPECT_TRUE(window.windowTitle().contains(QString::fromUtf8(n.shown)))
        << window.windowTitle().toStdString();
    // The window is closed first, so the settings file read below already holds the recent list.
    window.close();
    // The recent list in the settings file gives the same bytes back.
    IniFile settings;
    ASSERT_TRUE(settings.load(fromOsPath(home.file(".config/quib/quIb.ini"))));
    bool listed = false;
    // Every key and every value of every section is compared, so the check holds whichever section
    // or key the recent list uses.
    for (const IniFile::Section& section : settings.sections())
        for (const IniFile::Entry& entry : section.entries)
            listed = listed || toOsPath(entry.key) == path || toOsPath(entry.value) == path;
    EXPECT_TRUE(listed);
}

// The label gives names such as
// Names/StartNames.the_store_named_on_the_command_line_opens/latin1_bytes.
INSTANTIATE_TEST_SUITE_P(Names, StartNames, testing::ValuesIn(kStartNames),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(StartWindow, a_missing_store_named_on_the_command_line_is_said) {
    test::TempDir home;
    test::homeStore(home, "start.quib",
                    [](Store& store) { test::addItemTo(store, 0, 91, "Root"); });
    // This file is never created.
    const std::string missing = home.file("\xD0\xBD\xD0\xB5\xD1\x82.quib");
    const char* argv[] = {"quib", missing.c_str()};
    test::BoxAnswerer answerer;
    ui::MainWindow window;
    // The start still succeeds. The missing store is only reported, in the first box.
    ASSERT_TRUE(window.startShown(startParameter(2, argv)));
    ASSERT_FALSE(answerer.texts.empty());
    EXPECT_EQ(answerer.texts[0], "DB not found = " + missing);
}

}  // namespace
}  // namespace quib
