// "Cl&one" in the tree: during an edit it copies the selected text; a fresh clone stays
// pending until the user moves on, and then the list shows it as a plain link.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

#include "app/ui/main_window.h"
#include "app/ui/tree_editing.h"
#include "app/ui/tree_model.h"
#include "app_ui/window_fixture.h"
#include "platform/clipboard.h"
#include "store/store.h"
#include "store/store_fixture.h"
#include "support/temp_dir.h"
#include "tree/tree.h"

namespace quib {
namespace {

class PendingCloneTest : public testing::Test {
protected:
    void SetUp() override {
        const std::string path = test::homeStore(home, "clone.quib", [](Store& store) {
            const int root = test::addItemTo(store, 0, 91, "Root");
            test::addItemTo(store, root, 5, "alpha");
            test::addItemTo(store, root, 5, "beta");
        });
        ASSERT_TRUE(test::openTreeWindow(path, window, tree, model, rootIndex));
        for (QAction* a : tree->actions())
            if (a->text() == "Cl&one") clone = a;
        ASSERT_NE(clone, nullptr);
    }
    void TearDown() override { window.reset(); }
    QModelIndex row(int i) { return model->index(i, 0, rootIndex); }

    test::TempDir home;
    std::unique_ptr<ui::MainWindow> window;
    QTreeView* tree = nullptr;
    ui::TreeModel* model = nullptr;
    QModelIndex rootIndex;
    QAction* clone = nullptr;
};

TEST_F(PendingCloneTest, clone_during_an_edit_copies_the_selected_text_and_clones_nothing) {
    tree->setCurrentIndex(row(0));
    QTest::keyClick(tree, Qt::Key_F2);
    QLineEdit* editor = window->treeEditing()->lineEdit();
    ASSERT_NE(editor, nullptr);
    editor->setSelection(4, 3);  // after ".   ": "alp"
    clone->trigger();
    EXPECT_EQ(window->core().session().clipboard().text(), "alp");
    EXPECT_EQ(model->rowCount(rootIndex), 2);
}

TEST_F(PendingCloneTest, moving_on_finishes_the_clone_in_the_tree_and_the_list) {
    tree->setCurrentIndex(row(1));  // beta
    clone->trigger();
    ASSERT_EQ(model->rowCount(rootIndex), 3);
    TreeNode* fresh = window->core().session().tree().selected();
    ASSERT_EQ(fresh->text(), "beta");
    EXPECT_EQ(fresh->overlay(), 2);
    window->core().session().markNode(fresh);
    tree->setCurrentIndex(row(0));  // the user moves on
    EXPECT_EQ(fresh->overlay(), 1);
    EXPECT_EQ(window->core().session().mark().caption(), "&mark: beta");
    // The root's list shows the clone as a plain link.
    tree->setCurrentIndex(rootIndex);
    const ContentList& list = window->core().session().contentList();
    int links = 0;
    for (const ListRow& r : list.rows())
        if (r.node == fresh) links += r.overlay == 1;
    EXPECT_EQ(links, 1);
}

}  // namespace
}  // namespace quib
