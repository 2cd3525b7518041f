/*
 * Tests TIntegerList, a growable list of 32-bit values whose storage starts with two header words:
 * the count plus two, then the capacity in words, followed by the value slots. The tests read that
 * layout through words() and rawBytes(). They cover growth by the step, clear against reset,
 * inserts next to reference values, the UI messages that bad indices produce, and readRaw on
 * whole, short, torn and hostile blobs.
 */
#include "util/integer_list.h"

#include <gtest/gtest.h>

#include "support/case_names.h"
#include "support/test_ui.h"

namespace quib {
namespace {

// Returns the whole word storage with the header included, so every expected vector below starts
// with the two header words.
std::vector<int32_t> words(const TIntegerList& list) { return list.words(); }

TEST(IntegerList, three_values_in_a_step_five_list_fill_the_storage) {
    TIntegerList list(5);
    list.add(10);
    list.add(20);
    list.add(30);
    // Three values plus two header words exactly fill the five words of a step-five list, so the
    // first word is 5 (3 + 2) and the capacity word is also 5.
    EXPECT_EQ(words(list), (std::vector<int32_t>{5, 5, 10, 20, 30}));
    std::string raw = list.rawBytes();
    ASSERT_EQ(raw.size(), 20u);
    // Each word takes four little-endian bytes, so five words make 20 bytes, and the first eight
    // bytes are the two header words.
    EXPECT_EQ(raw.substr(0, 8), std::string("\x05\0\0\0\x05\0\0\0", 8));
    EXPECT_EQ(raw.substr(8, 4), std::string("\x0A\0\0\0", 4));
}

TEST(IntegerList, a_step_below_five_becomes_five_and_the_fourth_add_grows_by_a_step) {
    TIntegerList list(3);
    // The step 3 is raised to 5, so even an empty list holds five words; its first word is 2
    // because it has zero values.
    EXPECT_EQ(words(list), (std::vector<int32_t>{2, 5, 0, 0, 0}));
    for (int v : {1, 2, 3}) list.add(v);
    EXPECT_EQ(list.rawSize(), 20);
    list.add(4);
    // The fourth value needs a sixth word, so storage grows by one step of five words, from 20 to
    // 40 bytes. The new slots start at zero.
    EXPECT_EQ(list.rawSize(), 40);
    EXPECT_EQ(words(list), (std::vector<int32_t>{6, 10, 1, 2, 3, 4, 0, 0, 0, 0}));
}

TEST(IntegerList, clear_keeps_the_capacity_and_reset_gives_it_back) {
    TIntegerList list(5);
    for (int v = 0; v < 7; ++v) list.add(v);
    list.clear();
    EXPECT_EQ(list.count(), 0);
    // Seven values forced one growth, to ten words. clear drops the count but keeps those 40
    // bytes, while reset shrinks the storage back to one step.
    EXPECT_EQ(list.rawSize(), 40);
    list.reset();
    EXPECT_EQ(list.rawSize(), 20);
}

TEST(IntegerList, inserts_next_to_reference_values) {
    TIntegerList list(5);
    for (int v : {1, 2, 3}) list.add(v);
    // The inserts return the index where the new value lands: 9 after 3 lands at index 3, and 8
    // before 1 lands at index 0.
    EXPECT_EQ(list.insertPastValue(3, 9), 3);
    EXPECT_EQ(list.insertPriorValue(1, 8), 0);
    EXPECT_EQ(list.values(), (std::vector<int32_t>{8, 1, 2, 3, 9}));
    // insertAt takes the value first and the index second.
    EXPECT_TRUE(list.insertAt(7, 2));
    EXPECT_EQ(list.values(), (std::vector<int32_t>{8, 1, 7, 2, 3, 9}));
    list.deleteAt(0);
    EXPECT_EQ(list.values(), (std::vector<int32_t>{1, 7, 2, 3, 9}));
    EXPECT_EQ(list.indexOf(3), 3);
    EXPECT_EQ(list.indexOf(42), -1);
}

TEST(IntegerList, misuse_shows_its_message_and_changes_nothing) {
    test::TestUi ui;
    TIntegerList list(5, &ui);
    list.add(4);
    // Deleting at index 1 of a one-value list is already out of range. Each misuse here sends one
    // line to the UI and leaves the single value 4 in place; itemAt answers 0 and the
    // reference-value inserts answer -1.
    list.deleteAt(1);
    EXPECT_EQ(list.itemAt(1), 0);
    EXPECT_EQ(list.itemAt(-1), 0);
    EXPECT_FALSE(list.insertAt(5, 2));
    EXPECT_EQ(list.insertPriorValue(77, 1), -1);
    EXPECT_EQ(list.insertPastValue(78, 1), -1);
    EXPECT_EQ(list.values(), std::vector<int32_t>{4});
    EXPECT_EQ(ui.messages(), (std::vector<std::string>{
                                 "illegal Index in TIntegerList.delete",
                                 "illegal index in TIntegerList.itemAt = 1",
                                 "illegal index in TIntegerList.itemAt = -1",
                                 "illegal index in TIntegerList.insertAt = 2",
                                 "ERROR in insertPriorValue, unknown refValue77",
                                 "ERROR in insertPastValue, unknown refValue78"}));
}

struct RawCase {
    const char* name;
    std::string bytes;
    std::vector<int32_t> expected;
};

class IntegerListRaw : public testing::TestWithParam<RawCase> {};

TEST_P(IntegerListRaw, reads_only_complete_words_inside_the_blob) {
    TIntegerList list(5);
    list.readRaw(GetParam().bytes.data(), static_cast<int>(GetParam().bytes.size()));
    EXPECT_EQ(list.values(), GetParam().expected);
}

// Packs words into the same little-endian byte layout that rawBytes produces.
std::string le(std::initializer_list<int32_t> ws) {
    std::string out;
    for (int32_t w : ws)
        for (int b = 0; b < 4; ++b) out += static_cast<char>((uint32_t(w) >> (8 * b)) & 0xFF);
    return out;
}

// readRaw trusts the count word only up to the complete words present. A count of 9 over three
// value words gives three values, and a torn last word is dropped. A negative or lowest count
// gives nothing, as does a blob shorter than the header. Spare capacity past the count is ignored.
INSTANTIATE_TEST_SUITE_P(
    Blobs, IntegerListRaw,
    testing::Values(RawCase{"full", le({5, 5, 7, 8, 9}), {7, 8, 9}},
                    RawCase{"with_room_to_spare", le({4, 10, 7, 8, 0, 0, 0, 0, 0, 0}), {7, 8}},
                    RawCase{"count_promises_too_much", le({9, 5, 7, 8, 9}), {7, 8, 9}},
                    RawCase{"torn_last_word", le({5, 5, 7, 8}) + "\x09\x00", {7, 8}},
                    RawCase{"negative_count", le({-3, 5, 7}), {}},
                    // minus the header it would overflow
                    RawCase{"lowest_count", le({INT32_MIN, 5, 7}), {}},
                    RawCase{"half_a_word", "\x05\x00", {}}, RawCase{"empty", "", {}}),
    test::byName);

}  // namespace
}  // namespace quib
