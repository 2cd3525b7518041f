// Cleaning pasted lines and recognising addresses, without a store.
#include "editing/paste/paste_lines.h"

#include <gtest/gtest.h>

#include "editing/paste/address_recognition.h"
#include "model/type_table.h"
#include "support/temp_dir.h"

namespace quib::test {
namespace {

const DateTime kNow{2026, 12, 11, 9, 30, 0};

// The cases cover these repairs: outer spaces are trimmed, and each "\r" or "\n" becomes one
// single byte. A tab becomes " |> ", NUL bytes are removed and UTF-8 comes out as one byte per
// character. A 300-byte line is cut to 250. In the last case the 256-byte input is first cut to
// 254 "y" plus one tab, and the result is still only the 250 "y".
TEST(CleanPasteText, repairs_what_would_break_an_item_text) {
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {"  padded  ", "padded"},
        {"in\rner\nbreak",
         "in\x81ner\x81"
         "break"},
        {"a\tb", "a |> b"},
        {std::string("nul\0byte", 8), "nulbyte"},
        {"caf\xC3\xA9", "caf\xE9"},
        {std::string(300, 'x'), std::string(250, 'x')},
        // Cut to 255 first: the tabs near the end of a long line never grow it past the limit.
        {std::string(254, 'y') + "\t\t", std::string(250, 'y')},
    };
    // Streaming the input into the failure message shows which case broke.
    for (const Case& c : cases) EXPECT_EQ(cleanPasteText(c.in), c.out) << c.in;
}

// Of the seven inputs, four lines remain: "ok", the empty line, ". yes" and the blank line trimmed
// to empty. "x", ". y" and "#" are dropped. The total counts every input and dropped counts the
// removed ones. No tabs appear, so no tree is reported.
TEST(CleanPasteLines, drops_lines_too_short_to_mean_anything) {
    TxCharList types;
    CleanedLines cleaned = cleanPasteLines({"ok", "x", "", ". y", ". yes", "#", "  "}, types, kNow);
    ASSERT_EQ(cleaned.lines.size(), 4u);
    EXPECT_EQ(cleaned.lines[1].text, "");
    EXPECT_EQ(cleaned.lines[2].text, ". yes");
    EXPECT_EQ(cleaned.lines[3].text, "");
    EXPECT_EQ(cleaned.total, 7);
    EXPECT_EQ(cleaned.dropped, 3);
    EXPECT_FALSE(cleaned.tree);
}

// The first line's two tabs are removed without giving it depth, so it becomes depth 0. "\tchild"
// lands at depth 1 and the untabbed "sibling" at depth 0.
TEST(CleanPasteLines, tabs_after_the_first_line_make_a_tree_and_the_first_line_loses_its_own) {
    TxCharList types;
    CleanedLines cleaned = cleanPasteLines({"\t\ttop", "\tchild", "sibling"}, types, kNow);
    EXPECT_TRUE(cleaned.tree);
    EXPECT_EQ(cleaned.lines[0].depth, 0);
    EXPECT_EQ(cleaned.lines[0].text, "top");
    EXPECT_EQ(cleaned.lines[1].depth, 1);
    EXPECT_EQ(cleaned.lines[2].depth, 0);
    // A dropped first line makes the next one the top.
    CleanedLines shifted = cleanPasteLines({"x", "\t\tnext", "\tchild"}, types, kNow);
    EXPECT_EQ(shifted.lines[0].depth, 0);
    EXPECT_TRUE(shifted.tree);
}

// Only a paste of exactly one sample line gets the dated prefix built from kNow. With a second
// line the sample text stays as typed.
TEST(CleanPasteLines, a_single_colour_sample_line_becomes_a_dated_sample_item) {
    TxCharList types;
    CleanedLines single = cleanPasteLines({"cl-w765_000--255-255-255"}, types, kNow);
    EXPECT_EQ(single.lines[0].text, "-:.26.1211 - colorSamp: - cl-w765_000--255-255-255");
    CleanedLines two = cleanPasteLines({"cl-w765_000--255-255-255", "more"}, types, kNow);
    EXPECT_EQ(two.lines[0].text, "cl-w765_000--255-255-255");
}

// A sample needs a double dash before three three-digit fields, and every field must be digits. It
// may follow other words.
TEST(ColourSample, is_found_by_its_fields) {
    EXPECT_TRUE(isColourSample("cl-w765_000--255-255-255"));
    EXPECT_TRUE(isColourSample("name cl-rgb123_040--041-041-041"));
    EXPECT_FALSE(isColourSample("cl-w765_000--255-255-25"));
    EXPECT_FALSE(isColourSample("cl-w765_000--25x-255-255"));
    EXPECT_FALSE(isColourSample("cl-w765_000-255-255-255"));
    EXPECT_FALSE(isColourSample("no sample"));
}

TEST(RecognizeAddress, turns_addresses_into_typed_texts) {
    // A real file and folder must exist on disk for the path cases.
    TempDir dir;
    writeFile(dir.file("real.txt"), "r");
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {"www.example.org", "#http://www.example.org"},
        {"http://example.org/a?b", "#http://example.org/a?b"},
        {"https://example.org/s", "#http://example.org/s"},
        {"MAILTO:ann%40example.org", "#MAILTO:ann@example.org"},
        {"file:///home/ann/a%20b.txt", "# /home/ann/a b.txt"},
        {"file://localhost/home/ann/c.txt", "# /home/ann/c.txt"},
        {"C:\\docs\\plan.txt", "# C:\\docs\\plan.txt"},
        {dir.file("real.txt"), "# " + dir.file("real.txt")},
        {dir.path(), "# " + dir.path()},
        {"/no/such/thing", "/no/such/thing"},
        {"HTTP://shouting.org", "HTTP://shouting.org"},
        {"plain words", "plain words"},
    };
    for (const Case& c : cases) EXPECT_EQ(recognizeAddress(c.in), c.out) << c.in;
}

// Brackets go only when the inner text is a web address, and a missing closing bracket is
// tolerated.
TEST(RecognizeAddress, strips_brackets_only_around_web_addresses) {
    EXPECT_EQ(stripLinkBrackets("[http://example.org]"), "http://example.org");
    EXPECT_EQ(stripLinkBrackets("[https://example.org"), "https://example.org");
    EXPECT_EQ(stripLinkBrackets("[note]"), "[note]");
}

}  // namespace
}  // namespace quib::test
