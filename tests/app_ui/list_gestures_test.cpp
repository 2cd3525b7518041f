// Gestures of the content list (Ctrl+Up/Down, press and hold) and of the result lists (a
// double click on a row's icon).
#include "app/ui/list_gestures.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <QTreeView>

#include "app/ui/main_window.h"
#include "app/ui/search_panel.h"
#include "app/ui/search_result_model.h"
#include "app/ui/tree_model.h"
#include "app_ui/window_fixture.h"
#include "store/store.h"
#include "store/store_fixture.h"
#include "support/temp_dir.h"

namespace quib {
namespace {

// Fixture for the list gestures: Root with 60 rows, shown in an 800 by 500 window, so the content
// list needs a scroll bar; row 0 is current and the list has focus.
class ListGesturesTest : public testing::Test {
protected:
    void SetUp() override {
        const std::string path = test::homeStore(home, "gestures.quib", [](Store& store) {
            const int root = test::addItemTo(store, 0, 91, "Root");
            for (int i = 0; i < 60; ++i)
                test::addItemTo(store, root, 5, "row " + std::to_string(i));
        });
        // The window sits in a unique_ptr, and TearDown destroys it before the fixture's members
        // are destroyed.
        window = std::make_unique<ui::MainWindow>();
        ASSERT_TRUE(window->start(path));
        window->resize(800, 500);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // Making Root current fills the content list with its children, and the next check asserts
        // that more than 50 rows arrived.
        window->treeView()->setCurrentIndex(window->treeModel()->index(0, 0, {}));
        list = window->contentListView();
        ASSERT_GT(list->model()->rowCount({}), 50);
        list->setFocus();
        list->setCurrentIndex(list->model()->index(0, 0));
    }
    void TearDown() override { window.reset(); }
    // The in-place row editor is a QLineEdit child of the list; it is there only while a row is
    // edited, and null otherwise.
    QLineEdit* rowEditor() { return list->findChild<QLineEdit*>(); }

    test::TempDir home;
    std::unique_ptr<ui::MainWindow> window;
    QTreeView* list = nullptr;
};

// Ctrl+Down twice and Ctrl+Up once move the scroll bar by one singleStep each, ending at one step,
// while the current row stays 0.
TEST_F(ListGesturesTest, ctrl_down_and_up_scroll_one_row_and_leave_the_selection) {
    QScrollBar* bar = list->verticalScrollBar();
    // Without room to scroll the value would stay 0, and the step checks would show nothing.
    ASSERT_GT(bar->maximum(), 0);
    const int step = bar->singleStep();
    QTest::keyClick(list, Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(list, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(bar->value(), 2 * step);
    QTest::keyClick(list, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(bar->value(), step);
    EXPECT_EQ(list->currentIndex().row(), 0);
}

TEST_F(ListGesturesTest, holding_the_button_on_a_row_edits_it_and_a_drag_does_not) {
    test::BoxAnswerer answerer;
    const QPoint at = list->visualRect(list->model()->index(2, 0)).center();
    // The button is only pressed, not released, and qWaitFor polls until the hold opens the editor
    // on row 2.
    QTest::mousePress(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowEditor() != nullptr; }));
    EXPECT_EQ(list->currentIndex().row(), 2);
    EXPECT_TRUE(rowEditor()->text().contains("row 2"));
    // Escape closes the editor before the release, then the test waits until the editor is gone.
    QTest::keyClick(rowEditor(), Qt::Key_Escape);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowEditor() == nullptr; }));

    // A press that moves away is a drag, not a hold.
    const QPoint other = list->visualRect(list->model()->index(4, 0)).center();
    QTest::mousePress(list->viewport(), Qt::LeftButton, Qt::NoModifier, other);
    // A move 30 pixels down with the left button held turns the press into a drag; waiting kHoldMs
    // plus 400 ms lets the hold time pass, and still no editor may open.
    QMouseEvent move(QEvent::MouseMove, QPointF(other + QPoint(0, 30)),
                     list->viewport()->mapToGlobal(QPointF(other + QPoint(0, 30))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &move);
    EXPECT_FALSE(
        QTest::qWaitFor([&] { return rowEditor() != nullptr; }, ui::ListGestures::kHoldMs + 400));
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::NoModifier, other);
}

// A double click on the icon of the first row widens its own list: afterwards the first splitter
// side must be over twice the second, and the double click in the parent list reverses that.
TEST_F(ListGesturesTest, a_double_click_on_a_results_icon_widens_the_other_list) {
    test::BoxAnswerer answerer;
    window->core().session().search().searchFor("row 1");
    ASSERT_TRUE(window->core().session().search().resultsShown());
    QListView* hits = window->searchPanel()->hitList();
    QListView* parents = nullptr;
    // The parent list is the QListView whose model is the panel's parent model; the last such view
    // found is used.
    for (QListView* view : window->findChildren<QListView*>())
        if (view->model() == window->searchPanel()->parentModel()) parents = view;
    ASSERT_NE(parents, nullptr);
    auto* splitter = qobject_cast<QSplitter*>(hits->parentWidget());
    ASSERT_NE(splitter, nullptr);
    // The point is 4 pixels in from the left edge of the first row and at its vertical centre,
    // where the row icon is expected.
    auto iconOf = [](QListView* view) {
        const QRect row = view->visualRect(view->model()->index(0, 0));
        return QPoint(row.left() + 4, row.center().y());
    };
    QTest::mouseDClick(hits->viewport(), Qt::LeftButton, Qt::NoModifier, iconOf(hits));
    EXPECT_GT(splitter->sizes()[0], 2 * splitter->sizes()[1]);
    QTest::mouseDClick(parents->viewport(), Qt::LeftButton, Qt::NoModifier, iconOf(parents));
    EXPECT_GT(splitter->sizes()[1], 2 * splitter->sizes()[0]);
}

}  // namespace
}  // namespace quib
