/*
 * Runs the main window against a store that set-up writes under a temporary HOME. It checks
 * opening and lazy expansion through the tree model, the splitter commands and clicks, the title,
 * the selection kept through save and reopen, the hand-over to a running instance, and starts with
 * the first store or with none. Each test builds its own MainWindow on the path the fixture wrote.
 * Set-up closes its store first, so every window reads the tree from disk.
 */
#include "app/ui/main_window.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QWindow>
#include <filesystem>
#include <map>

#include "app/ui/tree_model.h"
#include "app_ui/window_fixture.h"
#include "store/store.h"
#include "store/store_fixture.h"
#include "support/temp_dir.h"
#include "support/test_ui.h"
#include "tree/tree_dump.h"

namespace quib {
namespace {



// HOME points to the temporary folder and XDG_CONFIG_HOME is unset, so configuration files go
// under HOME/.config, where the test without any store looks for quIb.ini.
class MainWindowTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("HOME", home.path().c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        storePath = home.file("Documents/quIb - db-files/shown.quib");
        std::filesystem::create_directories(home.file("Documents/quIb - db-files"));
        test::TestUi ui;
        Store store(ui);
        ASSERT_TRUE(store.DB_open(storePath));
        auto add = [&](int px, int tx, const std::string& text) {
            return test::addItemTo(store, px, tx, text);
        };
        int root = 0;
        // The tree is Root with alpha (holding "inner one" and a file path) and beta, five items
        // in all, which matches the status text " items = 5".
        test::writeTree(store, [&] {
            root = add(0, 91, "Root");
            int a = add(root, 5, "alpha");
            add(a, 5, "inner one");
            add(a, 83, "/home/user/plan.txt");
            add(root, 5, "beta");
        });
        // Root is saved as the selected node, so a new window opens with Root current.
        store.settingsRows().selected = root;
        store.DB_close();
    }

    test::TempDir home;
    std::string storePath;
};

TEST_F(MainWindowTest, opens_the_store_and_expands_a_node_through_the_model) {
    ui::MainWindow window;
    ASSERT_TRUE(window.start(storePath));
    window.show();
    // In Warning mode the tester reports model faults as warnings, not as aborts.
    QAbstractItemModelTester tester(window.treeModel(),
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    ui::TreeModel* model = window.treeModel();
    ASSERT_EQ(model->rowCount({}), 1);
    QModelIndex root = model->index(0, 0, {});
    EXPECT_EQ(model->data(root, Qt::DisplayRole).toString(), "Root");
    window.treeView()->expand(root);
    QModelIndex alpha = model->index(0, 0, root);
    EXPECT_EQ(model->data(alpha, Qt::DisplayRole).toString(), "alpha");
    EXPECT_EQ(model->data(alpha, Qt::ToolTipRole).toString(), "alpha");  // the text, not the ix
    // Before it is expanded, alpha reports one row, a holder; after expand it has its two real
    // children.
    EXPECT_EQ(model->rowCount(alpha), 1);  // the child holder
    window.treeView()->expand(alpha);
    EXPECT_EQ(model->rowCount(alpha), 2);
    EXPECT_EQ(model->data(model->index(1, 0, alpha), Qt::DisplayRole).toString(),
              "/home/user/plan.txt");
    EXPECT_FALSE(model->data(alpha, Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_EQ(window.statusPanel(0), " items = 5");
    EXPECT_TRUE(window.windowTitle().endsWith("shown.quib"));
}

TEST_F(MainWindowTest, the_splitter_commands_centre_and_exchange_the_tree) {
    ui::MainWindow window;
    ASSERT_TRUE(window.start(storePath));
    window.resize(1000, 600);
    window.show();
    // Pending events are processed so the splitter has laid-out sizes before they are read.
    QApplication::processEvents();
    auto* splitter = qobject_cast<QSplitter*>(window.treeView()->parentWidget());
    ASSERT_NE(splitter, nullptr);
    window.core().dispatchCommand(901);
    QList<int> sizes = splitter->sizes();
    // After 901 is dispatched the two sides may differ by at most 3 pixels.
    EXPECT_LE(std::abs(sizes[0] - sizes[1]), 3);
    window.core().dispatchCommand(900);  // centred: back to the wide tree
    EXPECT_GT(splitter->sizes()[0], splitter->sizes()[1]);
    window.core().dispatchCommand(532);  // the wide tree becomes the narrow side
    EXPECT_LT(splitter->sizes()[0], splitter->sizes()[1]);
}

TEST_F(MainWindowTest, a_click_on_the_splitter_centres_it_and_the_next_goes_back_a_drag_does_not) {
    ui::MainWindow window;
    ASSERT_TRUE(window.start(storePath));
    window.resize(1000, 600);
    window.show();
    QApplication::processEvents();
    auto* splitter = qobject_cast<QSplitter*>(window.treeView()->parentWidget());
    ASSERT_NE(splitter, nullptr);
    QSplitterHandle* handle = splitter->handle(1);
    const QList<int> before = splitter->sizes();
    // The sides must start out unequal, or the first click could not be seen to centre them.
    ASSERT_GT(std::abs(before[0] - before[1]), 3);
    QTest::mouseClick(handle, Qt::LeftButton);
    EXPECT_LE(std::abs(splitter->sizes()[0] - splitter->sizes()[1]), 3);
    QTest::mouseClick(handle, Qt::LeftButton);
    EXPECT_GT(splitter->sizes()[0], splitter->sizes()[1]);
    // A press and a release far apart is a drag, not a click.
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(2, 10));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(2, 200));
    EXPECT_GT(std::abs(splitter->sizes()[0] - splitter->sizes()[1]), 3);
}

TEST_F(MainWindowTest, the_title_follows_the_store_that_is_open) {
    const std::string other = home.file("Documents/quIb - db-files/other.quib");
    {
        test::TestUi ui;
        Store store(ui);
        ASSERT_TRUE(store.DB_open(other));
        test::addItemTo(store, 0, 91, "Other root");
        store.DB_close();
    }
    ui::MainWindow window;
    ASSERT_TRUE(window.start(storePath));
    window.show();
    EXPECT_TRUE(window.windowTitle().endsWith("shown.quib"));
    // The store is switched in the running window, and both the window title and the application
    // display name follow it.
    ASSERT_TRUE(window.core().openStore(other));
    EXPECT_TRUE(window.windowTitle().endsWith("other.quib")) << window.windowTitle().toStdString();
    EXPECT_EQ(QApplication::applicationDisplayName(), "other.quib");
    // What the desktop shows: the title with the program's display name, both of this store.
    const QString shown = window.windowHandle()->title();
    EXPECT_FALSE(shown.contains("shown.quib")) << shown.toStdString();
}

// The first window saves with beta selected and is destroyed at the end of the block; a second
// window on the same file must open with beta current.
TEST_F(MainWindowTest, save_and_reopen_keep_the_selection) {
    {
        ui::MainWindow window;
        ASSERT_TRUE(window.start(storePath));
        ui::TreeModel* model = window.treeModel();
        QModelIndex root = model->index(0, 0, {});
        window.treeView()->expand(root);
        window.treeView()->setCurrentIndex(model->index(1, 0, root));
        EXPECT_TRUE(window.core().saveStore());
        EXPECT_EQ(window.core().session().tree().selected()->text(), "beta");
    }
    ui::MainWindow again;
    ASSERT_TRUE(again.start(storePath));
    QModelIndex current = again.treeView()->currentIndex();
    EXPECT_EQ(again.treeModel()->data(current, Qt::DisplayRole).toString(), "beta");
}

TEST_F(MainWindowTest, a_second_instance_on_the_same_store_hands_over_and_ends) {
    ui::MainWindow first;
    ASSERT_TRUE(first.start(storePath));
    first.showMinimized();
    ui::MainWindow second;
    // The second start returns false and never opens the store; the first window is brought back
    // from minimised within at most 20 rounds of event processing.
    EXPECT_FALSE(second.start(storePath));
    for (int i = 0; i < 20 && first.isMinimized(); ++i) QApplication::processEvents();
    EXPECT_FALSE(first.isMinimized());
    EXPECT_FALSE(second.core().session().store().isOpen());
}

TEST_F(MainWindowTest, the_first_start_lands_in_the_first_store) {
    // With Documents removed no store exists, so start("") has to create the first store from its
    // pattern; an empty answerer list shows that no box came up.
    std::filesystem::remove_all(home.file("Documents"));
    test::BoxAnswerer answerer;  // a box would mean the first store is missing: answer, then fail
    ui::MainWindow window;
    ASSERT_TRUE(window.start(""));
    EXPECT_TRUE(window.windowTitle().endsWith("myFirstQuIb.quib"));
    ASSERT_EQ(window.treeModel()->rowCount({}), 1);
    EXPECT_GT(window.treeModel()->rowCount(window.treeModel()->index(0, 0, {})), 0);
    EXPECT_TRUE(answerer.texts.empty());
}

TEST_F(MainWindowTest, without_any_store_the_window_opens_empty) {
    std::filesystem::remove(storePath);
    test::TempDir noPatterns;
    std::filesystem::create_directories(noPatterns.file("db-defaults"));
    const char* installed = getenv("QUIB_DATA_DIR");
    std::string keep = installed ? installed : "";
    // The data folder is pointed at an empty db-defaults, so no pattern can be copied; the earlier
    // value is set back right after start, before any assertion can end the test.
    setenv("QUIB_DATA_DIR", noPatterns.path().c_str(), 1);
    test::BoxAnswerer answerer;
    ui::MainWindow window;
    // No pattern to copy and no store to open: the user is told, and the window still runs.
    bool started = window.start("");
    setenv("QUIB_DATA_DIR", keep.c_str(), 1);
    ASSERT_TRUE(started);
    EXPECT_EQ(window.treeModel()->rowCount({}), 0);
    EXPECT_EQ(answerer.texts, std::vector<std::string>{
                                  "No (more) used quib-files noted\n\nOpen or create new file manually"});
    EXPECT_TRUE(QFile::exists(QString::fromStdString(home.path() + "/.config/quib/quIb.ini")));
    // The window's own options can be changed; what reads the store waits for one.
    std::map<QString, bool> enabled;
    // Actions are mapped by text; a text that is not found reads as false through operator[].
    for (QAction* action : window.findChildren<QAction*>()) enabled[action->text()] = action->isEnabled();
    EXPECT_TRUE(enabled["&Settings"]);
    EXPECT_TRUE(enabled["&Options"]);
    EXPECT_TRUE(enabled["&Dot Lines"]);
    // In Qt texts "&&" stands for a literal ampersand.
    EXPECT_FALSE(enabled["DB Test && Repair"]);
    EXPECT_FALSE(enabled["InterNet Settings"]);
    EXPECT_FALSE(enabled["&save"]);
}

}  // namespace
}  // namespace quib
