// Keys and a close that arrive while a long paste lets the window paint.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMessageBox>
#include <QTest>
#include <QTreeView>

#include "app/ui/main_window.h"
#include "app/ui/tree_model.h"
#include "app_ui/window_fixture.h"
#include "store/store.h"
#include "store/store_fixture.h"
#include "support/temp_dir.h"
#include "support/test_ui.h"
#include "validation/store_check.h"

namespace quib {
namespace {

constexpr int kLines = 50000;

TEST(BusyWindow, save_open_and_close_wait_for_a_running_paste) {
    test::TempDir home;
    const std::string path = test::homeStore(home, "busy.quib", [](Store& store) {
        int root = test::addItemTo(store, 0, 91, "Root");
        test::addItemTo(store, root, 5, "alpha");
    });
    auto* window = new ui::MainWindow;
    ASSERT_TRUE(window->start(path));
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    TreeNode* alpha = window->core().session().tree().top(0)->child(0);
    window->treeView()->setCurrentIndex(window->treeModel()->indexOf(alpha));
    window->treeView()->setFocus();

    // A small paste first: the store is edited, so Ctrl+A (save) is enabled.
    QApplication::clipboard()->setText("first");
    QTest::keyClick(window->treeView(), Qt::Key_Insert, Qt::ShiftModifier);
    QTest::keyClick(window->treeView(), Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(window->statusPanel(3).startsWith("   SAVED: "));  // Ctrl+A saves when idle
    QTest::keyClick(window->treeView(), Qt::Key_Insert, Qt::ShiftModifier);

    std::string text;
    for (int i = 0; i < kLines; ++i) text += "line " + std::to_string(i) + "\r\n";
    QApplication::clipboard()->setText(QString::fromStdString(text));

    // Answers "Insert ... items?" with Yes; once the paste runs, the user presses Ctrl+A (save)
    // and Ctrl+O and closes the window. Any other box or dialog is noted and closed.
    std::vector<std::string> boxes;
    bool pressed = false;
    QTimer answerer;
    answerer.setInterval(10);
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            boxes.push_back(box->text().toStdString());
            box->done(box->text().startsWith("Insert") ? QMessageBox::Yes : QMessageBox::Ok);
            if (!pressed) {
                pressed = true;
                QTimer::singleShot(0, [&] {
                    QApplication::setActiveWindow(window);  // back from the question box
                    window->treeView()->setFocus();
                    QTest::keyClick(window->treeView(), Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClick(window->treeView(), Qt::Key_O, Qt::ControlModifier);
                    window->close();
                });
            }
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            boxes.push_back("file dialog");
            dialog->reject();
        }
    });
    answerer.start();
    QTest::keyClick(window->treeView(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(window->isVisible()) << "closed while the paste still ran";
    // Closes once the paste is done.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 5000));
    answerer.stop();
    // A Ctrl+A that reached the store would have shown the store's "busy" box.
    ASSERT_EQ(boxes.size(), 1u) << boxes.back();
    delete window;

    test::TestUi ui;
    Store store(ui);
    ASSERT_TRUE(store.DB_openReadOnly(path));
    EXPECT_EQ(store.pix_Count(), 4 + kLines);  // the whole paste, nothing else
    StoreCheck check = checkStore(store, {});
    EXPECT_TRUE(check.readable);
    EXPECT_TRUE(check.findings.empty()) << findingLine(check.findings.front());
}

}  // namespace
}  // namespace quib
