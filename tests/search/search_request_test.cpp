/*
 * Tests prepareSearchRequest, which turns the box text and options into a PreparedSearch. The
 * result is either a problem message, or a request with the box text to show. The request holds a
 * type filter read from leading type chars and up to three lower-cased terms split at " .. ". It
 * also holds an escaped LIKE pattern and a count of umlauts. The tests at the end cover the code
 * page text helpers: box normalising, lower-casing, replacing and the ranges used for
 * highlighting.
 */
#include "search/search_request.h"

#include <gtest/gtest.h>

#include "model/type_table.h"
#include "search/search_text.h"

namespace quib {
namespace {

class SearchRequestTest : public testing::Test {
protected:
    PreparedSearch prepare(const std::string& text, bool caseSensitive = false) {
        SearchOptions options;
        options.caseSensitive = caseSensitive;
        return prepareSearchRequest(text, options, types);
    }
    TxCharList types;
};

struct RefusedCase {
    const char* text;
    const char* problem;
};

TEST_F(SearchRequestTest, too_short_texts_and_terms_are_refused_with_their_message) {
    const RefusedCase cases[] = {
        {"", "[] is to short or empty"},
        {"a", "[a] is to short or empty"},
        {"ab .. c", "[c] is to short"},
        {"ab ..  .. cd", "[] is to short"},
        {"# x", "[x] is to short"},
        {"\xFCx", "By Umlaut(s) not enough significant characters (minimun = two)"},
        {"\xFC\xE4\x62", "By Umlaut(s) not enough significant characters (minimun = two)"},
    };
    for (const RefusedCase& c : cases) EXPECT_EQ(prepare(c.text).problem, c.problem) << c.text;
}

TEST_F(SearchRequestTest, a_typed_text_filters_by_its_type_and_searches_the_rest) {
    PreparedSearch p = prepare("# Plan .. Home");
    ASSERT_EQ(p.problem, "");
    // The filter is the type id the table gives to "# ". The terms after it are lower-cased.
    EXPECT_EQ(p.request.typeFilter, 83);
    EXPECT_EQ(p.request.terms, (std::vector<std::string>{"plan", "home"}));
    // typedFirstTerm keeps the first term as it was typed, before lower-casing.
    EXPECT_EQ(p.request.typedFirstTerm, "Plan");
    EXPECT_EQ(searchDescription(p.request), "TYPE = [# ]  AND  [plan]  AND  [home]");
}

TEST_F(SearchRequestTest, a_leading_blank_makes_the_search_untyped) {
    // A leading blank stops type chars from being read, so the whole rest is one term.
    PreparedSearch p = prepare(" # Plan");
    EXPECT_FALSE(p.request.typed);
    EXPECT_EQ(p.request.typeFilter, 0);
    EXPECT_EQ(p.request.terms, std::vector<std::string>{"# plan"});
    EXPECT_EQ(p.boxText, " # Plan");
}

struct RewriteCase {
    const char* text;
    const char* box;
    int type;
    const char* term;
};

TEST_F(SearchRequestTest, addresses_get_their_type_chars_in_the_box_too) {
    // A URL or mailto without type chars gets them added in the box. A file URL becomes a plain
    // path, with %20 decoded to a blank. A text already typed keeps its box unchanged.
    const RewriteCase cases[] = {
        {"http://x.org/a", "#http://x.org/a", 85, "x.org/a"},
        {"MAILTO:me@x.org", "#MAILTO:me@x.org", 84, "me@x.org"},
        {"file:///home/u/a%20b.txt", "# /home/u/a b.txt", 83, "/home/u/a b.txt"},
        {"\xB0. Note", "\xB0. Note", 5, "note"},
    };
    for (const RewriteCase& c : cases) {
        PreparedSearch p = prepare(c.text);
        EXPECT_EQ(p.boxText, c.box);
        EXPECT_EQ(p.request.boxText, c.box);
        EXPECT_EQ(p.request.typeFilter, c.type) << c.text;
        ASSERT_EQ(p.request.terms.size(), 1u) << c.text;
        EXPECT_EQ(p.request.terms[0], c.term);
    }
}

TEST_F(SearchRequestTest, a_master_key_search_is_exact_and_keeps_its_case) {
    // "++ " makes an exact search that keeps the case and uses no LIKE pattern.
    PreparedSearch p = prepare("++ Secret Key");
    EXPECT_TRUE(p.request.exact);
    EXPECT_EQ(p.request.typeFilter, 82);
    EXPECT_EQ(p.request.terms, std::vector<std::string>{"Secret Key"});
    EXPECT_EQ(p.request.pattern, "");
}

TEST_F(SearchRequestTest, type_chars_without_a_term_ask_for_every_item_of_the_type) {
    // Type chars alone, or followed only by empty terms, select every item of that type.
    for (const char* text : {"# ", "# .. ", "#  .. "}) {
        PreparedSearch p = prepare(text);
        EXPECT_EQ(p.problem, "") << text;
        EXPECT_TRUE(p.request.typeOnly) << text;
        EXPECT_EQ(p.request.typeFilter, 83);
        EXPECT_EQ(searchDescription(p.request), "TYPE = [# ]");
    }
    // The empty first term is dropped, so "abc" still makes a normal typed search.
    PreparedSearch moved = prepare("#  .. abc");
    EXPECT_FALSE(moved.request.typeOnly);
    EXPECT_EQ(moved.request.terms, std::vector<std::string>{"abc"});
}

TEST_F(SearchRequestTest, the_pattern_escapes_like_characters_and_opens_umlauts) {
    PreparedSearch p = prepare("50%_!x");
    // "!" is the escape character, so %, _ and ! itself each get a "!" in front.
    EXPECT_EQ(p.request.pattern, "50!%!_!!x");
    EXPECT_EQ(p.request.umlauts, 0);
    PreparedSearch u = prepare("\xDC\x62\x65r");  // "Über"
    EXPECT_EQ(u.request.terms[0], "\xFC\x62\x65r");
    // The term is lower-cased, and the umlaut becomes "_" in the pattern, so LIKE accepts any one
    // character there. umlauts counts one.
    EXPECT_EQ(u.request.pattern, "_ber");
    EXPECT_EQ(u.request.umlauts, 1);
    // With case sensitivity, the term keeps its capital letter.
    PreparedSearch kept = prepare("\xDC\x62\x65r", true);
    EXPECT_EQ(kept.request.terms[0], "\xDC\x62\x65r");
}

TEST_F(SearchRequestTest, at_most_three_terms_are_used) {
    PreparedSearch p = prepare("ab .. cd .. ef .. gh");
    // The fourth term is dropped, and the description lists three.
    EXPECT_EQ(p.request.terms, (std::vector<std::string>{"ab", "cd", "ef"}));
    EXPECT_EQ(searchDescription(p.request), "[ab]  AND  [cd]  AND  [ef]");
}

TEST(SearchText, the_box_turns_tabs_into_markers_and_drops_control_characters) {
    // A tab becomes " |> " and the control byte is dropped. Pasted UTF-8 is turned into code page
    // bytes.
    EXPECT_EQ(normaliseSearchBoxText("a\tb\x01"), "a |> b");
    EXPECT_EQ(normaliseSearchBoxText("M\xC3\xBCller"), "M\xFCller");  // pasted UTF-8
}

TEST(SearchText, code_page_lower_case_folds_accented_capitals) {
    // Accented capitals fold to their lower-case bytes, and a byte with no lower-case partner
    // stays as it is.
    EXPECT_EQ(lowerCp1252("\xC4\xD6\xDC\x8A\x9F\xD7 AbC"), "\xE4\xF6\xFC\x9A\xFF\xD7 abc");
}

TEST(SearchText, replacing_scans_left_to_right_without_overlaps) {
    EXPECT_EQ(replaceAllText("abab", "ab", "x"), "xx");
    // In "aaa" the match at 0 uses up two letters, so the last "a" stays and the result is "ba".
    EXPECT_EQ(replaceAllText("aaa", "aa", "b"), "ba");
    EXPECT_EQ(replaceAllText("cab", "ab", "x"), "cx");
}

TEST(SearchText, term_ranges_mark_each_occurrence_for_highlighting) {
    // Without case, "plan" is found at 0 and 11. With case, only the lower-case occurrence counts.
    std::vector<TextRange> r = termRanges("Plan B and plan c", "plan", false);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].start, 0u);
    EXPECT_EQ(r[1].start, 11u);
    EXPECT_EQ(termRanges("Plan B and plan c", "plan", true).size(), 1u);
}

}  // namespace
}  // namespace quib
