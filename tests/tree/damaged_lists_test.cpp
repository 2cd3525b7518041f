// Loading a store whose child lists were damaged by another tool, a torn write or a bad sync.
#include <gtest/gtest.h>

#include "model/type_ids.h"
#include "model/type_table.h"
#include "store/damage_report.h"
#include "store/store_fixture.h"
#include "tree/tree_dump.h"
#include "tree/tree_loader.h"

namespace quib {
namespace {

class DamagedListsTest : public test::StoreTest {
protected:
    DamagedListsTest() : loader(store, tree, registry, types, nullptr, ui) {}

    void SetUp() override {
        StoreTest::SetUp();
        root = addItem(0, txQuibIcon, "Root");
        a = addItem(root, txNote, "a");
        b = addItem(a, txNote, "b");
    }
    // Rewrites the child list of ix with the given entries, as raw words.
    void setChildren(int ix, std::initializer_list<int32_t> entries) {
        TIntegerList& list = store.spaceList();
        list.reset();
        for (int32_t e : entries) list.add(e);
        ASSERT_TRUE(store.ix_Space_Write(ix));
    }

    TxCharList types;
    Tree tree;
    NodeRegistry registry;
    TreeLoader loader;
    int root = 0, a = 0, b = 0;
};

TEST_F(DamagedListsTest, entries_naming_no_item_or_an_ancestor_are_skipped_with_one_message) {
    setChildren(root, {-1, a, 0});
    setChildren(b, {b, a, root});  // itself, its parent and the root: a loop three ways
    TreeNode* top = loader.loadRoot();
    loader.node_loadChildren(top);
    loader.node_loadChildren(loader.nodeOf(a));
    ASSERT_NE(loader.nodeOf(b), nullptr);
    loader.node_loadChildren(loader.nodeOf(b));
    EXPECT_EQ(dumpTree(top), "91 Root\n  5 a\n    5 b\n");
    EXPECT_EQ(ui.messages(), std::vector<std::string>{damagedChildListText(root, -1)});
}

TEST_F(DamagedListsTest, a_list_of_nothing_but_bad_entries_leaves_no_holder) {
    setChildren(root, {-1, -1});
    TreeNode* top = loader.loadRoot();
    loader.node_loadChildren(top);
    EXPECT_EQ(dumpTree(top), "91 Root\n");
    EXPECT_EQ(ui.messages().size(), 1u);
}

}  // namespace
}  // namespace quib
