// Copying sub-trees of a store whose child lists loop: the copy ends and shows each item once.
#include <gtest/gtest.h>

#include "exchange/copy_item_tree.h"
#include "exchange/tree_to_xml.h"
#include "model/type_ids.h"
#include "model/type_table.h"
#include "store/store_fixture.h"
#include "tree/tree_loader.h"

namespace quib {
namespace {

class DamagedCopyTest : public test::StoreTest {
protected:
    DamagedCopyTest() : loader(store, tree, registry, types, nullptr, ui) {}

    TxCharList types;
    Tree tree;
    NodeRegistry registry;
    TreeLoader loader;
};

TEST_F(DamagedCopyTest, a_loop_back_to_the_copied_item_ends_the_copy) {
    int root = addItem(0, txQuibIcon, "Root");
    int a = addItem(root, txNote, "a");
    int b = addItem(a, txNote, "b");
    TIntegerList& list = store.spaceList();
    list.reset();
    list.add(a);  // b lists its own parent
    list.add(-1);
    ASSERT_TRUE(store.ix_Space_Write(b));
    TreeNode* top = loader.loadRoot();
    loader.node_loadChildren(top);
    std::vector<std::string> lines =
        copyItemTree(loader, loader.nodeOf(a), types, false, false, false);
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "\tb"}));
    EXPECT_EQ(ui.messages().size(), 1u);
}

}  // namespace
}  // namespace quib
