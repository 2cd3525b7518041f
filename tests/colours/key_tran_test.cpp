/*
 * Tests TKeyTran, which loads a file of key=name lines and looks them up in both directions. The
 * fixture writes the given bytes to colorNames.txt and loads it. Each test then calls giveItem,
 * change or close and reads the file back to see what was, or was not, written. Lines end in CR
 * LF, and a save writes them sorted by key.
 */
#include "colours/key_tran.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "support/test_ui.h"

namespace quib {
namespace {

// The three lines are out of key order, so any save that sorts shows up as a changed file.
const char* const kThreeNames = "$00FF0000=blue\r\n$000000FF=Red\r\n$0000FF00=green\r\n";

struct KeyTranTest : ::testing::Test {
    test::TempDir dir;
    test::TestUi ui;
    TKeyTran names{ui};
    std::string path = dir.file("colorNames.txt");
    // On failure the ASSERT ends only this helper; the calling test goes on.
    void load(const std::string& bytes) {
        test::writeFile(path, bytes);
        ASSERT_TRUE(names.load(path));
    }
};

TEST_F(KeyTranTest, a_missing_file_does_not_load_and_close_says_nothing_was_open) {
    EXPECT_FALSE(names.load(dir.file("none.txt")));
    EXPECT_FALSE(names.close(true));
}

// byKey true maps a key to its name and false a name to its key; case is ignored in the search,
// the stored spelling is returned, and an unknown item gives an empty string either way.
TEST_F(KeyTranTest, looks_up_both_ways_ignoring_case) {
    load(kThreeNames);
    struct Case {
        const char* item;
        bool byKey;
        const char* expected;
    } cases[] = {
        {"$000000ff", true, "Red"},    {"$00FF0000", true, "blue"}, {"RED", false, "$000000FF"},
        {"Green", false, "$0000FF00"}, {"$00123456", true, ""},     {"purple", false, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(names.giveItem(c.item, c.byKey), c.expected) << c.item;
    EXPECT_EQ(test::readFile(path), kThreeNames) << "a look-up writes nothing";
}

// With the third argument true, a missing key gets "def N", where N is one past the highest def
// number already present, matched ignoring case as "DEF 5" shows; the new line is saved at once,
// and a second call in other case finds it instead of making another.
TEST_F(KeyTranTest, creating_a_missing_name_takes_the_next_free_def_number_and_saves) {
    struct Case {
        std::string file;
        const char* expected;
    } cases[] = {
        {kThreeNames, "def 4"},
        {std::string(kThreeNames) + "$00010101=def 5\r\n", "def 6"},
        {std::string(kThreeNames) + "$00010101=DEF 5\r\n$00020202=def 6\r\n", "def 7"},
    };
    for (const auto& c : cases) {
        load(c.file);
        EXPECT_EQ(names.giveItem("$00ABCDEF", true, true), c.expected);
        EXPECT_NE(test::readFile(path).find(std::string("$00ABCDEF=") + c.expected + "\r\n"),
                  std::string::npos);
        EXPECT_EQ(names.giveItem("$00abcdef", true, true), c.expected) << "found, not made again";
        names.close(false);
    }
}

// An empty item returns an empty string and posts exactly one message to the UI.
TEST_F(KeyTranTest, an_empty_item_is_reported) {
    load(kThreeNames);
    EXPECT_EQ(names.giveItem("", true, true), "");
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"empty item in keyTran.giveItem"});
}

// Every case must return false: parts of only spaces count as empty, a value another key already
// holds is refused even in other case and without a message, and an unknown reference is named in
// the message; the file is unchanged afterwards.
TEST_F(KeyTranTest, change_refuses_empty_parts_used_values_and_unknown_references) {
    load(kThreeNames);
    struct Case {
        const char* reference;
        const char* value;
        const char* message;
    } cases[] = {
        {"  ", "sky", "empty set part in keyTran.change"},
        {"$00FF0000", " ", "empty set part in keyTran.change"},
        {"$00FF0000", "RED", ""},
        {"$00999999", "sky", "keyTran.change: referenz not found = $00999999"},
    };
    for (const auto& c : cases) {
        ui.clear();
        EXPECT_FALSE(names.change(c.reference, c.value)) << c.reference << " " << c.value;
        const auto messages = ui.messages();
        EXPECT_EQ(messages.empty() ? "" : messages.front(), c.message);
    }
    EXPECT_EQ(test::readFile(path), kThreeNames);
}

// Both parts are trimmed, the reference is found ignoring case but the line keeps the spelling
// given, and the whole file is rewritten sorted by key.
TEST_F(KeyTranTest, change_renames_the_line_and_writes_the_sorted_file) {
    load(kThreeNames);
    EXPECT_TRUE(names.change(" $00ff0000 ", " sky "));
    EXPECT_EQ(names.giveItem("sky", false), "$00ff0000");
    EXPECT_EQ(test::readFile(path), "$000000FF=Red\r\n$0000FF00=green\r\n$00ff0000=sky\r\n");
}

// After a saving close the entries are gone, so look-ups give an empty string, and a second close
// returns false because nothing is open.
TEST_F(KeyTranTest, close_with_save_writes_the_sorted_lines_and_forgets_the_file) {
    load(kThreeNames);
    EXPECT_TRUE(names.close(true));
    EXPECT_EQ(test::readFile(path), "$000000FF=Red\r\n$0000FF00=green\r\n$00FF0000=blue\r\n");
    EXPECT_EQ(names.giveItem("$000000FF", true), "");
    EXPECT_FALSE(names.close(true));
}

// Lines without '=', with an empty key or with an empty value are written back but cannot be
// looked up; only the first '=' splits a line, so a value may hold '=', and the 300-character
// value comes back cut to 255.
TEST_F(KeyTranTest, lines_a_user_broke_are_kept_but_not_indexed) {
    load("no equals here\r\n=orphan\r\n$00111111=\r\n$00222222=x=y\r\n" + std::string(300, 'k') +
         "=" + std::string(300, 'v') + "\r\n");
    EXPECT_EQ(names.giveItem("no equals here", true), "");
    EXPECT_EQ(names.giveItem("orphan", false), "");
    EXPECT_EQ(names.giveItem("$00111111", true), "");
    EXPECT_EQ(names.giveItem("$00222222", true), "x=y");
    EXPECT_EQ(names.giveItem(std::string(300, 'k'), true), std::string(255, 'v'));
    EXPECT_TRUE(names.close(true));
    EXPECT_NE(test::readFile(path).find("no equals here\r\n"), std::string::npos);
    EXPECT_NE(test::readFile(path).find("=orphan\r\n"), std::string::npos);
}

TEST_F(KeyTranTest, a_binary_file_loads_without_harm) {
    std::string bytes;
    // (i * 37) & 255 runs through every byte value, NUL, CR and LF among them, so the load meets
    // every kind of byte.
    for (int i = 0; i < 4096; ++i) bytes += static_cast<char>((i * 37) & 255);
    load(bytes);
    EXPECT_EQ(names.giveItem("$00ABCDEF", true), "");
    EXPECT_FALSE(names.giveItem("$00ABCDEF", true, true).empty());
}

}  // namespace
}  // namespace quib
