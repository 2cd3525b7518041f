// The pad window in a running main window: Ctrl+1 opens it on the tree's selection, Enter
// goes into an entry, Backspace comes back up, Esc returns to the tree.
#include "app/ui/pad_window.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QWindow>
#include <set>

#include "app/txp1.h"
#include "app/ui/key_lookup_box.h"
#include "app/ui/main_window.h"
#include "app/ui/tree_model.h"
#include "app_ui/window_fixture.h"
#include "session/store_session.h"
#include "store/store.h"
#include "store/store_fixture.h"
#include "tree/tree.h"
#include "tree/tree_loader.h"

namespace quib {
namespace {

class PadWindowTest : public testing::Test {
protected:
    void SetUp() override {
        // Three 300×200 pictures are written into `files`, each filled with a different red share
        // (0, 40, 80 for i = 0, 1, 2), so the image bar has distinct files to load; an ASSERT
        // failing inside the loop ends SetUp at once.
        for (int i = 0; i < 3; ++i) {
            pictures.push_back(files.file("p" + std::to_string(i) + ".jpg"));
            QImage picture(300, 200, QImage::Format_RGB32);
            picture.fill(QColor(40 * i, 90, 160));
            ASSERT_TRUE(picture.save(QString::fromStdString(pictures.back())));
        }
        // The lambda captures `this` to reach `pictures`; the tree built is Root > Shelf > (Album
        // > track a, track b; note x) and Root > Pictures > one item per picture path, in that
        // order.
        const std::string path = test::homeStore(home, "pad.quib", [this](Store& store) {
            const int root = test::addItemTo(store, 0, 91, "Root");
            const int shelf = test::addItemTo(store, root, 5, "Shelf");
            const int album = test::addItemTo(store, shelf, 5, "Album");
            test::addItemTo(store, album, 5, "track a");
            test::addItemTo(store, album, 5, "track b");
            test::addItemTo(store, shelf, 5, "note x");
            const int folder = test::addItemTo(store, root, 5, "Pictures");
            for (const std::string& file : pictures) test::addItemTo(store, folder, 83, file);
        });
        // openTreeWindow fills the window, tree view, model and root index members; the tests use
        // all four.
        ASSERT_TRUE(test::openTreeWindow(path, window, tree, model, rootIndex));
    }
    // Loads the parent's children through the session's loader before child(row) reads them, so
    // rows below what the tree has shown can still be reached.
    TreeNode* node(TreeNode* parent, int row) {
        window->core().session().loader().node_loadChildren(parent);
        return parent->child(row);
    }
    // Only valid once padWindow() is non-null, that is after the pad was opened by a key in the
    // tree.
    const PadLevel& level() { return window->padWindow()->pad().level(); }
    std::string selectedText() {
        // Assumes the level has a selection: a negative `selected` would wrap to a huge index
        // through the size_t cast.
        return level().entries[static_cast<size_t>(level().selected)].text;
    }

    test::TempDir home, files;
    std::vector<std::string> pictures;
    std::unique_ptr<ui::MainWindow> window;
    QTreeView* tree = nullptr;
    ui::TreeModel* model = nullptr;
    QModelIndex rootIndex;
};

TEST_F(PadWindowTest, ctrl_1_opens_the_pad_enter_goes_in_back_goes_up_esc_returns_to_the_tree) {
    // top(0) is Root, its row 0 is Shelf and Shelf's row 1 is "note x", the item the pad is opened
    // on.
    TreeNode* shelf = node(window->core().session().tree().top(0), 0);
    TreeNode* note = node(shelf, 1);
    tree->setCurrentIndex(model->indexOf(note));
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_1, Qt::ControlModifier);
    ui::PadWindow* pad = window->padWindow();
    ASSERT_NE(pad, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pad));
    EXPECT_TRUE(pad->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_GE(pad->minimumWidth(), 390);
    EXPECT_GE(pad->minimumHeight(), 450);
    // The pad shows the level holding the selected item, so the level is "Shelf"; the test expects
    // the entry selected there to be its first, "Album".
    EXPECT_EQ(level().text, "Shelf");
    EXPECT_EQ(selectedText(), "Album");
    // Opening the pad minimises the main window; the Esc step below checks that it is restored.
    EXPECT_TRUE(window->isMinimized());

    QTest::keyClick(pad, Qt::Key_Return);
    // Entering a level goes through queued calls, so the level is only read after they have run.
    ASSERT_TRUE(test::runQueuedCalls());
    EXPECT_EQ(level().text, "Album");
    EXPECT_EQ(selectedText(), "track a");

    QTest::keyClick(pad, Qt::Key_Backspace);
    ASSERT_TRUE(test::runQueuedCalls());
    EXPECT_EQ(level().text, "Shelf");
    EXPECT_EQ(selectedText(), "Album");

    // Space switches icon mode on and a second Space switches it off, with no queued calls in
    // between.
    QTest::keyClick(pad, Qt::Key_Space);  // icon mode, and back
    EXPECT_TRUE(pad->iconMode());
    QTest::keyClick(pad, Qt::Key_Space);
    EXPECT_FALSE(pad->iconMode());

    QTest::keyClick(pad, Qt::Key_Escape);
    ASSERT_TRUE(test::runQueuedCalls());
    EXPECT_FALSE(window->isMinimized());
    // Either check passes, since the focus may be reported on the tree or only as the
    // application's focus widget.
    EXPECT_TRUE(tree->hasFocus() || QApplication::focusWidget() == tree);
}

TEST_F(PadWindowTest, alt_enter_opens_the_pad_and_its_pictures_load_after_the_level_is_shown) {
    TreeNode* folder = node(window->core().session().tree().top(0), 1);
    tree->setCurrentIndex(model->indexOf(node(folder, 0)));
    tree->setFocus();
    // Alt+Return on the first picture item, Pictures' row 0, opens the pad on the Pictures level.
    QTest::keyClick(tree, Qt::Key_Return, Qt::AltModifier);
    ui::PadWindow* pad = window->padWindow();
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(level().text, "Pictures");
    ASSERT_EQ(pad->pad().imageBar().pictures().size(), 3u);
    // Read straight after the key: the level and its three image-bar entries exist before any
    // thumbnail has loaded.
    EXPECT_EQ(pad->thumbnailsLoaded(), 0);  // the level comes first
    // qWaitFor polls with its default timeout until all three thumbnails have loaded.
    EXPECT_TRUE(QTest::qWaitFor([&] { return pad->thumbnailsLoaded() == 3; }));
}

TEST_F(PadWindowTest, the_pad_becoming_active_closes_the_key_look_up_box) {
    tree->setCurrentIndex(model->indexOf(node(window->core().session().tree().top(0), 0)));
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_1, Qt::ControlModifier);
    ui::PadWindow* pad = window->padWindow();
    ASSERT_NE(pad, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(pad));
    ASSERT_TRUE(test::runQueuedCalls());
    // The box is looked up by object name among the main window's children; it must exist once the
    // pad is active.
    auto* box = window->findChild<ui::KeyLookupBox*>("keyLookupBox");
    ASSERT_NE(box, nullptr);

    // Another window takes the focus while the box is up; coming back to the pad closes it.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // The box is shown while the other window holds the focus, so only the pad becoming active
    // again can close it.
    box->show();
    ASSERT_TRUE(box->isVisible());
    pad->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pad));
    ASSERT_TRUE(test::runQueuedCalls());
    EXPECT_FALSE(box->isVisible());
}

TEST_F(PadWindowTest, dragging_up_switches_the_history_bar_and_dragging_down_the_image_bar) {
    tree->setCurrentIndex(model->indexOf(node(window->core().session().tree().top(0), 0)));
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_1, Qt::ControlModifier);
    ui::PadWindow* pad = window->padWindow();
    ASSERT_NE(pad, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pad));
    // Press and release land on the pad with no move events between them; only the distance
    // between the two points decides the result.
    const QPoint middle = pad->rect().center();
    auto drag = [&](int dy) {
        QTest::mousePress(pad, Qt::LeftButton, {}, middle);
        QTest::mouseRelease(pad, Qt::LeftButton, {}, middle + QPoint(5, dy));
    };
    ASSERT_TRUE(pad->historyBarVisible());
    ASSERT_TRUE(pad->imageBarVisible());
    // Each 60-pixel upward drag toggles the history bar, so two in a row hide it and show it
    // again; the image bar stays as it was.
    drag(-60);
    EXPECT_FALSE(pad->historyBarVisible());
    EXPECT_TRUE(pad->imageBarVisible());
    drag(-60);
    EXPECT_TRUE(pad->historyBarVisible());
    drag(60);
    EXPECT_FALSE(pad->imageBarVisible());
    EXPECT_TRUE(pad->historyBarVisible());
    // A 10-pixel release counts as a click, so neither bar changes.
    drag(10);  // a short move is a click
    EXPECT_FALSE(pad->imageBarVisible());
    EXPECT_TRUE(pad->historyBarVisible());
}

TEST_F(PadWindowTest, ctrl_click_on_a_border_line_stretches_the_window_both_ways_and_back) {
    tree->setCurrentIndex(model->indexOf(node(window->core().session().tree().top(0), 0)));
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_1, Qt::ControlModifier);
    ui::PadWindow* pad = window->padWindow();
    ASSERT_NE(pad, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pad));
    const QRect screen = pad->screen()->availableGeometry();
    // The pad is placed 40 and 30 pixels inside the available area at 400×460, above its 390×450
    // minimum, so `normal` is a size the window keeps.
    pad->setGeometry(screen.left() + 40, screen.top() + 30, 400, 460);
    const QRect normal = pad->geometry();

    // A Ctrl+click on the left border line (x = 0, y = 200) stretches the width to the screen's
    // left and right while the top stays; a second click restores the exact earlier geometry.
    QTest::mouseClick(pad, Qt::LeftButton, Qt::ControlModifier, QPoint(0, 200));
    EXPECT_EQ(pad->geometry().left(), screen.left());
    EXPECT_EQ(pad->geometry().right(), screen.right());
    EXPECT_EQ(pad->geometry().top(), normal.top());
    QTest::mouseClick(pad, Qt::LeftButton, Qt::ControlModifier, QPoint(0, 200));
    EXPECT_EQ(pad->geometry(), normal);

    // The bottom border line, y = height − 1, stretches the height instead, from the screen's top
    // to its bottom, keeping the left edge.
    QTest::mouseClick(pad, Qt::LeftButton, Qt::ControlModifier, QPoint(200, pad->height() - 1));
    EXPECT_EQ(pad->geometry().top(), screen.top());
    EXPECT_EQ(pad->geometry().bottom(), screen.bottom());
    EXPECT_EQ(pad->geometry().left(), normal.left());
}

TEST_F(PadWindowTest, the_extra_cursors_show_over_the_picture_and_scroller_while_the_option_is_on) {
    TreeNode* folder = node(window->core().session().tree().top(0), 1);
    tree->setCurrentIndex(model->indexOf(node(folder, 0)));
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Return, Qt::AltModifier);
    ui::PadWindow* pad = window->padWindow();
    ASSERT_NE(pad, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pad));
    // The cursors met moving down the middle of the window and down its right side.
    auto cursorsMet = [&] {
        std::set<Qt::CursorShape> shapes;
        for (int x : {pad->width() / 2, pad->width() - 10})
            for (int y = 30; y < pad->height() - 4; y += 8) {
                // A move without a button, as the pointer passing over sends it.
                QMouseEvent move(QEvent::MouseMove, QPointF(x, y), pad->mapToGlobal(QPointF(x, y)),
                                 Qt::NoButton, Qt::NoButton, Qt::NoModifier);
                // The event is sent straight to the pad, so the cursor is set synchronously and
                // can be read on the next line.
                QApplication::sendEvent(pad, &move);
                shapes.insert(pad->cursor().shape());
            }
        return shapes;
    };
    EXPECT_TRUE(cursorsMet().count(Qt::BitmapCursor));
    QAction* option = nullptr;
    // The action is matched by its exact text; with several matches the last one found wins.
    for (QAction* a : pad->findChildren<QAction*>())
        if (a->text() == "Additional Mouse Cursors (Scroller e.g.)") option = a;
    ASSERT_NE(option, nullptr);
    ASSERT_TRUE(option->isChecked());
    // The option starts checked; one trigger turns it off, after which every sampled point shows
    // only the arrow.
    option->trigger();
    EXPECT_EQ(cursorsMet(), std::set<Qt::CursorShape>{Qt::ArrowCursor});
}

TEST_F(PadWindowTest, the_clock_stays_lit_while_the_pads_colour_pecker_is_active) {
    tree->setCurrentIndex(model->indexOf(node(window->core().session().tree().top(0), 0)));
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_1, Qt::ControlModifier);
    ui::PadWindow* pad = window->padWindow();
    ASSERT_NE(pad, nullptr);
    // The main window minimising may take the focus back on this platform: give it to the pad.
    pad->activateWindow();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == pad->windowHandle(); }));
    EXPECT_TRUE(pad->clockLit());
    QAction* pecker = nullptr;
    for (QAction* a : pad->findChildren<QAction*>())
        if (a->text() == "colorPecker ...") pecker = a;
    ASSERT_NE(pecker, nullptr);

    bool peckerFocused = false, litWithPecker = false;
    // The zero timer fires once an event loop turns, which is the one the colour pecker's modal
    // dialog runs while trigger() has not yet returned; it focuses the dialog and records the
    // clock state with the dialog on top.
    QTimer::singleShot(0, pad, [&] {
        QWidget* dialog = nullptr;
        if (QTest::qWaitFor([&] { return (dialog = QApplication::activeModalWidget()); })) {
            dialog->activateWindow();
            peckerFocused = QTest::qWaitFor(
                [&] { return QGuiApplication::focusWindow() == dialog->windowHandle(); });
            litWithPecker = pad->clockLit();
        }
        // Rejecting the dialog, even when focusing it failed, ends its loop so trigger() returns;
        // the cast assumes the active modal widget is a QDialog.
        if (dialog) static_cast<QDialog*>(dialog)->reject();
    });
    pecker->trigger();
    EXPECT_TRUE(peckerFocused);
    EXPECT_TRUE(litWithPecker);

    QWidget other;  // another window of the program: the clock greys
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // With a window of this program other than the pad and its dialog active, the clock is
    // expected grey.
    EXPECT_FALSE(pad->clockLit());
}

}  // namespace
}  // namespace quib
