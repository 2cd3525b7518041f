// The pad window in a running main window: Ctrl+1 opens it on the tree's selection, Enter
// goes into an entry, Backspace comes back up, Esc returns to the tree.
#include "app/ui/pad_window.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTreeView>

#include "app/txp1.h"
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
        for (int i = 0; i < 3; ++i) {
            pictures.push_back(files.file("p" + std::to_string(i) + ".jpg"));
            QImage picture(300, 200, QImage::Format_RGB32);
            picture.fill(QColor(40 * i, 90, 160));
            ASSERT_TRUE(picture.save(QString::fromStdString(pictures.back())));
        }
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
        ASSERT_TRUE(test::openTreeWindow(path, window, tree, model, rootIndex));
    }
    TreeNode* node(TreeNode* parent, int row) {
        window->core().session().loader().node_loadChildren(parent);
        return parent->child(row);
    }
    const PadLevel& level() { return window->padWindow()->pad().level(); }
    std::string selectedText() {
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
    EXPECT_EQ(level().text, "Shelf");
    EXPECT_EQ(selectedText(), "Album");
    EXPECT_TRUE(window->isMinimized());

    QTest::keyClick(pad, Qt::Key_Return);
    ASSERT_TRUE(test::runQueuedCalls());
    EXPECT_EQ(level().text, "Album");
    EXPECT_EQ(selectedText(), "track a");

    QTest::keyClick(pad, Qt::Key_Backspace);
    ASSERT_TRUE(test::runQueuedCalls());
    EXPECT_EQ(level().text, "Shelf");
    EXPECT_EQ(selectedText(), "Album");

    QTest::keyClick(pad, Qt::Key_Space);  // icon mode, and back
    EXPECT_TRUE(pad->iconMode());
    QTest::keyClick(pad, Qt::Key_Space);
    EXPECT_FALSE(pad->iconMode());

    QTest::keyClick(pad, Qt::Key_Escape);
    ASSERT_TRUE(test::runQueuedCalls());
    EXPECT_FALSE(window->isMinimized());
    EXPECT_TRUE(tree->hasFocus() || QApplication::focusWidget() == tree);
}

TEST_F(PadWindowTest, alt_enter_opens_the_pad_and_its_pictures_load_after_the_level_is_shown) {
    TreeNode* folder = node(window->core().session().tree().top(0), 1);
    tree->setCurrentIndex(model->indexOf(node(folder, 0)));
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Return, Qt::AltModifier);
    ui::PadWindow* pad = window->padWindow();
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(level().text, "Pictures");
    ASSERT_EQ(pad->pad().imageBar().pictures().size(), 3u);
    EXPECT_EQ(pad->thumbnailsLoaded(), 0);  // the level comes first
    EXPECT_TRUE(QTest::qWaitFor([&] { return pad->thumbnailsLoaded() == 3; }));
}

}  // namespace
}  // namespace quib
