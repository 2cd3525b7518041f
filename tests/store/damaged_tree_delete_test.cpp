// Deleting and writing in stores that are damaged or deeper than any call stack.
#include "store/batch.h"
#include "store/damage_report.h"
#include "store_fixture.h"

namespace quib::test {
namespace {

constexpr int kNote = 5;

class DamagedTreeTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        root = addItem(0, 91, "Root");
    }
    // Replaces ix's stored child list with exactly the given entries, including ones the store
    // would never write itself, such as a loop or -1.
    void setChildren(int ix, std::initializer_list<int32_t> entries) {
        TIntegerList& list = store.spaceList();
        list.reset();
        for (int32_t e : entries) list.add(e);
        ASSERT_TRUE(store.ix_Space_Write(ix));
    }
    int rows() { return RawDb(path).queryInt("SELECT COUNT(*) FROM itemsTab"); }

    int root = 0;
};

TEST_F(DamagedTreeTest, a_loop_in_the_lists_ends_the_delete_with_both_items_gone) {
    int a = addItem(root, kNote, "a");
    int b = addItem(a, kNote, "b");
    // b's list now names its own parent a, which makes the loop a → b → a. The delete must still
    // end and report b's list as damaged.
    setChildren(b, {a, -1});
    ASSERT_TRUE(store.ix_delete(a, true));
    // Only the root row remains.
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{damagedChildListText(b, a)});
    EXPECT_EQ(store.childrenOf(root), std::vector<int32_t>{});
}

TEST_F(DamagedTreeTest, a_tree_a_hundred_thousand_levels_deep_is_deleted_whole) {
    // Each level is the only child of the one before, so the chain is 100000 items long under
    // root.
    constexpr int kDepth = 100000;
    int top = 0;
    {
        store::Batch batch(store);
        int parent = root;
        // One string is interned once and shared by every level.
        int sx = store.internStringBulk("level");
        for (int i = 0; i < kDepth; ++i) {
            int ix = store.insertItemBulk(parent, kNote, sx);
            ASSERT_GT(ix, 0);
            // Each parent's list is written with just its one new child.
            store.writeChildListBulk(parent, {ix});
            if (i == 0) top = ix;
            parent = ix;
        }
        // The commit must succeed before the delete, so the delete works on stored rows.
        ASSERT_TRUE(batch.commit());
    }
    ASSERT_TRUE(store.ix_delete(top, true));
    EXPECT_EQ(rows(), 1);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(DamagedTreeTest, rows_beyond_the_child_list_range_are_never_cut_to_32_bits) {
    int a = addItem(root, kNote, "a");
    // The values fill ix, px 1, tx 5, sx 1 and a NULL list.
    RawDb(path).exec("INSERT INTO itemsTab VALUES(4294967301, 1, 5, 1, NULL)");  // 2^32 + 5
    store.ixRec() = {0, root, kNote, 1};
    // ix_New would take the next ix, 4294967302, and refuses it because a child list cannot hold
    // it. It also removes the row it tried.
    EXPECT_EQ(store.ix_New(), -1);
    EXPECT_EQ(ui.messages(),
              (std::vector<std::string>{"ERROR: ix 4294967302 is beyond the range of child "
                                        "lists; run quib-cli check on the store.",
                                        "ERROR ix_New by new = -1"}));
    // Three rows remain: root, a and the directly inserted high row.
    EXPECT_EQ(rows(), 3);  // the refused row did not stay
    ASSERT_TRUE(store.ix_Read(a));  // an ordinary row still reads as itself
    EXPECT_EQ(store.ixRec().px, root);
}

TEST_F(DamagedTreeTest, a_batch_that_cannot_begin_writes_nothing_and_says_so) {
    RawDb other(path);
    other.exec("BEGIN IMMEDIATE");  // another writer holds the store
    store.setBusyTimeout(50);       // no need to wait the 3 s a user's store waits
    {
        store::Batch batch(store);
        // The other connection holds the write lock, so the batch is not ok from the start.
        EXPECT_FALSE(batch.ok());
        store.ixRec() = {0, root, kNote, 1};
        // ix_New inside the failed batch returns -1, and commit then reports false.
        EXPECT_EQ(store.ix_New(), -1);
        EXPECT_FALSE(batch.commit());
    }
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages()[0].rfind("ERROR by begin = 5\r", 0), 0u) << ui.messages()[0];
    other.exec("COMMIT");
    // Only the root row exists once the other writer has committed.
    EXPECT_EQ(rows(), 1);
    ui.clear();
    EXPECT_GT(addItem(root, kNote, "later"), 0);  // once free, the store writes again
}

}  // namespace
}  // namespace quib::test
