// How the main tree opens and closes with Ctrl and Shift, what enters the history when it
// opens, and a child list without a loadable child.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QTest>
#include <QTreeView>

#include "app/ui/main_window.h"
#include "app/ui/tree_model.h"
#include "app_ui/window_fixture.h"
#include "store/store.h"
#include "store/store_fixture.h"
#include "support/temp_dir.h"
#include "tree/history.h"
#include "tree/tree.h"

namespace quib {
namespace {

// The root's top rows are folder (row 0, with children a, b and c, where a and b each hold one
// child), channel (row 1, with one entry) and broken (row 2).
class TreeExpandRulesTest : public testing::Test {
protected:
    void SetUp() override {
        const std::string path = test::homeStore(home, "expand.quib", [](Store& store) {
            const int root = test::addItemTo(store, 0, 91, "Root");
            const int folder = test::addItemTo(store, root, 5, "folder");
            test::addItemTo(store, test::addItemTo(store, folder, 5, "a"), 5, "a1");
            test::addItemTo(store, test::addItemTo(store, folder, 5, "b"), 5, "b1");
            test::addItemTo(store, folder, 5, "c");
            test::addItemTo(store, test::addItemTo(store, root, 153, "channel"), 5, "entry");
            test::addItemTo(store, root, 5, "broken");
        });
        // A child list that is there but holds no child: the header words alone.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "UPDATE itemsTab SET space = X'0200000005000000' WHERE ix = "
                               "(SELECT ix FROM itemsTab JOIN stringsTab USING (sx) "
                               "WHERE strings = 'broken')",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // Closed before the window opens the same file.
        sqlite3_close(db);
        ASSERT_TRUE(test::openTreeWindow(path, window, tree, model, rootIndex));
    }
    void TearDown() override { window.reset(); }

    QModelIndex top(int row) { return model->index(row, 0, rootIndex); }
    // The expand button sits in the indentation to the left of the item. Half the indentation left
    // of the item's edge, at its vertical centre: with the item's left edge at 40 and an
    // indentation of 20, x is 30.
    QPoint buttonOf(const QModelIndex& index) {
        const QRect item = tree->visualRect(index);
        return {item.left() - tree->indentation() / 2, item.center().y()};
    }

    test::TempDir home;
    std::unique_ptr<ui::MainWindow> window;
    QTreeView* tree = nullptr;
    ui::TreeModel* model = nullptr;
    QModelIndex rootIndex;
};

TEST_F(TreeExpandRulesTest, shift_and_ctrl_on_an_open_nodes_button_open_and_close_its_children) {
    const QModelIndex folder = top(0);
    tree->expand(folder);
    const QModelIndex a = model->index(0, 0, folder), b = model->index(1, 0, folder);
    QWidget* viewport = tree->viewport();
    // Shift on the button of a node that is already open opens each of its children that have
    // children, here a and b.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, buttonOf(folder));
    EXPECT_TRUE(tree->isExpanded(folder));
    EXPECT_TRUE(tree->isExpanded(a));
    EXPECT_TRUE(tree->isExpanded(b));
    EXPECT_EQ(model->index(0, 0, a).data().toString(), "a1");  // loaded as they opened

    // Ctrl closes the open children but keeps the node itself open.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, buttonOf(folder));
    EXPECT_TRUE(tree->isExpanded(folder));
    EXPECT_FALSE(tree->isExpanded(a));
    EXPECT_FALSE(tree->isExpanded(b));
    // Nothing left to close: only a beep, and the node stays open.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, buttonOf(folder));
    EXPECT_TRUE(tree->isExpanded(folder));
    // A plain click on the button closes the node as always.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, buttonOf(folder));
    EXPECT_FALSE(tree->isExpanded(folder));
}

TEST_F(TreeExpandRulesTest, shift_double_click_leaves_a_feed_channel_open_but_closes_a_note) {
    struct Case {
        int row;
        bool staysOpen;
    } cases[] = {{1, true}, {0, false}};
    // For each case: open the node, Shift-click it, then Shift-double-click it. The channel in row
    // 1 stays open and the folder in row 0 closes.
    for (const Case& c : cases) {
        // Flushes the events left over from the previous case.
        QApplication::processEvents();
        const QModelIndex index = top(c.row);
        tree->expand(index);
        const QPoint at = tree->visualRect(index).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::ShiftModifier, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::ShiftModifier, at);
        EXPECT_EQ(tree->isExpanded(index), c.staysOpen) << c.row;
    }
    QApplication::processEvents();
    // Expanding on double click is switched back on after the one refusal.
    EXPECT_TRUE(tree->expandsOnDoubleClick());  // refused once, not for good
}

TEST_F(TreeExpandRulesTest, a_selected_node_that_opens_enters_the_history) {
    // Selected first and then expanded, so the opening counts as a visit and enters the history.
    tree->setCurrentIndex(top(0));
    tree->expand(top(0));
    const auto& entries = window->core().session().history().entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries[0].node->text(), "folder");
    tree->expand(top(1));  // not selected: no visit
    EXPECT_EQ(window->core().session().history().entries()[0].node->text(), "folder");
}

TEST_F(TreeExpandRulesTest, a_child_list_without_an_item_says_so_and_loses_its_button) {
    test::BoxAnswerer answerer;
    const QModelIndex broken = top(2);
    ASSERT_EQ(broken.data().toString(), "broken");
    // Before expanding, the node reports children, because a child list is present.
    ASSERT_TRUE(model->hasChildren(broken));
    // Expanding reads the list, finds no item, and raises one error box. Afterwards the model
    // reports no children, so the button goes.
    tree->expand(broken);
    EXPECT_EQ(answerer.texts,
              std::vector<std::string>{"ERROR in expandChildHolder: no Blob Childs"});
    EXPECT_FALSE(model->hasChildren(broken));
}

}  // namespace
}  // namespace quib
