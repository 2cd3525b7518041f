// The selection view's lists of a sub-tree at depths 1 and 3, read from a real store.
#include "sidetools/selection_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/store_fixture.h"

namespace quib {
namespace {

// Joins the captions with " | ", with no separator before the first; an empty list gives "".
std::string captions(const std::vector<SelectionEntry>& entries) {
    std::string out;
    for (const auto& e : entries) out += (out.empty() ? "" : " | ") + e.caption;
    return out;
}

// Root
//   diary                          (the sub-tree looked at)
//     .26.0301 spring walk
//     shopping
//       .25.1224 gifts
//       milk
//         .26.1213 dentist        (depth 3)
//           .27.0101 too deep      (depth 4)
//     milk                         (a second item of the same text)
//     .26.0301 spring walk         (the same dated text again)
//     <blank line>
//     .24.05 -                     (a date and nothing else)
//   .29.0101 outside               (not below diary)
class SelectionListsTest : public test::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // The items are written inside writeTree; the members keep the indexes that the checks
        // refer to.
        test::writeTree(store, [this] {
            const int root = addItem(0, 91, "Root");
            diary = addItem(root, 5, "diary");
            walk = addItem(diary, 5, ".26.0301 spring walk");
            const int shopping = addItem(diary, 5, "shopping");
            addItem(shopping, 5, ".25.1224 gifts");
            milk = addItem(shopping, 5, "milk");
            const int dentist = addItem(milk, 5, ".26.1213 dentist");
            addItem(dentist, 5, ".27.0101 too deep");
            milkTop = addItem(diary, 5, "milk");
            addItem(diary, 5, ".26.0301 spring walk");
            addItem(diary, 62, "");
            addItem(diary, 5, ".24.05 -");
            addItem(root, 5, ".29.0101 outside");
        });
    }
    int diary = 0, walk = 0, milk = 0, milkTop = 0;
};

// Dates are listed newest text first and keep repeats; names drop the date prefix, appear once
// each in ascending order, and take nothing from ".24.05 -" or the blank item; variants are texts
// found more than once, with their count.
TEST_F(SelectionListsTest, lists_at_depth_one_and_three) {
    const struct {
        int depth;
        const char* dates;
        const char* names;
        const char* variants;
    } cases[] = {
        {1, ".26.0301 spring walk | .26.0301 spring walk | .24.05 -",
         "milk | shopping | spring walk", ".26.0301 spring walk  (2)"},
        {3,
         ".26.1213 dentist | .26.0301 spring walk | .26.0301 spring walk | .25.1224 gifts | "
         ".24.05 -",
         "dentist | gifts | milk | shopping | spring walk",
         ".26.0301 spring walk  (2) | milk  (2)"},
    };
    // At depth 3 the dentist and the second milk come in, while ".27.0101 too deep" at depth 4 and
    // the item outside diary stay out.
    for (const auto& c : cases) {
        const SelectionLists lists = selectionListsOf(store, diary, c.depth);
        EXPECT_EQ(captions(lists.dates), c.dates) << "depth " << c.depth;
        EXPECT_EQ(captions(lists.names), c.names) << "depth " << c.depth;
        EXPECT_EQ(captions(lists.variants), c.variants) << "depth " << c.depth;
    }
}

TEST_F(SelectionListsTest, each_entry_names_the_first_item_met_level_by_level) {
    const SelectionLists lists = selectionListsOf(store, diary, 3);
    ASSERT_EQ(lists.variants.size(), 2u);
    // Of the two spring walks, the entry names the one added first.
    EXPECT_EQ(lists.variants[0].ix, walk);
    // The milk right below diary comes before the one below shopping.
    EXPECT_EQ(lists.variants[1].ix, milkTop);
    EXPECT_EQ(lists.names[2].ix, milkTop);
    // With milk as the sub-tree, depth 1 reaches only the dentist.
    EXPECT_EQ(selectionListsOf(store, milk, 1).dates[0].caption, ".26.1213 dentist");
}

TEST_F(SelectionListsTest, depth_is_held_to_one_to_nine) {
    // Depth 0 is read as 1.
    EXPECT_EQ(captions(selectionListsOf(store, diary, 0).names),
              captions(selectionListsOf(store, diary, 1).names));
    // Depth 40 is read as 9, deep enough to bring in the depth-4 item.
    EXPECT_EQ(captions(selectionListsOf(store, diary, 40).dates),
              ".27.0101 too deep | .26.1213 dentist | .26.0301 spring walk | "
              ".26.0301 spring walk | .25.1224 gifts | .24.05 -");
}

TEST_F(SelectionListsTest, a_child_list_that_points_back_up_does_not_loop) {
    // The dentist's list names diary again, as a damaged store might.
    std::vector<Store::SubTreeRow> rows;
    // A first read of diary's sub-tree gives the row count before the child list is changed.
    ASSERT_TRUE(store.readSubTree(diary, 9, rows));
    const size_t before = rows.size();
    int dentist = 0;
    for (const auto& row : rows)
        if (row.text == ".26.1213 dentist") dentist = row.ix;
    ASSERT_GT(dentist, 0);
    test::writeTree(store, [&] {
        // The dentist's child list is read, the two entries are added to it, and it is written
        // back in the same tree write.
        ASSERT_TRUE(store.ix_Space_Read(dentist));
        store.spaceList().add(diary);
        store.spaceList().add(-4);
        ASSERT_TRUE(store.ix_Space_Write(dentist));
    });
    ASSERT_TRUE(store.readSubTree(diary, 9, rows));
    // The second read still terminates and returns the same number of rows, so no item is visited
    // twice.
    EXPECT_EQ(rows.size(), before);
}

TEST_F(SelectionListsTest, an_item_that_is_not_there_gives_empty_lists) {
    // 9999 names no item in this store, so all three lists come back empty.
    const SelectionLists lists = selectionListsOf(store, 9999, 3);
    EXPECT_TRUE(lists.dates.empty());
    EXPECT_TRUE(lists.names.empty());
    EXPECT_TRUE(lists.variants.empty());
}

}  // namespace
}  // namespace quib
