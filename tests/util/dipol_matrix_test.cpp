/*
 * Tests TDipolList, a list of X/Y pairs kept sorted by X; findCharRanges, which records runs of
 * characters into such a list; and TMonoMatrix, a matrix of rows of fixed width. Out-of-range
 * reads and wrongly sized rows give 0 and a message through TestUi.
 */
#include <gtest/gtest.h>

#include "support/test_ui.h"
#include "util/dipol_list.h"
#include "util/mono_matrix.h"

namespace quib {
namespace {

// A newer pair with an equal key goes before the older one, so 300 sits at index 1 ahead of 100
// and indexOfX(5) gives 1; findY on a duplicate key may give either value, and a missing key gives
// 0.
TEST(DipolList, sorted_insert_puts_equal_keys_newest_first) {
    TDipolList list(20);
    list.insertSorted(5, 100);
    list.insertSorted(3, 200);
    list.insertSorted(5, 300);
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.X(0), 3);
    EXPECT_EQ(list.Y(1), 300);
    EXPECT_EQ(list.Y(2), 100);
    EXPECT_EQ(list.indexOfX(5), 1);
    intptr_t found = list.findY(5);
    EXPECT_TRUE(found == 100 || found == 300);
    EXPECT_EQ(list.findY(4), 0);
}

// A step of 3 forces many growths over 1000 inserts; inserting keys in falling order puts each one
// at the front.
TEST(DipolList, grows_past_its_step_and_finds_every_key) {
    TDipolList list(3);
    for (int i = 1000; i > 0; --i) list.insertSorted(i * 2, i);
    EXPECT_EQ(list.count(), 1000);
    for (int i = 1; i <= 1000; ++i) ASSERT_EQ(list.findY(i * 2), i);
    EXPECT_EQ(list.findY(7), 0);
    list.deleteAt(0);
    EXPECT_EQ(list.X(0), 4);
    list.clear();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.findY(4), 0);
}

// A read out of range returns 0 and names the index and the accessor in the message.
TEST(DipolList, a_bad_index_names_the_member) {
    test::TestUi ui;
    TDipolList list(20, &ui);
    EXPECT_EQ(list.X(0), 0);
    EXPECT_EQ(list.Y(3), 0);
    EXPECT_EQ(ui.messages(), (std::vector<std::string>{"illegal Index = 0 in DipolList.X",
                                                       "illegal Index = 3 in DipolList.Y"}));
}

// Runs are stored as 1-based inclusive start and end positions, so "ab" is 1 to 2; the lone "c"
// and the "x" after "=" are runs of one and are left out.
TEST(CharRanges, records_runs_of_members_longer_than_one) {
    std::vector<bool> letters(256, false);
    for (int c = 'a'; c <= 'z'; ++c) letters[c] = true;
    TDipolList ranges(20);
    findCharRanges("ab c de@f =x y*z 1,5", letters, false, ranges);
    ASSERT_EQ(ranges.count(), 3);
    EXPECT_EQ(ranges.X(0), 1);
    EXPECT_EQ(ranges.Y(0), 2);
    EXPECT_EQ(ranges.X(1), 6);  // "de@f": '@' always belongs
    EXPECT_EQ(ranges.Y(1), 9);
    EXPECT_EQ(ranges.X(2), 14);  // "y*z": '*' after a letter belongs, "=x" after a blank not
    EXPECT_EQ(ranges.Y(2), 16);
    // The list is cleared before it is filled, so its earlier three runs are gone.
    findCharRanges("1,5", std::vector<bool>(256, false), true, ranges);
    EXPECT_EQ(ranges.count(), 0);  // the comma alone is a run of one
}

// Width 4 with a row step of 2: five rows give a capacity of 6. A row of the wrong width is
// refused, and a read past the last row or column returns 0 with a message.
TEST(MonoMatrix, grows_by_its_row_step_and_checks_rows_and_columns) {
    test::TestUi ui;
    TMonoMatrix m(4, 2, &ui);
    for (int r = 0; r < 5; ++r) m.add({r, r + 1, r + 2, r + 3});
    EXPECT_EQ(m.count(), 5);
    EXPECT_EQ(m.capacity(), 6);
    EXPECT_EQ(m.readItem(4, 3), 7);
    m.add({1, 2});
    EXPECT_EQ(m.readItem(5, 0), 0);
    EXPECT_EQ(m.readItem(0, 4), 0);
    EXPECT_EQ(ui.messages(), (std::vector<std::string>{
                                 "illegal array size in TMonoMatrix.add",
                                 "illegal width index (x) in TMonoMatrix.readItem",
                                 "illegal deep index (y) in TMonoMatrix.readItem"}));
    m.clear();
    EXPECT_EQ(m.count(), 0);
}

}  // namespace
}  // namespace quib
