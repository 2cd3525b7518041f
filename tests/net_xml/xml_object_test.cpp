/*
 * Tests TxmlObjectMaster, a tree of XML elements with one selected element. add8select adds a
 * child under the selection and selects it, so a test needs selectUp to climb back before adding a
 * sibling. The tests move the selection up, down, across siblings and by name, read the selected
 * element's content and tags, and clear the tree. Later tests parse small RSS items with
 * xmlParseText and check cleanTagContent, then call extractLink and removeCdata directly. Errors
 * go to the TestUi, whose messages the tests compare.
 */
#include "net/xml/xml_object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/xml/xml_parse.h"
#include "net_xml/xml_test_support.h"
#include "support/case_names.h"
#include "support/test_ui.h"

namespace quib::test {
namespace {

// Each test gets its own TestUi and a master bound to it; ui is declared first because members are
// built in declaration order and master takes it in its constructor.
class XmlObjectMaster : public testing::Test {
protected:
    TestUi ui;
    TxmlObjectMaster master{ui};
};

// With no tree, each read fails in its own way: content and attributes return a fail text,
// getTagContent returns its error text as the value, tagHasContent returns false and reports to
// the UI instead, the moves return false and date gives an empty string.
TEST_F(XmlObjectMaster, reads_on_an_empty_selection_fail_with_their_texts) {
    EXPECT_EQ(master.content(), "FAIL: Empty Selected");
    EXPECT_EQ(master.attributes(), "FAIL: Empty Selected");
    EXPECT_EQ(master.getTagContent("title"), "ERROR: getTagContent: xmlObjects = NIL");
    EXPECT_FALSE(master.tagHasContent("title"));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"ERROR: tagHasContent: xmlObjects = NIL"});
    EXPECT_FALSE(master.selectUp());
    EXPECT_FALSE(master.selectChild("a"));
    EXPECT_FALSE(master.selectNextSibling());
    EXPECT_EQ(master.date(true), "");
}

// The selectUp after the first item returns to channel, so that title becomes the item's sibling;
// no selectUp comes before the second title, so it becomes a child of the second item, one level
// deeper in the dump.
TEST_F(XmlObjectMaster, add8select_builds_below_current_and_selections_move_through_it) {
    master.add8select("xml", "");
    master.add8select("channel", "");
    master.add8select("item", "one");
    master.selectUp();
    master.add8select("title", "T");
    master.selectUp();
    master.add8select("item", "two");
    master.add8select("title", "inner");
    EXPECT_EQ(dumpTree(master),
              "xml\n\tchannel\n\t\titem =one\n\t\ttitle =T\n\t\titem =two\n\t\t\ttitle =inner\n");

    ASSERT_TRUE(master.selectFirst("item"));
    EXPECT_EQ(master.content(), "one");
    ASSERT_TRUE(master.selectNextSibling());  // skips the title between the items
    EXPECT_EQ(master.content(), "two");
    // A failed move leaves the selection where it was, as the content check after it shows.
    EXPECT_FALSE(master.selectNextSibling());
    EXPECT_EQ(master.content(), "two");
    ASSERT_TRUE(master.selectChild("title"));
    EXPECT_EQ(master.content(), "inner");
    EXPECT_FALSE(master.selectChild("title"));
    ASSERT_TRUE(master.selectUp());
    ASSERT_TRUE(master.selectUp());
    EXPECT_EQ(master.current()->name(), "channel");
    master.setContent("changed");
    EXPECT_EQ(master.content(), "changed");
    ASSERT_TRUE(master.selectUp());
    EXPECT_FALSE(master.selectUp());  // the root has no parent: current stays
    EXPECT_EQ(master.current(), master.root());
    EXPECT_TRUE(ui.messages().empty());
}

// The deep target is added first, three levels down, and the shallow one afterwards as a child of
// the root; selectFirst still returns the shallow one, and it also matches the root itself by
// name.
TEST_F(XmlObjectMaster, select_first_checks_a_nodes_children_before_descending) {
    // xml - a - x - target(deep); xml - target(shallow), after a.
    master.add8select("xml", "");
    master.add8select("a", "");
    master.add8select("x", "");
    master.add8select("target", "deep");
    master.selectUp();
    master.selectUp();
    master.selectUp();
    master.add8select("target", "shallow");
    ASSERT_TRUE(master.selectFirst("target"));
    EXPECT_EQ(master.content(), "shallow");
    ASSERT_TRUE(master.selectFirst("xml"));
    EXPECT_EQ(master.current(), master.root());

    ASSERT_TRUE(master.selectFirst("x"));
    // selectFirstQuiet fails without a message, selectFirst reports the name it missed, and
    // neither moves the selection away from x.
    EXPECT_FALSE(master.selectFirstQuiet("missing"));
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_FALSE(master.selectFirst("missing"));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"xmlOM: not found: missing"});
    EXPECT_EQ(master.current()->name(), "x");
}

// Besides the tree and selection, clear resets the feed facts: the atom flag to false and the
// address to its no-link text.
TEST_F(XmlObjectMaster, clear_frees_the_tree_and_the_feed_facts) {
    master.add8select("xml", "");
    master.setAtom(true);
    master.setFeedAddress("a.example/");
    master.clear();
    EXPECT_EQ(master.root(), nullptr);
    EXPECT_EQ(master.current(), nullptr);
    EXPECT_FALSE(master.atom());
    EXPECT_EQ(master.feedAddress(), "no link");
}

// Only a link loses its CDATA wrapper when content is stored. getTagContent reads a named child of
// the selected item; a missing child gives an empty string, not the error text seen with no tree.
TEST_F(XmlObjectMaster, a_link_loses_its_cdata_wrapper_other_elements_keep_it) {
    master.add8select("item", "");
    master.add8select("link", "<![CDATA[http://a.example/x]]>");
    EXPECT_EQ(master.content(), "http://a.example/x");
    master.selectUp();
    master.add8select("title", "<![CDATA[a < b]]>");
    EXPECT_EQ(master.content(), "<![CDATA[a < b]]>");
    master.selectUp();
    EXPECT_EQ(master.getTagContent("link"), "http://a.example/x");
    EXPECT_EQ(master.getTagContent("title"), "<![CDATA[a < b]]>");
    EXPECT_EQ(master.getTagContent("none"), "");
}

// The first description is empty but the second has text, so the answer is true; summary exists
// only empty and content not at all, both false without a message.
TEST_F(XmlObjectMaster, tag_has_content_needs_a_child_with_text) {
    master.add8select("item", "");
    master.add8select("description", "");
    master.selectUp();
    master.add8select("description", "text");
    master.selectUp();
    master.add8select("summary", "");
    master.selectUp();
    EXPECT_TRUE(master.tagHasContent("description"));
    EXPECT_FALSE(master.tagHasContent("summary"));
    EXPECT_FALSE(master.tagHasContent("content"));
    EXPECT_TRUE(ui.messages().empty());
}

// One cleanTagContent case: the test name, the XML put inside the item, the field to read and the
// expected result.
struct CleanCase {
    std::string name;
    std::string children;  // inside <item>
    std::string field;
    std::string clean;
};

class XmlCleanContent : public testing::TestWithParam<CleanCase> {};

// Each case is a small UTF-8 RSS item parsed for real.
TEST_P(XmlCleanContent, makes_a_plain_field) {
    const CleanCase& c = GetParam();
    TestUi ui;
    TxmlObjectMaster master(ui);
    const std::string text =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><rss><channel><link>x"
        "</link><item>" +
        c.children + "</item></channel></rss>";
    // A positive result means the text was accepted as a feed; the item is then searched for in
    // the tree it built.
    ASSERT_GT(xmlParseText(ui, text, "feed.xml", 0, nullptr, &master), 0);
    ASSERT_TRUE(master.selectFirst("item"));
    EXPECT_EQ(master.cleanTagContent(c.field), c.clean);
}

// Entities are decoded twice and bold tags become marker pairs; a CDATA wrapper goes and its
// contents are cleaned like text, a lone bracket kept; a secure scheme at the start becomes plain
// http; a link falls back to its href, then to the guid; the guid field itself gives its
// attributes; blanks around a CDATA link go; a missing field is empty.
INSTANTIATE_TEST_SUITE_P(
    Fields, XmlCleanContent,
    testing::Values(
        CleanCase{"entities_twice", "<title>Tom &amp;amp; Jerry &lt;b&gt;live&lt;/b&gt;</title>",
                  "title", "Tom & Jerry !_live_!"},
        CleanCase{"utf8_decoded", "<title>M\xC3\xBCller \xE2\x80\x93 caf\xC3\xA9</title>", "title",
                  "M\xFCller - caf\xE9"},
        CleanCase{"cdata_removed", "<title><![CDATA[Fish &amp; <b>chips</b>]]></title>", "title",
                  "Fish & !_chips_!"},
        CleanCase{"cdata_with_a_lone_bracket", "<title><![CDATA[flour < water]]></title>", "title",
                  "flour < water"},
        CleanCase{"missing_field_is_empty", "<title>t</title>", "category", ""},
        CleanCase{"link_secure_made_plain", "<link>https://a.example/https://x</link>", "link",
                  "http://a.example/https://x"},
        CleanCase{"link_from_href",
                  "<link rel=\"alternate\" href=\"https://a.example/p?a=1&amp;b=2\"/>", "link",
                  "http://a.example/p?a=1&b=2"},
        CleanCase{"guid_only", "<guid isPermaLink=\"true\">https://a.example/g/1</guid>", "link",
                  "http://a.example/g/1"},
        CleanCase{"guid_from_attributes", "<guid href=\"https://a.example/g\"/>", "guid",
                  "href=\"http://a.example/g\""},
        CleanCase{"link_cdata", "<link> <![CDATA[https://a.example/c]]> </link>", "link",
                  "http://a.example/c"},
        CleanCase{"neither_link_nor_guid", "<title>t</title>", "link", ""}),
    test::byName);

// Declared ISO-8859-1, the title comes back byte for byte, even the pair that would form one UTF-8
// character.
TEST(XmlCleanContentCodePage, a_file_not_in_utf8_keeps_its_bytes) {
    TestUi ui;
    TxmlObjectMaster master(ui);
    const std::string text =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><rss><channel><link>x</link>"
        "<item><title>M\xFCller \xC3\xA4</title></item></channel></rss>";
    ASSERT_GT(xmlParseText(ui, text, "feed.xml", 0, nullptr, &master), 0);
    ASSERT_TRUE(master.selectFirst("item"));
    EXPECT_EQ(master.cleanTagContent("title"), "M\xFCller \xC3\xA4");
}

// With a quoted href the value up to its closing quote is returned; plain text, an unquoted href,
// quotes without href and the empty string come back unchanged.
TEST(XmlLinks, extraction_takes_the_address_up_to_the_quote) {
    struct Case {
        const char* text;
        const char* link;
    } cases[] = {
        {"rel=\"alternate\" href=\"http://a.example/x\" type=\"text/html\"", "http://a.example/x"},
        {"http://a.example/plain", "http://a.example/plain"},
        {"href=http://a.example/unquoted", "href=http://a.example/unquoted"},
        {"no address \"here\"", "no address \"here\""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(extractLink(c.text), c.link) << c.text;
}

// Only the text inside the section is kept: an unended section runs to the end, an opener cut
// short gives an empty string, text without the marker is returned as it is.
TEST(XmlLinks, cdata_removal_takes_the_section_only) {
    EXPECT_EQ(removeCdata("<![CDATA[inner]]> tail"), "inner");
    EXPECT_EQ(removeCdata("<![CDATA[unended"), "unended");
    EXPECT_EQ(removeCdata("<![CDATA"), "");
    EXPECT_EQ(removeCdata("plain"), "plain");
}

}  // namespace
}  // namespace quib::test
