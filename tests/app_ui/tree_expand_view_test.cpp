// Opening a branch keeps the tree's view where it was: the top line and the horizontal
// position stay, the opened node stays in view.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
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

TEST(TreeExpandView, opening_a_branch_keeps_the_top_line) {
    test::TempDir home;
    const std::string path = test::homeStore(home, "expand.quib", [](Store& store) {
        const int root = test::addItemTo(store, 0, 91, "Root");
        for (int i = 0; i < 80; ++i) {
            const int top = test::addItemTo(store, root, 5, "top " + std::to_string(i));
            for (int k = 0; k < 5; ++k) test::addItemTo(store, top, 5, "kid " + std::to_string(k));
        }
    });
    ui::MainWindow window;
    ASSERT_TRUE(window.start(path));
    window.setWindowState(Qt::WindowNoState);
    window.resize(800, 500);
    window.show();
    QApplication::processEvents();
    QTreeView* tree = window.treeView();
    ui::TreeModel* model = window.treeModel();
    const QModelIndex root = model->index(0, 0, {});
    tree->scrollTo(model->index(40, 0, root), QAbstractItemView::PositionAtTop);
    QApplication::processEvents();
    const QModelIndex topBefore = tree->indexAt(QPoint(5, 5));
    ASSERT_TRUE(topBefore.isValid());
    // A branch a few lines below the top opens, as a click on its button would.
    const QModelIndex branch = model->index(topBefore.row() + 3, 0, root);
    tree->setCurrentIndex(branch);
    tree->expand(branch);
    QApplication::processEvents();
    EXPECT_EQ(tree->indexAt(QPoint(5, 5)), topBefore);
    EXPECT_EQ(model->rowCount(branch), 5);
    EXPECT_TRUE(tree->visualRect(branch).isValid());
}

}  // namespace
}  // namespace quib
