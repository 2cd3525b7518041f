/*
 * Tests ixText2html, which turns item markup into HTML and returns the HTML, a problem message and
 * the number of child links used. The markers !b, !l and !c, each followed by a blank, open bold
 * or big text or add a line break. !/ closes one tag, and each extra slash closes one more. In
 * label mode, a label ending in :: becomes italic. On an open-tag error the HTML is the input
 * itself, on a close-tag error it is the escaped input, and missing close tags keep the converted
 * text.
 */
#include <gtest/gtest.h>

#include <string>

#include "html/text_conversions.h"
#include "support/case_names.h"

namespace quib {
namespace {

// No children and not a link item, so digit markers have nothing to link to.
const ItemMarkupContext kNoChildren{};

struct Case {
    std::string text;
    bool labelMode;
    std::string html;
};

class ItemMarkup : public testing::TestWithParam<Case> {};

// Every table case must convert with an empty problem and no links used.
TEST_P(ItemMarkup, converts_without_problems) {
    ItemHtml result = ixText2html(GetParam().text, kNoChildren, GetParam().labelMode);
    EXPECT_EQ(result.html, GetParam().html);
    EXPECT_EQ(result.problem, "");
    EXPECT_EQ(result.linksUsed, 0);
}

// A marker counts only when it is a known letter followed by a blank, so !bx, !x, !0 and a !b at
// the very end stay text. Of two blanks, the first becomes a nonbreaking space.
const Case kTags[] = {Case{"!b bold !/ plain", false, "<b>bold</b> plain"},
                      Case{"!l big !/ x", false, "<big>big</big> x"},
                      Case{"a !c b", false, "a <br>b"},
                      Case{"!b !l x !// y", false, "<b><big>x</big></b> y"},
                      Case{"!b a !l b !/ c !/ d", false, "<b>a <big>b</big> c</b> d"},
                      Case{"!_x_! a < b", false, "<b>x</b> a &lt; b"},
                      Case{"a  !b x !/", false, "a&nbsp; <b>x</b>"},
                      Case{"!0 x", false, "!0 x"},
                      Case{"a!bx", false, "a!bx"},
                      Case{"!x y", false, "!x y"},
                      Case{"end!", false, "end!"},
                      Case{"!b", false, "!b"},
                      Case{"", false, ""}};

INSTANTIATE_TEST_SUITE_P(Tags, ItemMarkup, testing::ValuesIn(kTags),
                         test::uniqueNames(kTags, &Case::text));

// :: gives an italic label and ::: adds underlining. The label starts after the last "; ", "(" or
// &, or at the start of the text. Adjacent labels are joined by a nonbreaking space, and an empty
// label stays text.
const Case kLabels[] = {Case{"Name:: value", true, "<i>Name</i> value"},
                        Case{"Name::: value", true, "<i><u>Name</u></i> value"},
                        Case{"Name:: value", false, "Name:: value"},
                        Case{"x; Name:: v", true, "x; <i>Name</i> v"},
                        Case{"a (long name:: v", true, "a (<i>long name</i> v"},
                        Case{"A::B:: c", true, "<i>A</i>&nbsp;<i>B</i> c"},
                        Case{"A:: B:: c", true, "<i>A</i> <i>B</i> c"},
                        Case{"::x", true, "::x"},
                        Case{"x; :: y", true, "x; :: y"},
                        Case{"!b Name:: v !/", true, "<b><i>Name</i> v</b>"},
                        Case{"a&b:: c", true, "a&amp;<i>b</i> c"}};

INSTANTIATE_TEST_SUITE_P(Labels, ItemMarkup, testing::ValuesIn(kLabels),
                         test::uniqueNames(kLabels, &Case::text));

// !/ right after a letter is no close marker, so bold stays open and one close tag is reported
// missing.
TEST(ItemMarkup, a_close_marker_without_blank_stays_text_and_one_tag_is_missing) {
    ItemHtml result = ixText2html("!b bold!/ plain", kNoChildren, false);
    EXPECT_EQ(result.html, "<b>bold!/ plain");
    EXPECT_EQ(result.problem, "Missing 1 close tag(s) in =>\r\r!b bold!/ plain");
}

// Eleven open tags exceed the limit of ten.
TEST(ItemMarkup, eleven_nested_tags_report_the_open_tag_error) {
    std::string text;
    for (int i = 0; i < 11; ++i) text += "!b ";
    text += "x";
    ItemHtml result = ixText2html(text, kNoChildren, false);
    EXPECT_EQ(result.problem,
              "OPEN TAG ERROR: more then 10 tag open in ixText2html in =>\r\r" + text);
    EXPECT_EQ(result.html, text);
}

// Ten opens are closed by one marker with ten slashes.
TEST(ItemMarkup, ten_nested_tags_are_allowed) {
    std::string text, html;
    for (int i = 0; i < 10; ++i) {
        text += "!l ";
        html += "<big>";
    }
    text += "x !//////////";
    html += "x";
    for (int i = 0; i < 10; ++i) html += "</big>";
    ItemHtml result = ixText2html(text, kNoChildren, false);
    EXPECT_EQ(result.problem, "");
    EXPECT_EQ(result.html, html);
}

// !// closes two tags where only one is open.
TEST(ItemMarkup, closing_more_tags_than_open_reports_the_close_tag_error) {
    ItemHtml result = ixText2html("!b a !// <x>", kNoChildren, false);
    EXPECT_EQ(result.problem,
              "CLOSE TAG ERROR: to many tag close in ixText2html in =>\r\r!b a !// <x>");
    EXPECT_EQ(result.html, "!b a !// &lt;x&gt;");
}

// Context of an item that is not a link item, with the given children.
ItemMarkupContext childrenOf(std::initializer_list<ItemChild> children) {
    return ItemMarkupContext{false, children};
}

TEST(ItemMarkup, a_digit_marker_links_to_the_web_address_child) {
    ItemMarkupContext item = childrenOf({{kTxInternet, "example.org/a"}, {kTxInternet, "b.org"}});
    ItemHtml result = ixText2html("!1 Example !/ and !2 B !/", item, false);
    EXPECT_EQ(result.html,
              "<a href=\"http://example.org/a\"><b>Example</b></a> and "
              "<a href=\"http://b.org\"><b>B</b></a>");
    EXPECT_EQ(result.linksUsed, 2);
    EXPECT_EQ(result.problem, "");
}

// A negative type, a linked web-address child, is accepted like the positive one.
TEST(ItemMarkup, a_linked_web_address_child_counts_too) {
    ItemHtml result = ixText2html("!1 x !/", childrenOf({{-kTxInternet, "a.org"}}), false);
    EXPECT_EQ(result.html, "<a href=\"http://a.org\"><b>x</b></a>");
    EXPECT_EQ(result.linksUsed, 1);
}

// Quotes and angle brackets in the address are percent-encoded, so it cannot close the href.
TEST(ItemMarkup, a_child_address_cannot_leave_its_attribute) {
    ItemHtml result =
        ixText2html("!1 x !/", childrenOf({{kTxInternet, "a.org\"><script>"}}), false);
    EXPECT_EQ(result.html, "<a href=\"http://a.org%22%3E%3Cscript%3E\"><b>x</b></a>");
}

// A digit larger than the number of children is an open-tag error that names the digit.
TEST(ItemMarkup, a_link_marker_past_the_children_reports_the_child_number) {
    std::string text = "!2 x !/";
    ItemHtml result = ixText2html(text, childrenOf({{kTxInternet, "a.org"}}), false);
    EXPECT_EQ(result.problem,
              "OPEN TAG ERROR: illegal child No = 2 for txInterNet in =>\r\r" + text);
    EXPECT_EQ(result.html, text);
    EXPECT_EQ(result.linksUsed, 0);
}

// A child of type 5 is not a web address, so linking to it is an open-tag error.
TEST(ItemMarkup, a_link_marker_on_a_note_child_reports_it) {
    std::string text = "!1 x !/";
    ItemHtml result = ixText2html(text, childrenOf({{5, "a note"}}), false);
    EXPECT_EQ(result.problem,
              "OPEN TAG ERROR: child No = 1 for txInterNet is not txInterNet in =>\r\r" + text);
}

// In a link item a digit marker just gives bold, needing no children.
TEST(ItemMarkup, a_link_item_shows_link_markers_as_bold) {
    ItemMarkupContext item{true, {}};
    ItemHtml result = ixText2html("!3 x !/", item, false);
    EXPECT_EQ(result.html, "<b>x</b>");
    EXPECT_EQ(result.linksUsed, 0);
    EXPECT_EQ(result.problem, "");
}

// Both unclosed tags are counted as missing, and their opening HTML is kept.
TEST(ItemMarkup, unclosed_tags_keep_the_converted_text) {
    ItemHtml result = ixText2html("!b !l x", kNoChildren, false);
    EXPECT_EQ(result.html, "<b><big>x");
    EXPECT_EQ(result.problem, "Missing 2 close tag(s) in =>\r\r!b !l x");
}

}  // namespace
}  // namespace quib
