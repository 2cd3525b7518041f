// The navigation tool buttons and the mark key of the tree and the content list.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QTreeView>

#include "app/ui/main_window.h"
#include "app/ui/tree_model.h"
#include "app_ui/window_fixture.h"
#include "store/store.h"
#include "store/store_fixture.h"
#include "support/temp_dir.h"
#include "tree/tree.h"

namespace quib {
namespace {

// Each test gets a store with Root holding alpha and beta, where alpha holds inner, shown in a
// main window whose tree, model and root index openTreeWindow fills in.
class HistoryButtonsTest : public testing::Test {
protected:
    void SetUp() override {
        // Rows under Root keep this order, so row(0) is alpha and row(1) is beta.
        const std::string path = test::homeStore(home, "history.quib", [](Store& store) {
            const int root = test::addItemTo(store, 0, 91, "Root");
            const int alpha = test::addItemTo(store, root, 5, "alpha");
            test::addItemTo(store, alpha, 5, "inner");
            test::addItemTo(store, root, 5, "beta");
        });
        // If the window does not open, the ASSERT ends SetUp and the test body does not run.
        ASSERT_TRUE(test::openTreeWindow(path, window, tree, model, rootIndex));
    }
    // Drops the window before the members are destroyed, so it goes while its temporary home still
    // exists.
    void TearDown() override { window.reset(); }

    // Gives only direct children of the root; deeper rows need model->index with their parent, as
    // the tests do for inner.
    QModelIndex row(int i) { return model->index(i, 0, rootIndex); }
    // Selects the row and lists it, as Enter does: a visit the history keeps.
    void visit(const QModelIndex& index) {
        tree->setCurrentIndex(index);
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_Return);
    }
    // Looks up a button in the "tools" toolbar by its exact tooltip. A miss records a failure but
    // returns null and lets the test go on, so callers assert on the result.
    QAction* button(const QString& hint) {
        for (QAction* a : window->findChild<QToolBar*>("tools")->actions())
            if (a->toolTip() == hint) return a;
        ADD_FAILURE() << "no button " << hint.toStdString();
        return nullptr;
    }
    std::string selectedText() {
        // Reads the selection kept by the session's tree, not the view's current index, and gives
        // an empty string when nothing is selected.
        const TreeNode* node = window->core().session().tree().selected();
        return node ? node->text() : "";
    }

    // Declared first so it outlives every other member.
    test::TempDir home;
    std::unique_ptr<ui::MainWindow> window;
    QTreeView* tree = nullptr;
    ui::TreeModel* model = nullptr;
    QModelIndex rootIndex;
};

// The visits are beta, then inner. Back returns to beta and forward to inner. Focus is moved to
// the content list before each step, so the checks show that the buttons hand focus back to the
// tree.
TEST_F(HistoryButtonsTest, back_and_forward_walk_the_visits_and_give_the_tree_the_keys) {
    visit(row(1));
    // alpha is expanded so that inner is shown in the tree before it is visited.
    tree->expand(row(0));
    visit(model->index(0, 0, row(0)));
    // The tooltips carry the key hints, which is how button() tells the buttons apart.
    QAction* back = button("Ctrl+TAB  or  ALT+Left");
    QAction* forward = button("Shift+Ctrl+TAB  or  ALT+Right");
    ASSERT_TRUE(back && forward);
    window->contentListView()->setFocus();
    back->trigger();
    EXPECT_EQ(selectedText(), "beta");
    EXPECT_TRUE(tree->hasFocus());
    window->contentListView()->setFocus();
    forward->trigger();
    EXPECT_EQ(selectedText(), "inner");
    EXPECT_TRUE(tree->hasFocus());
    forward->trigger();  // nothing newer: only a beep
    EXPECT_EQ(selectedText(), "inner");
}

// The history holds the places whose content was listed, newest first, with the current one
// checked. The entries are alpha (current), then Root.
TEST_F(HistoryButtonsTest, the_history_menu_lists_the_visits_when_it_opens_and_goes_to_one) {
    visit(row(1));  // a leaf: its parent's content is listed, and remembered
    visit(row(0));
    QMenu* menu = nullptr;
    for (QMenu* m : window->findChildren<QMenu*>())
        if (m->title() == "History (&x)") menu = m;
    ASSERT_NE(menu, nullptr);
    // Only checkable actions are history entries, and the checked one gets a "*", so any other
    // items in the menu are left out of the list.
    auto entries = [menu] {
        QStringList texts;
        for (QAction* a : menu->actions())
            if (a->isCheckable()) texts << a->text() + (a->isChecked() ? "*" : "");
        return texts;
    };
    // The menu fills itself on aboutToShow, so the signal is emitted by hand instead of popping
    // the menu up.
    emit menu->aboutToShow();
    EXPECT_EQ(entries(), (QStringList{"alpha*", "Root"}));
    // Picking an entry goes there; the menu shows the new place when it opens again.
    for (QAction* a : menu->actions())
        if (a->isCheckable() && a->text() == "Root") {
            a->trigger();
            break;
        }
    emit menu->aboutToShow();
    EXPECT_EQ(entries(), (QStringList{"alpha", "Root*"}));
}

TEST_F(HistoryButtonsTest, go_parent_selects_the_parent_and_stops_at_the_top_level) {
    tree->expand(row(0));
    // Setting the current index alone is enough for the session's selection to follow, which the
    // ASSERT checks before going up.
    tree->setCurrentIndex(model->index(0, 0, row(0)));
    ASSERT_EQ(selectedText(), "inner");
    QAction* up = button("go parent");
    ASSERT_NE(up, nullptr);
    up->trigger();
    EXPECT_EQ(selectedText(), "alpha");
    up->trigger();
    EXPECT_EQ(selectedText(), "Root");
    up->trigger();  // the root has no parent to go to
    EXPECT_EQ(selectedText(), "Root");
}

// Ctrl+X marks whichever view has the key: first the tree's beta, then the content list's first
// row.
TEST_F(HistoryButtonsTest, ctrl_x_marks_the_tree_selection_and_the_list_row) {
    tree->setCurrentIndex(row(1));
    QTest::keyClick(tree, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(window->core().session().mark().caption(), "&mark: beta");

    tree->setCurrentIndex(rootIndex);
    QTreeView* list = window->contentListView();
    list->setFocus();
    // With Root current, the list shows Root's children, so its row 0 is alpha.
    list->setCurrentIndex(list->model()->index(0, 0));
    QTest::keyClick(list, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(window->core().session().mark().caption(), "&mark: alpha");
    EXPECT_EQ(selectedText(), "Root");  // marking moves nothing
}

}  // namespace
}  // namespace quib
