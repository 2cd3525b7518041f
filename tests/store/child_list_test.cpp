/*
 * Checks how an item's child list is kept as a BLOB in the space column of itemsTab. The BLOB is a
 * run of words: two header words, then the child ixs. The tests read the raw BLOB through RawDb
 * and blobWords. They compare it with what ix_Space_Read loads into spaceList() and what
 * ixSpace_Read2List fills into a caller's list. The cases cover growth, the empty list, an unknown
 * item and BLOBs whose header does not match their length.
 */
#include "store_fixture.h"
#include "support/case_names.h"

namespace quib::test {
namespace {

std::string spaceOf(int ix) {
    return "SELECT space FROM itemsTab WHERE ix=" + std::to_string(ix);
}

TEST_F(StoreTest, three_children_fill_a_twenty_byte_blob) {
    int root = addItem(0, 5, "root");
    int a = addItem(root, 5, "a");
    int b = addItem(root, 5, "b");
    int c = addItem(root, 5, "c");
    std::string blob = RawDb(path).queryBlob(spaceOf(root));
    EXPECT_EQ(blob.size(), 20u);
    // Word 0 is the used length in words, counting the two header words (2 + 3 children = 5). Word
    // 1 is the capacity. Here both are 5, so the 20-byte BLOB has no spare room.
    EXPECT_EQ(blobWords(blob), (std::vector<int32_t>{5, 5, a, b, c}));
    ASSERT_TRUE(store.ix_Space_Read(root));
    EXPECT_EQ(store.spaceList().values(), (std::vector<int32_t>{a, b, c}));
}

TEST_F(StoreTest, a_fourth_child_grows_the_blob_by_five_words) {
    int root = addItem(0, 5, "root");
    for (int i = 0; i < 4; ++i) addItem(root, 5, "child");
    std::vector<int32_t> words = blobWords(RawDb(path).queryBlob(spaceOf(root)));
    ASSERT_EQ(words.size(), 10u);
    // With four children the used length is 2 + 4 = 6, while the capacity jumps from 5 to 10 and
    // the BLOB holds all 10 words.
    EXPECT_EQ(words[0], 6);
    EXPECT_EQ(words[1], 10);
}

TEST_F(StoreTest, an_empty_child_list_is_stored_as_null_and_reads_as_none) {
    int root = addItem(0, 5, "root");
    addItem(root, 5, "a");
    ASSERT_TRUE(store.ix_Space_Read(root));
    // Writing a cleared list stores SQL NULL rather than a header-only BLOB. Reading it back
    // returns false but, unlike an unknown ix, posts no message.
    store.spaceList().clear();
    ASSERT_TRUE(store.ix_Space_Write(root));
    bool isNull = false;
    RawDb(path).queryBlob(spaceOf(root), &isNull);
    EXPECT_TRUE(isNull);
    EXPECT_FALSE(store.ix_Space_Read(root));
    EXPECT_EQ(store.spaceList().count(), 0);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(StoreTest, reading_the_children_of_an_unknown_item_says_so) {
    TIntegerList list;
    // The pre-filled 3 shows that a failed ixSpace_Read2List still leaves the caller's list empty.
    list.add(3);
    EXPECT_FALSE(store.ix_Space_Read(12));
    EXPECT_FALSE(store.ixSpace_Read2List(13, list));
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(ui.messages(), (std::vector<std::string>{"ERROR in ixSpace_Read, ix = 12",
                                                       "ERROR in ixSpace_Read2List, ix = 13"}));
}

struct DamagedBlob {
    const char* name;
    std::string hex;  // the BLOB as X'..' literal
    std::vector<int32_t> children;
};

class DamagedChildList : public StoreTest, public ::testing::WithParamInterface<DamagedBlob> {};

TEST_P(DamagedChildList, is_read_without_passing_the_blob_end) {
    int root = addItem(0, 5, "root");
    // Puts the case's bytes straight into the root's space column in SQL, bypassing the store's
    // own list writer.
    RawDb(path).exec("UPDATE itemsTab SET space=X'" + GetParam().hex +
                     "' WHERE ix=" + std::to_string(root));
    TIntegerList list;
    // The return values are left unchecked. The test only requires that reading stays within the
    // BLOB, yields the listed children and posts no message.
    store.ix_Space_Read(root);
    EXPECT_EQ(store.spaceList().values(), GetParam().children);
    store.ixSpace_Read2List(root, list);
    EXPECT_EQ(list.values(), GetParam().children);
    EXPECT_TRUE(ui.messages().empty());
}

// The expected children show the rule: only whole words up to the BLOB's end count, and a negative
// length or a BLOB shorter than the header gives no children.
INSTANTIATE_TEST_SUITE_P(Blobs, DamagedChildList,
                         ::testing::Values(
                             // word 0 promises 1000 children, the BLOB holds three
                             DamagedBlob{"overlong",
                                         "E803000005000000"
                                         "07000000"
                                         "08000000"
                                         "09000000",
                                         {7, 8, 9}},
                             // the last word is cut in half
                             DamagedBlob{"cut",
                                         "0500000005000000"
                                         "07000000"
                                         "08000000"
                                         "0900",
                                         {7, 8}},
                             DamagedBlob{"negative",
                                         "FFFFFFFF05000000"
                                         "07000000",
                                         {}},
                             DamagedBlob{"header_only", "0500", {}}),
                         test::byName);

}  // namespace
}  // namespace quib::test
