// The search result lists' commands (mark, Item Copy, List Copy) and "Search Item" in the
// content list's menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QListView>
#include <QMenu>
#include <QTimer>
#include <QTest>
#include <QTreeView>

#include "app/ui/main_window.h"
#include "app/ui/search_panel.h"
#include "app/ui/search_result_model.h"
#include "app/ui/tree_model.h"
#include "app_ui/window_fixture.h"
#include "platform/clipboard.h"
#include "store/store.h"
#include "store/store_fixture.h"
#include "support/temp_dir.h"

namespace quib {
namespace {

// Fixture: a store of a root, one folder and two beds under it, opened in an active main window.
// It also finds the hit list and the list view that shows the panel's parent model.
class ResultListActionsTest : public testing::Test {
protected:
    void SetUp() override {
        // The items form a chain root, folder, two sibling beds, so every "garden bed" hit has the
        // same parent, "garden folder". The parent-list checks below rely on that.
        const std::string path = test::homeStore(home, "results.quib", [](Store& store) {
            const int root = test::addItemTo(store, 0, 91, "garden root");
            const int folder = test::addItemTo(store, root, 43, "garden folder");
            test::addItemTo(store, folder, 5, "garden bed one");
            test::addItemTo(store, folder, 5, "garden bed two");
        });
        window = std::make_unique<ui::MainWindow>();
        // The window must start on the store before it is shown, and it must be active so that key
        // clicks reach its shortcuts.
        ASSERT_TRUE(window->start(path));
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        hits = window->searchPanel()->hitList();
        // The parent list is found by comparing each QListView's model with the panel's parent
        // model. If several matched, the last one would win.
        for (QListView* view : window->findChildren<QListView*>())
            if (view->model() == window->searchPanel()->parentModel()) parents = view;
        ASSERT_NE(parents, nullptr);
    }
    void TearDown() override { window.reset(); }

    // Runs the search through the session rather than the search box, and fails the test if no
    // results are shown afterwards.
    void search(const std::string& text) {
        window->core().session().search().searchFor(text);
        ASSERT_TRUE(window->core().session().search().resultsShown());
    }
    // Finds a hit's row by its text in the session's hit rows and returns -1 with a recorded
    // failure when there is none. The tests use the same row number on the parent list, whose rows
    // line up with the hits.
    int rowOf(const std::string& hitText) {
        for (int row = 0; row < window->core().session().search().hitCount(); ++row)
            if (window->core().session().search().hitRow(row).text == hitText) return row;
        ADD_FAILURE() << "no hit " << hitText;
        return -1;
    }
    // Presses a key in a list view after making the given row current; a row of -1 leaves the
    // current index as it is.
    void key(QListView* view, int row, Qt::Key k, Qt::KeyboardModifiers mods) {
        // The offscreen platform leaves no window active after a message box.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // Focus comes first, because the commands act on whichever list has focus, and that
        // decides between the hit and its parent.
        view->setFocus();
        if (row >= 0) view->setCurrentIndex(view->model()->index(row, 0));
        QTest::keyClick(view, k, mods);
    }
    // Reads the session's clipboard, which is where the copy commands write.
    std::string clipboardText() { return window->core().session().clipboard().text(); }

    test::TempDir home;
    std::unique_ptr<ui::MainWindow> window;
    QListView* hits = nullptr;
    QListView* parents = nullptr;
};

// Over a hit, Ctrl+U copies its row text with a ". " prefix; on the parent list the same row
// copies the parent with a "! " prefix. Ctrl+Shift+U copies every row, each ended by CR LF.
TEST_F(ResultListActionsTest, ctrl_u_copies_the_focused_result_and_ctrl_shift_u_the_whole_list) {
    search("garden bed");
    key(hits, rowOf("garden bed two"), Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(clipboardText(), ". garden bed two");
    key(parents, rowOf("garden bed two"), Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(clipboardText(), "! garden folder");

    key(hits, -1, Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
    const std::string all = clipboardText();
    // The two beds may come in either order, so each line is searched for separately. The size
    // check then rules out any extra text.
    EXPECT_NE(all.find(". garden bed one\r\n"), std::string::npos) << all;
    EXPECT_NE(all.find(". garden bed two\r\n"), std::string::npos) << all;
    EXPECT_EQ(all.size(), std::string(". garden bed one\r\n. garden bed two\r\n").size());
    key(parents, -1, Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
    // Both hits share the folder as their parent, so the parent list holds it twice.
    EXPECT_EQ(clipboardText(), "! garden folder\r\n! garden folder\r\n");
}

TEST_F(ResultListActionsTest, ctrl_x_marks_the_result_or_says_why_it_cannot) {
    test::BoxAnswerer answerer;
    search("garden");
    // With the current index cleared, the first Ctrl+X has no row and raises the "no selection"
    // box.
    hits->setCurrentIndex({});
    key(hits, -1, Qt::Key_X, Qt::ControlModifier);  // no row is current
    key(hits, rowOf("garden bed one"), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(window->core().session().mark().caption(), "&mark: garden bed one");
    // On the parent list the same row marks the hit's parent instead.
    key(parents, rowOf("garden bed one"), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(window->core().session().mark().caption(), "&mark: garden folder");
    // "garden root" also matches "garden". Its parent cannot be marked, so the mark stays on the
    // folder and the second box text is raised.
    key(parents, rowOf("garden root"), Qt::Key_X, Qt::ControlModifier);  // the root's parent
    EXPECT_EQ(window->core().session().mark().caption(), "&mark: garden folder");
    // The boxes come in order of the presses; the two successful marks raise none.
    EXPECT_EQ(answerer.texts, (std::vector<std::string>{"no selection", "m04_mark: no selected"}));
}

// Selecting the tree's first top item fills the content list, whose first row is the root's only
// child, "garden folder". "Search Item" puts that row's text into the search box.
TEST_F(ResultListActionsTest, search_item_in_the_content_lists_menu_searches_the_rows_text) {
    test::BoxAnswerer answerer;
    QTreeView* list = window->contentListView();
    window->treeView()->setCurrentIndex(window->treeModel()->index(0, 0, {}));
    ASSERT_GT(list->model()->rowCount({}), 0);
    list->setCurrentIndex(list->model()->index(0, 0));
    QAction* searchItem = nullptr;
    // The action is looked up by its exact text among the actions added to the content list.
    for (QAction* a : list->actions())
        if (a->text() == "Search Item") searchItem = a;
    ASSERT_NE(searchItem, nullptr);
    searchItem->trigger();
    EXPECT_EQ(window->searchPanel()->searchBox()->currentText(), "garden folder");
}

// Emitting aboutToShow stands for opening the menu. With the hit list focused, it marks the list's
// current row.
TEST_F(ResultListActionsTest, opening_the_mark_menu_over_a_focused_result_marks_its_row) {
    search("garden");
    QMenu* markMenu = nullptr;
    // The mark menu is recognized by its caption prefix; the rest of the caption names the current
    // mark.
    for (QMenu* menu : window->findChildren<QMenu*>())
        if (menu->title().startsWith("&mark: ")) markMenu = menu;
    ASSERT_NE(markMenu, nullptr);
    hits->setFocus();
    hits->setCurrentIndex(hits->model()->index(rowOf("garden bed two"), 0));
    emit markMenu->aboutToShow();
    EXPECT_EQ(window->core().session().mark().caption(), "&mark: garden bed two");
    // From the tree the menu only opens.
    window->treeView()->setFocus();
    // The hit list's current row changes while the tree has focus, and the check below shows the
    // mark does not follow it.
    hits->setCurrentIndex(hits->model()->index(rowOf("garden bed one"), 0));
    emit markMenu->aboutToShow();
    EXPECT_EQ(window->core().session().mark().caption(), "&mark: garden bed two");
}

// The elements action opens a modal dialog. A single-shot timer, running inside that dialog's
// loop, collects every list entry and clicks Search.
TEST_F(ResultListActionsTest, search_item_elements_of_a_list_row_searches_the_chosen_elements) {
    QTreeView* list = window->contentListView();
    window->treeView()->setCurrentIndex(window->treeModel()->index(0, 0, {}));
    ASSERT_GT(list->model()->rowCount({}), 0);
    list->setCurrentIndex(list->model()->index(0, 0));
    QAction* elements = nullptr;
    for (QAction* a : list->actions())
        if (a->text() == "&Search Item-Elements ...") elements = a;
    ASSERT_NE(elements, nullptr);
    QString offered;
    QTimer::singleShot(50, [&offered] {  // the element dialog opens on the row's text
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // If no modal dialog is up when the timer fires, nothing is clicked and offered stays
        // empty.
        if (!dialog) return;
        // The row's elements, not the tree item's ("garden root").
        for (QListWidget* list : dialog->findChildren<QListWidget*>())
            for (int i = 0; i < list->count(); ++i) offered += list->item(i)->text().trimmed() + " ";
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->text() == "Search") button->click();
    });
    // The checks below rely on trigger returning only after the dialog has been closed by the
    // Search click.
    elements->trigger();
    EXPECT_TRUE(offered.contains("folder")) << offered.toStdString();
    EXPECT_FALSE(offered.contains("root")) << offered.toStdString();
    // Clicking Search ran a search on the chosen elements.
    EXPECT_TRUE(window->core().session().search().resultsShown());
}

}  // namespace
}  // namespace quib
