// Child list edits one entry at a time, written at once or held in memory until the batch
// commits: both ways must leave the same lists, and a rollback must forget held edits.
#include "store/batch.h"
#include "store/store_fixture.h"
#include "support/case_names.h"

namespace quib::test {
namespace {

using Place = Store::ChildPlace;
using Edit = Store::ChildEdit;

// With the parameter true, each test calls holdChildLists, so edits stay in memory until the batch
// commits. With false, each edit is written at once.
class HeldChildLists : public StoreTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        root = addItem(0, 5, "Root");
        for (int i = 0; i < 4; ++i) kids.push_back(addItem(root, 5, "kid " + std::to_string(i)));
        loose = addItem(0, 5, "loose");  // in no list yet
    }
    void hold() {
        // Called only after the test has opened its Batch, so holding happens inside it.
        if (GetParam()) store.holdChildLists();
    }
    // Reads the list straight from the file over a separate connection, so held edits are
    // invisible until committed. Word 0 is the end index, so words 2 up to words[0] are the
    // children.
    std::vector<int32_t> stored(int ix) {
        RawDb raw(path);
        bool isNull = false;
        std::string blob =
            raw.queryBlob("SELECT space FROM itemsTab WHERE ix = " + std::to_string(ix), &isNull);
        if (isNull) return {};
        std::vector<int32_t> words = blobWords(blob);
        return std::vector<int32_t>(words.begin() + 2, words.begin() + words[0]);
    }

    int root = 0, loose = 0;
    std::vector<int32_t> kids;
};

TEST_P(HeldChildLists, edits_anywhere_are_seen_at_once_and_stored_at_the_commit) {
    store::Batch batch(store);
    hold();
    // Starting from k0 k1 k2 k3, removing k0 and k3 leaves k1 k2. Putting loose after k1 gives k1
    // loose k2, and k3 at the front gives k3 k1 loose k2. Finally k0 before loose gives the
    // expected k3 k1 k0 loose k2.
    EXPECT_EQ(store.childListRemove(root, kids[0]), Edit::Done);
    EXPECT_EQ(store.childListRemove(root, kids[3]), Edit::Done);
    EXPECT_EQ(store.childListInsert(root, loose, Place::After, kids[1]), Edit::Done);
    EXPECT_EQ(store.childListInsert(root, kids[3], Place::Front, 0), Edit::Done);
    EXPECT_EQ(store.childListInsert(root, kids[0], Place::Before, loose), Edit::Done);
    // childListHas answers from the edited list, whether or not it is held.
    EXPECT_TRUE(store.childListHas(root, loose));
    EXPECT_FALSE(store.childListHas(kids[1], loose));
    const std::vector<int32_t> expected{kids[3], kids[1], kids[0], loose, kids[2]};
    // A plain read of the list sees the edits too.
    EXPECT_EQ(store.childrenOf(root), expected);
    // Edits keep applying after a read: removing k1 leaves k3 k0 loose k2 for the commit.
    EXPECT_EQ(store.childListRemove(root, kids[1]), Edit::Done);
    ASSERT_TRUE(batch.commit());
    EXPECT_EQ(stored(root), (std::vector<int32_t>{kids[3], kids[0], loose, kids[2]}));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_P(HeldChildLists, emptying_a_list_clears_it_and_the_row_shows_no_children) {
    const int parent = kids[1];
    const int a = addItem(parent, 5, "a");
    const int b = addItem(parent, 5, "b");
    store::Batch batch(store);
    hold();
    EXPECT_EQ(store.childListRemove(parent, b), Edit::Done);
    EXPECT_EQ(store.childListRemove(parent, a), Edit::Done);
    // hasChildren from readItemRow follows the emptied list both before and after the commit.
    EXPECT_FALSE(store.readItemRow(parent)->hasChildren);
    ASSERT_TRUE(batch.commit());
    EXPECT_EQ(stored(parent), std::vector<int32_t>{});
    EXPECT_FALSE(store.readItemRow(parent)->hasChildren);
}

TEST_P(HeldChildLists, a_missing_anchor_or_parent_is_reported_and_changes_nothing) {
    {
        store::Batch batch(store);
        hold();
        // A missing anchor or removed item gives NotListed, and an unknown parent gives NoRow.
        // Only the two inserts and the unknown parent post messages; the failed remove is silent.
        // None of these change the list, so the commit stores kids unchanged.
        EXPECT_EQ(store.childListInsert(root, loose, Place::Before, 999), Edit::NotListed);
        EXPECT_EQ(store.childListInsert(root, loose, Place::After, 998), Edit::NotListed);
        EXPECT_EQ(store.childListRemove(root, loose), Edit::NotListed);
        EXPECT_EQ(store.childListInsert(777, loose, Place::Front, 0), Edit::NoRow);
        ASSERT_TRUE(batch.commit());
    }
    EXPECT_EQ(stored(root), kids);
    EXPECT_EQ(ui.messages(),
              (std::vector<std::string>{"ERROR in insertPriorValue, unknown refValue999",
                                        "ERROR in insertPastValue, unknown refValue998",
                                        "ERROR in ixSpace_Read, ix = 777"}));
}

TEST_P(HeldChildLists, a_rolled_back_batch_leaves_the_stored_list_as_it_was) {
    {
        store::Batch batch(store);
        hold();
        // The batch is never committed, so leaving the scope rolls it back. Both the file and
        // childrenOf show the original list, so held edits are dropped too.
        store.childListRemove(root, kids[2]);
        store.childListInsert(root, loose, Place::Front, 0);
    }
    EXPECT_EQ(stored(root), kids);
    EXPECT_EQ(store.childrenOf(root), kids);
}

INSTANTIATE_TEST_SUITE_P(WrittenAtOnceOrHeld, HeldChildLists, ::testing::Bool(),
                         test::nameBy([](bool held) { return held ? "held" : "written_at_once"; }));

TEST_F(StoreTest, a_list_naming_an_item_twice_is_edited_as_stored) {
    const int root = addItem(0, 5, "Root");
    const int a = addItem(root, 5, "a");
    const int b = addItem(0, 5, "b");
    store.ix_Space_Read(root);
    // Appending a again makes the stored list a, a.
    store.spaceList().add(a);  // a damaged list: a twice
    store.ix_Space_Write(root);
    store::Batch batch(store);
    store.holdChildLists();
    // Inserting after a uses the first a, giving a b a. Removing a then takes only the first a,
    // which leaves b a.
    EXPECT_EQ(store.childListInsert(root, b, Place::After, a), Store::ChildEdit::Done);
    EXPECT_EQ(store.childListRemove(root, a), Store::ChildEdit::Done);
    ASSERT_TRUE(batch.commit());
    EXPECT_EQ(store.childrenOf(root), (std::vector<int32_t>{b, a}));
}

}  // namespace
}  // namespace quib::test
