// Copy and paste through the desktop's clipboard, and drops on the tree.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <QTreeView>
#include <QUrl>

#include "app/ui/main_window.h"
#include "app/ui/tree_drag_drop.h"
#include "app/ui/tree_model.h"
#include "app_ui/window_fixture.h"
#include "store/store.h"
#include "store/store_fixture.h"
#include "support/temp_dir.h"

namespace quib {
namespace {

class ClipboardViewTest : public testing::Test {
protected:
    void SetUp() override {
        storePath = test::homeStore(home, "clip.quib", [](Store& store) {
            int root = test::addItemTo(store, 0, 91, "Root");
            int alpha = test::addItemTo(store, root, 5, "alpha");
            test::addItemTo(store, alpha, 5, "alpha child");
            test::addItemTo(store, root, 5, "beta");
        });
        ASSERT_TRUE(window.start(storePath));
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    TreeNode* root() { return window.core().session().tree().top(0); }
    void select(TreeNode* node) {
        window.treeView()->setCurrentIndex(window.treeModel()->indexOf(node));
        window.treeView()->setFocus();
    }
    std::vector<std::string> topTexts() {
        std::vector<std::string> out;
        for (int i = 0; i < root()->childCount(); ++i) out.push_back(root()->child(i)->text());
        return out;
    }

    test::TempDir home;
    std::string storePath;
    ui::MainWindow window;
};

TEST_F(ClipboardViewTest, shift_insert_pastes_the_clipboard_text_as_items) {
    QApplication::clipboard()->setText("first\r\nwww.example.org\r\n. note");
    select(root()->child(1));  // beta
    QTest::keyClick(window.treeView(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(topTexts(), (std::vector<std::string>{"alpha", "first", "www.example.org",
                                                    "note", "beta"}));
    EXPECT_EQ(root()->child(2)->type(), 85);
}

TEST_F(ClipboardViewTest, ctrl_insert_puts_the_typed_item_text_on_the_clipboard) {
    select(root()->child(0));
    QTest::keyClick(window.treeView(), Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), ". alpha");
}

TEST_F(ClipboardViewTest, ctrl_t_copies_the_sub_tree_as_indented_text) {
    select(root()->child(0));
    QTest::keyClick(window.treeView(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), ". alpha\r\n\t. alpha child");
}

TEST_F(ClipboardViewTest, a_drop_from_the_tree_moves_and_text_from_outside_is_pasted) {
    TreeNode* alpha = root()->child(0);
    TreeNode* beta = root()->child(1);
    std::unique_ptr<QMimeData> own(window.dragDrop()->dragData(beta));
    EXPECT_EQ(own->text(), ". beta");
    ASSERT_TRUE(window.dragDrop()->drop(own.get(), alpha, beta, Qt::NoModifier));
    EXPECT_EQ(topTexts(), (std::vector<std::string>{"beta", "alpha"}));

    QMimeData outside;
    outside.setText("dropped line");
    ASSERT_TRUE(window.dragDrop()->drop(&outside, alpha, nullptr, Qt::ShiftModifier));
    EXPECT_EQ(alpha->child(0)->text(), "dropped line");
}

}  // namespace
}  // namespace quib
