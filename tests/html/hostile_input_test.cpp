// Large and pathological inputs of the kind downloaded pages and mails bring: each must be
// handled in one pass and give a sensible result.
#include <gtest/gtest.h>

#include <string>

#include "html/text_conversions.h"

namespace quib {
namespace {

// Concatenates piece the given number of times; the tests use it to build inputs of 50,000 pieces.
std::string repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// Counts occurrences of piece. Each search resumes one character past the last hit, so overlapping
// occurrences count too.
size_t count(const std::string& text, const std::string& piece) {
    size_t n = 0;
    for (size_t pos = text.find(piece); pos != std::string::npos; pos = text.find(piece, pos + 1))
        ++n;
    return n;
}

// None of these pieces is ever closed by > or }, so none is a tag, a style block or a complete
// reference, and html2text must return the input unchanged.
TEST(HostileInput, unclosed_tags_and_blocks_stay_text) {
    for (const char* piece : {"<", "{", "<a href=\"http://example.org\"", "&#1234"}) {
        std::string text = repeat(piece, 50000);
        EXPECT_TRUE(html2text(text) == text) << piece;
    }
}

// Everything from < to > is dropped however long it is, and the text after the tag is kept.
TEST(HostileInput, an_endless_tag_keeps_the_text_after_it) {
    std::string text = "<" + std::string(100000, 'a');
    EXPECT_EQ(html2text(text + "> tail"), " tail");
}

// Exceeding the limit of ten open tags reports the open-tag error, and the HTML is returned as the
// unchanged input.
TEST(HostileInput, thousands_of_open_markers_stop_at_the_tag_limit) {
    std::string text = repeat("!b ", 50000);
    ItemHtml result = ixText2html(text, {}, false);
    EXPECT_EQ(result.problem.rfind("OPEN TAG ERROR: more then 10 tag open", 0), 0u);
    EXPECT_TRUE(result.html == text);
}

TEST(HostileInput, a_long_run_of_slashes_is_one_close_error) {
    std::string text = "!b x !" + std::string(100000, '/');
    EXPECT_EQ(ixText2html(text, {}, false).problem.rfind("CLOSE TAG ERROR", 0), 0u);
}

// Each of the 50,000 adjacent labels becomes italic, and the 49,999 joins between neighbours
// become nonbreaking spaces.
TEST(HostileInput, thousands_of_labels_each_get_italics) {
    ItemHtml result = ixText2html(repeat("a::", 50000), {}, true);
    EXPECT_EQ(count(result.html, "<i>a</i>"), 50000u);
    EXPECT_EQ(count(result.html, "&nbsp;"), 49999u);
}

// Each soft break joins its line to the next. The last =\n has no line after it and stays at the
// end.
TEST(HostileInput, a_long_chain_of_soft_breaks_becomes_one_line) {
    PaneText result = decodeQuotedPrintablePane({repeat("a=\n", 50000), 0, 0});
    EXPECT_TRUE(result.text == std::string(50000, 'a') + "=\n");
}

TEST(HostileInput, encoded_word_openers_without_words_stay) {
    std::string text = repeat("=?", 50000) + "=?iso-8859-1?Q?" + std::string(50000, '_');
    EXPECT_TRUE(decodeMimeWords(text, false) == text);
}

// The first combining mark merges with the a into one code-page byte, and each of the other 49,999
// stays as a decimal reference.
TEST(HostileInput, a_run_of_combining_marks_is_kept_as_references) {
    std::string expected = "\xE4" + repeat("&#776;", 49999);
    std::string text = "a";
    text += repeat("\xCC\x88", 50000);
    EXPECT_TRUE(repairChars(text) == expected);
}

// Numbers far too long for any integer type must come out as unknown in both decimal and hex.
TEST(HostileInput, a_reference_with_a_huge_number_is_unknown) {
    EXPECT_EQ(decodeEntity("&#" + std::string(10000, '9') + ";"), '\x81');
    EXPECT_EQ(decodeEntity("&#x" + std::string(10000, 'F') + ";"), '\x81');
}

}  // namespace
}  // namespace quib
