// The content list and path bar in the window: they follow the tree's selection and the keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

#include "app/ui/main_window.h"
#include "app/ui/tree_model.h"
#include "app_ui/window_fixture.h"
#include "store/store.h"
#include "store/store_fixture.h"
#include "support/temp_dir.h"

namespace quib {
namespace {

class ContentListViewTest : public testing::Test {
protected:
    void SetUp() override {
        // The tree is Root > alpha > inner > {deep one, deep two}, alpha > second, and Root >
        // beta. Every expected list below is taken from these texts.
        storePath = test::homeStore(home, "list.quib", [](Store& store) {
            int root = test::addItemTo(store, 0, 91, "Root");
            int alpha = test::addItemTo(store, root, 5, "alpha");
            int inner = test::addItemTo(store, alpha, 5, "inner");
            test::addItemTo(store, inner, 5, "deep one");
            test::addItemTo(store, inner, 5, "deep two");
            test::addItemTo(store, alpha, 5, "second");
            test::addItemTo(store, root, 5, "beta");
        });
    }

    // The rows in order, children after their parent.
    static QStringList texts(QTreeView* view, const QModelIndex& parent = {}) {
        // texts walks depth first: each row is followed at once by its own children. Nested rows
        // therefore show up in the flat list right after their parent.
        QStringList out;
        for (int i = 0; i < view->model()->rowCount(parent); ++i) {
            QModelIndex index = view->model()->index(i, 0, parent);
            out << index.data().toString() << texts(view, index);
        }
        return out;
    }
    void selectInTree(ui::MainWindow& window, const std::string& text) {
        ui::TreeModel* model = window.treeModel();
        // Only the direct children of the first top item are searched, so the text must name a
        // child of Root.
        QModelIndex root = model->index(0, 0, {});
        for (int i = 0; i < model->rowCount(root); ++i) {
            QModelIndex child = model->index(i, 0, root);
            if (child.data().toString().toStdString() == text)
                return window.treeView()->setCurrentIndex(child);
        }
        // FAIL returns only from this helper. The calling test goes on and reports its own
        // mismatches as well.
        FAIL() << "no top item " << text;
    }

    test::TempDir home;
    std::string storePath;
};

TEST_F(ContentListViewTest, selecting_a_tree_item_fills_the_list_and_the_path_bar) {
    ui::MainWindow window;
    ASSERT_TRUE(window.start(storePath));
    window.show();
    // Before any selection the list shows the children of Root.
    EXPECT_EQ(texts(window.contentListView()), (QStringList{"alpha", "beta"}));
    selectInTree(window, "alpha");
    EXPECT_EQ(texts(window.contentListView()), (QStringList{"inner", "second"}));
    EXPECT_EQ(texts(window.pathBarView()), (QStringList{"Root", "alpha"}));
    // The bar has a single top row, the parent, with the selected item as its child. texts
    // flattens that to Root, alpha.
    EXPECT_EQ(window.pathBarView()->model()->rowCount({}), 1);  // the item under its parent
    EXPECT_EQ(window.statusPanel(2), "  list = 2 (2)");
    EXPECT_EQ(window.contentListView()->model()->headerData(0, Qt::Horizontal).toString(),
              "data (sort: user [Strg+S])");
}

TEST_F(ContentListViewTest, enter_on_a_row_lists_its_children_and_the_path_bar_goes_up) {
    ui::MainWindow window;
    ASSERT_TRUE(window.start(storePath));
    window.show();
    selectInTree(window, "alpha");
    QTreeView* list = window.contentListView();
    list->setFocus();
    // Row 0 of alpha's list is inner.
    list->setCurrentIndex(list->model()->index(0, 0));
    // Return on inner makes the list show inner's children, and the path bar moves down one level.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(texts(list), (QStringList{"deep one", "deep two"}));
    EXPECT_EQ(texts(window.pathBarView()), (QStringList{"alpha", "inner"}));
    // Up on the first row moves to the path bar; Enter on its parent row goes up.
    QTest::keyClick(list, Qt::Key_Up);
    QTreeView* bar = window.pathBarView();
    // Row 0 of the bar is now alpha, the parent of inner. Return on it lists alpha's children
    // again and leaves the first row current.
    bar->setCurrentIndex(bar->model()->index(0, 0));
    QTest::keyClick(bar, Qt::Key_Return);
    EXPECT_EQ(texts(list), (QStringList{"inner", "second"}));
    EXPECT_EQ(list->currentIndex().row(), 0);
    // Left jumps from the list row to the item in the tree.
    list->setCurrentIndex(list->model()->index(1, 0));
    QTest::keyClick(list, Qt::Key_Left);
    // Row 1 is second. Left selects that same item in the tree view.
    EXPECT_EQ(window.treeModel()->nodeAt(window.treeView()->currentIndex())->text(), "second");
}

TEST_F(ContentListViewTest, f2_edits_a_row_and_the_item_keeps_its_type) {
    ui::MainWindow window;
    ASSERT_TRUE(window.start(storePath));
    window.show();
    window.activateWindow();
    // The window must be active for F2 to open an editor that takes keyboard focus. The focus
    // widget is read right after the key.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTreeView* list = window.contentListView();
    list->setFocus();
    list->setCurrentIndex(list->model()->index(1, 0));  // beta
    QTest::keyClick(list, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    // The editor, not the list, now holds focus. Otherwise the typed keys would go to the list.
    ASSERT_NE(editor, list);
    auto* line = qobject_cast<QLineEdit*>(editor);
    ASSERT_NE(line, nullptr);
    // selectAll makes the typed text replace the old text instead of being added to it.
    line->selectAll();
    QTest::keyClicks(editor, "# gamma");
    QTest::keyClick(editor, Qt::Key_Return);
    // The view commits the edit queued, the core takes it queued.
    QTest::qWaitFor([&] { return texts(list) == QStringList{"alpha", "# gamma"}; });
    EXPECT_EQ(texts(list), (QStringList{"alpha", "# gamma"}));
    TreeNode* root = window.core().session().tree().top(0);
    EXPECT_EQ(root->child(1)->text(), "# gamma");
    // The new text starts with "#", yet the stored item keeps type 5.
    EXPECT_EQ(root->child(1)->type(), 5);
}

TEST_F(ContentListViewTest, ctrl_s_sorts_and_the_header_shows_it) {
    ui::MainWindow window;
    ASSERT_TRUE(window.start(storePath));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTreeView* list = window.contentListView();
    list->setFocus();
    // Ctrl+S moves the sort from user to alpha, and the header names the new mode.
    QTest::keyClick(list, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(list->model()->headerData(0, Qt::Horizontal).toString(),
              "data (sort: alpha [Strg+S])");
}

}  // namespace
}  // namespace quib
