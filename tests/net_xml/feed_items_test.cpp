/*
 * Parses feeds into a TxmlObjectMaster and checks three things: the flat item list, feed-wide
 * facts and the rendered text of one item. Fixtures go through parse(), which dates a temp copy so
 * that undated items read ".26.1211:0000 [file]"; inline texts go through xmlParseText with the
 * same file date. itemList yields six strings per item, and the parameterised cases keep only the
 * date, title and link of each group. itemText looks an item up by its date, title and link, and
 * fills lines with a header, the item's fields and its description and content. Messages the
 * master raises collect in the TestUi, and most tests expect none.
 */
#include <gtest/gtest.h>
#include <utime.h>

#include <string>
#include <vector>

#include "net/xml/feed_dates.h"
#include "net/xml/xml_object.h"
#include "net/xml/xml_parse.h"
#include "net_xml/xml_test_support.h"
#include "support/case_names.h"
#include "support/temp_dir.h"
#include "support/test_ui.h"

namespace quib::test {
namespace {

using Lines = std::vector<std::string>;

// The 53-character rule that itemText puts under the channel title and link.
const std::string kUnderline(53, '_');

// Same setup as the command-line test, but in process: the zone, the temp folder, and a master
// that reports to ui.
class FeedItems : public testing::Test {
protected:
    // Parses a copy of the fixture whose modification time is 11 Dec 2026 00:00 UTC.
    int parse(const std::string& fixture) {
        const std::string copy = dir.file(fixture);
        writeFile(copy, readFile(feedFixture(fixture)));
        struct utimbuf times {
            kFileDate, kFileDate
        };
        // EXPECT, not ASSERT, so parsing still runs if dating fails; only the [file] dates would
        // then differ.
        EXPECT_EQ(::utime(copy.c_str(), &times), 0);
        // Returns xmlParse's count; callers require it to be above 0.
        return xmlParse(ui, copy, nullptr, &master);
    }
    // Lists a fixture's items as one flat vector. A failed parse is reported, but the list is
    // still taken, so the test output shows both.
    Lines items(const std::string& fixture) {
        EXPECT_GT(parse(fixture), 0) << fixture;
        Lines lines;
        master.itemList(lines);
        return lines;
    }

    // Same moment as the copy's modification time. It is also handed to xmlParseText as the file
    // date.
    static constexpr std::time_t kFileDate = 1796947200;
    LocalZone zone{"UTC"};
    TempDir dir;
    TestUi ui;
    TxmlObjectMaster master{ui};
};

// Two items give twelve strings in order: date, a second field, title, link, author, and a sixth
// field that is "+" or empty. The feed address drops the scheme from the channel link, and the
// channel's own date carries the " [xml]" tag.
TEST_F(FeedItems, an_rss_feed_lists_six_fields_per_item) {
    EXPECT_EQ(
        items("rss2.xml"),
        (Lines{".26.1211:1330", "Vegetables", "Tomatoes & beans",
               "http://garden.example.org/2026/12/tomatoes", "Anna M\xFCller", "+", ".26.1210:1845",
               "", "Frost - what now?", "http://garden.example.org/2026/12/frost",
               "anna@garden.example.org (Anna)", ""}));
    EXPECT_FALSE(master.atom());
    EXPECT_TRUE(master.utf8());
    EXPECT_EQ(master.feedAddress(), "garden.example.org/");
    EXPECT_EQ(master.feedDateText(), ".26.1212:0815 [xml]");
    EXPECT_TRUE(ui.messages().empty());
}

// Entries list the same six fields. The first two entries share a date, and only their titles and
// links tell them apart.
TEST_F(FeedItems, an_atom_feed_lists_its_entries) {
    EXPECT_EQ(
        items("atom.xml"),
        (Lines{".15.0907:1020", "", "High water at the lock",
               "http://river.example.net/2015/09/high-water", "Ben Ferry", "+", ".15.0907:1020", "",
               "Boats & barges", "http://river.example.net/2015/09/boats", "", "+", ".15.0908:2305",
               "", "Night shift", "http://river.example.net/2015/09/night", "", ""}));
    EXPECT_TRUE(master.atom());
    EXPECT_EQ(master.feedAddress(), "river.example.net/atom.xml");
    EXPECT_TRUE(ui.messages().empty());
}

// utf8() is false for this Latin-1 feed, and content() returns text as stored. The channel
// description keeps its single-byte character, and the item description keeps its CDATA markers
// and its raw '<' and '&'. The listed title shows the CDATA text unwrapped.
TEST_F(FeedItems, cdata_fields_keep_their_brackets_in_a_latin1_feed) {
    EXPECT_EQ(items("cdata.xml"), (Lines{".26.1130:1200", "", "Bread: flour < water?",
                                         "http://kitchen.example.com/bread", "", "+"}));
    EXPECT_FALSE(master.utf8());
    EXPECT_EQ(master.feedAddress(), "kitchen.example.com/");
    EXPECT_EQ(master.feedDateText(), ".26.1201:0800 [xml]");
    // selectFirst searches the document in order, so it finds the channel's description before the
    // item's.
    ASSERT_TRUE(master.selectFirst("description"));
    EXPECT_EQ(master.content(),
              "Recipes from our K\xFC"
              "che");
    ASSERT_TRUE(master.selectFirst("item"));
    // selectChild then reaches the description inside the selected item.
    ASSERT_TRUE(master.selectChild("description"));
    EXPECT_EQ(master.content(),
              "<![CDATA[<p>Use 500 g flour & 350 g water; if 1 < 2 then knead.</p>]]>");
}

// With no link, each item's guid serves as its link. With no date anywhere, both items take the
// file date.
TEST_F(FeedItems, guid_only_items_link_to_their_guid_and_undated_ones_to_the_file_date) {
    EXPECT_EQ(items("guid_only.xml"),
              (Lines{".26.1211:0000 [file]", "", "Platform 2 closed",
                     "http://alerts.example.org/a/1042", "", "+", ".26.1211:0000 [file]", "",
                     "Lifts working again", "http://alerts.example.org/a/1043", "", ""}));
}

// The first item has no date and takes the channel's date, tagged " [xml]"; the second has only
// dc:date.
TEST_F(FeedItems, undated_items_take_the_channel_date_and_dc_date_stands_in) {
    EXPECT_EQ(items("channel_date.xml"),
              (Lines{".26.1207:2000 [xml]", "", "Meeting moved",
                     "http://club.example.org/bulletin/41", "", "", ".26.1202:1645", "",
                     "Annual report", "http://club.example.org/bulletin/40", "", ""}));
}

// An unclosed last item is still listed, with the file date and an empty link, and the break
// raises no message.
TEST_F(FeedItems, a_broken_feed_is_read_as_far_as_it_goes) {
    EXPECT_EQ(items("broken.xml"),
              (Lines{".26.1205:1000", "", "Caf\xE9 chairs", "http://flea.example.com/chairs", "",
                     "+", ".26.1206:1130", "", "Lamp", "http://flea.example.com/lamp", "", "",
                     ".26.1211:0000 [file]", "", "Table, unclosed", "", "", ""}));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(FeedItems, a_feed_without_items_lists_nothing_and_says_so) {
    const std::string rss =
        "<?xml version=\"1.0\"?><rss><channel><link>http://a.example/</link></channel></rss>";
    // File date 0: these texts hold no item to date.
    ASSERT_EQ(xmlParseText(ui, rss, "feed.xml", 0, nullptr, &master), 4);
    // Without items the vector keeps its old content, and the message names the missing tag: item
    // for RSS, entry for Atom.
    Lines lines{"kept"};
    master.itemList(lines);
    EXPECT_EQ(lines, Lines{"kept"});
    EXPECT_EQ(ui.messages(), Lines{"OM.itemList: tag not found = item"});

    // Cleared so the Atom message is checked on its own.
    ui.clear();
    const std::string atom =
        "<?xml version=\"1.0\"?><feed xmlns=\"http://www.w3.org/2005/Atom\">"
        "<link rel=\"self\" href=\"http://a.example/feed\"/></feed>";
    ASSERT_EQ(xmlParseText(ui, atom, "feed.xml", 0, nullptr, &master), 3);
    master.itemList(lines);
    EXPECT_EQ(ui.messages(), Lines{"OM.itemList: tag not found = entry"});
}

// --- Feeds as people have them -----------------------------------------------------------------

struct ItemCase {
    // Also serves as the test name, through byName.
    std::string name;
    std::string feed;             // the whole file
    std::string address;          // where it was downloaded from; empty: read from disk
    std::vector<Lines> expected;  // per item: date, title, link
};

class FeedItemCases : public FeedItems, public testing::WithParamInterface<ItemCase> {};

// setDocumentAddress is called after parsing and before itemList, so relative links are resolved
// at listing time. An empty address leaves them to xml:base and the channel link.
TEST_P(FeedItemCases, list_each_item_with_its_date_title_and_address) {
    const ItemCase& c = GetParam();
    ASSERT_GT(xmlParseText(ui, c.feed, "feed.xml", kFileDate, nullptr, &master), 0);
    master.setDocumentAddress(c.address);
    Lines lines;
    master.itemList(lines);
    std::vector<Lines> items;
    // Each item is six strings; fields 0, 2 and 3 are its date, title and link. A trailing partial
    // group is dropped.
    for (size_t i = 0; i + 6 <= lines.size(); i += 6)
        items.push_back({lines[i], lines[i + 2], lines[i + 3]});
    EXPECT_EQ(items, c.expected);
    // Even the malformed feeds below are read without any message.
    EXPECT_TRUE(ui.messages().empty());
}

// No declaration, no feed link and no date. Entries built on it list an empty date, because Atom
// gets no file-date fallback, while RSS items get ".26.1211:0000 [file]".
const std::string kAtomFeed = "<feed xmlns=\"http://www.w3.org/2005/Atom\">";
// The channel link's /news/ folder is the base for relative item links. A link starting with "/"
// replaces the whole path, so "/2020/r.html" resolves to /2020/r.html on the same host.
const std::string kRssFeed = "<rss><channel><link>http://a.example/news/</link>";

// Worked cases: nested items are listed one by one as A, B and C. Bases chain: the feed's
// xml:base, plus the entry's "2020/", plus "e.html". A feed address set from outside wins over the
// channel link. rel="alternate" wins over an earlier replies link, and a self link is skipped in
// favour of the guid. Markup in an xhtml title is dropped. With no base, a relative href is kept
// as written.
INSTANTIATE_TEST_SUITE_P(
    Feeds, FeedItemCases,
    testing::Values(
        ItemCase{"unclosed_inline_element_in_a_description",
                 kRssFeed + "<item><title>A</title><description>open <b>today</description></item>"
                            "<item><title>B</title></item></channel></rss>",
                 "",
                 {{".26.1211:0000 [file]", "A", ""}, {".26.1211:0000 [file]", "B", ""}}},
        ItemCase{"illegally_nested_items",
                 kRssFeed + "<item><title>A</title><item><title>B</title></item></item>"
                            "<item><title>C</title></item></channel></rss>",
                 "",
                 {{".26.1211:0000 [file]", "A", ""},
                  {".26.1211:0000 [file]", "B", ""},
                  {".26.1211:0000 [file]", "C", ""}}},
        ItemCase{"atom_entry_dates_from_published_and_dc_date",
                 kAtomFeed +
                     "<entry><title>P</title><published>2020-01-02T03:04:05Z</published>"
                     "</entry><entry><title>D</title><dc:date>2020-02-03T04:05:06Z</dc:date>"
                     "</entry></feed>",
                 "",
                 {{".20.0102:0304", "P", ""}, {".20.0203:0405", "D", ""}}},
        ItemCase{"atom_alternate_link_after_others",
                 kAtomFeed + "<entry><title>E</title><updated>2020-01-02T03:04:05Z</updated>"
                             "<link rel=\"replies\" href=\"http://a.example/e#comments\"/>"
                             "<link rel=\"alternate\" href=\"http://a.example/e\"/></entry></feed>",
                 "",
                 {{".20.0102:0304", "E", "http://a.example/e"}}},
        ItemCase{"prefixed_atom_elements",
                 "<a:feed xmlns:a=\"http://www.w3.org/2005/Atom\"><a:entry><a:title>E</a:title>"
                 "<a:updated>2020-01-02T03:04:05Z</a:updated><a:link href=\"http://a.example/e\"/>"
                 "</a:entry></a:feed>",
                 "",
                 {{".20.0102:0304", "E", "http://a.example/e"}}},
        ItemCase{"prefixed_rss_1_0_elements",
                 "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" "
                 "xmlns:rss=\"http://purl.org/rss/1.0/\"><rss:channel><rss:link>http://a.example/"
                 "</rss:link></rss:channel><rss:item><rss:title>I</rss:title><rss:link>"
                 "http://a.example/i</rss:link></rss:item></rdf:RDF>",
                 "",
                 {{".26.1211:0000 [file]", "I", "http://a.example/i"}}},
        ItemCase{"relative_link_against_xml_base",
                 "<feed xmlns=\"http://www.w3.org/2005/Atom\" xml:base=\"http://a.example/blog/\">"
                 "<entry xml:base=\"2020/\"><title>E</title><link href=\"e.html\"/></entry></feed>",
                 "",
                 {{"", "E", "http://a.example/blog/2020/e.html"}}},
        ItemCase{
            "relative_link_against_the_channel_link",
            kRssFeed + "<item><title>R</title><link>/2020/r.html</link></item></channel></rss>",
            "",
            {{".26.1211:0000 [file]", "R", "http://a.example/2020/r.html"}}},
        ItemCase{"relative_link_against_the_feed_address",
                 kRssFeed + "<item><title>R</title><link>r.html</link></item></channel></rss>",
                 "http://feeds.example/x/rss.xml",
                 {{".26.1211:0000 [file]", "R", "http://feeds.example/x/r.html"}}},
        ItemCase{"rss_item_with_only_an_atom_link",
                 "<rss xmlns:a10=\"http://www.w3.org/2005/Atom\"><channel><title>T</title>"
                 "<a10:link href=\"http://a.example/\"/><item><title>A</title>"
                 "<a10:link href=\"http://a.example/5\"/></item></channel></rss>",
                 "",
                 {{".26.1211:0000 [file]", "A", "http://a.example/5"}}},
        ItemCase{"rss_atom_self_link_is_no_item_link",
                 kRssFeed + "<item><title>A</title><atom:link rel=\"self\" "
                            "href=\"http://a.example/feed\"/><guid>http://a.example/g</guid>"
                            "</item></channel></rss>",
                 "",
                 {{".26.1211:0000 [file]", "A", "http://a.example/g"}}},
        ItemCase{"atom_xhtml_title",
                 kAtomFeed + "<entry><title type=\"xhtml\"><div xmlns=\"http://www.w3.org/1999/"
                             "xhtml\">Calming collar for <i>dogs</i></div></title>"
                             "<link href=\"http://a.example/c\"/></entry></feed>",
                 "",
                 {{"", "Calming collar for dogs", "http://a.example/c"}}},
        ItemCase{"relative_link_without_base_is_its_href",
                 kAtomFeed + "<entry><title>E</title><link rel=\"alternate\" type=\"text/html\" "
                             "href=\"/e.html\"/></entry></feed>",
                 "",
                 {{"", "E", "/e.html"}}}),
    test::byName);

// --- Item text -------------------------------------------------------------------------------

TEST_F(FeedItems, item_text_renders_the_matching_rss_item_with_its_content) {
    ASSERT_GT(parse("rss2.xml"), 0);
    Lines lines;
    // The key is the listed date and title joined by a space, and the link must match too.
    ASSERT_TRUE(master.itemText(".26.1211:1330 Tomatoes & beans",
                                "http://garden.example.org/2026/12/tomatoes", lines));
    // Lines are: a blank, the channel title, the channel link, the rule, a blank, the link, date
    // and author lines, two blanks, the title, then the description and, under "--- content ---",
    // the full content, each followed by a blank.
    EXPECT_EQ(lines,
              (Lines{"", "Garden Notes", "http://garden.example.org/", kUnderline, "",
                     "link:\thttp://garden.example.org/2026/12/tomatoes", "date:\t.26.1211:1330",
                     "author:\tAnna M\xFCller", "", "", "Tomatoes & beans", "",
                     "The !_last_! tomatoes are in.\r\n\r\n", "", "--- content ---", "",
                     "The last tomatoes are in.\r\rBeans come next.\r\n\r\n", ""}));
}

TEST_F(FeedItems, item_text_renders_an_atom_entry_with_summary_or_content) {
    ASSERT_GT(parse("atom.xml"), 0);
    Lines lines;
    // An entry can also be named by its title followed by the date in parentheses.
    ASSERT_TRUE(master.itemText("High water at the lock (.15.0907:1020)",
                                "http://river.example.net/2015/09/high-water", lines));
    // With only a summary, the entry's text goes under a "--- summary ---" heading.
    EXPECT_EQ(lines,
              (Lines{"", "River Log", "http://river.example.net/", kUnderline, "",
                     "link:\thttp://river.example.net/2015/09/high-water", "date:\t.15.0907:1020",
                     "author:\tBen Ferry", "", "", "High water at the lock", "", "--- summary ---",
                     "", "The gauge read 4.2 m this morning.", ""}));

    // Same date, other title: the title picks the entry.
    ASSERT_TRUE(master.itemText(".15.0907:1020 Boats & barges",
                                "http://river.example.net/2015/09/boats", lines));
    // Sixteen lines here: a missing author shows as "-", and the content heading takes the summary
    // heading's place.
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[7], "author:\t-");
    EXPECT_EQ(lines[12], "--- content ---");
    EXPECT_EQ(lines[14], "Three barges passed the lock.\r\n\r\n");
}

TEST_F(FeedItems, item_text_finds_a_date_one_hour_apart) {
    ASSERT_GT(parse("rss2.xml"), 0);
    ASSERT_FALSE(daylightSavingNow());  // UTC: the other state is one hour ahead
    const std::string link = "http://garden.example.org/2026/12/tomatoes";
    Lines lines;
    // 14:30 is one hour after the listed 13:30 and is accepted, while 12:30 is not. The date line
    // still shows the listed 13:30.
    EXPECT_TRUE(master.itemText(".26.1211:1430 Tomatoes & beans", link, lines));
    EXPECT_EQ(lines[6], "date:\t.26.1211:1330");
    EXPECT_FALSE(master.itemText(".26.1211:1230 Tomatoes & beans", link, lines));
    // A failed lookup leaves lines empty.
    EXPECT_TRUE(lines.empty());
}

TEST_F(FeedItems, item_text_needs_title_date_and_link_to_match) {
    ASSERT_GT(parse("rss2.xml"), 0);
    // On a miss the old content is cleared, not kept.
    Lines lines{"old"};
    // The right title and date with the other item's link give no match.
    EXPECT_FALSE(master.itemText(".26.1211:1330 Tomatoes & beans",
                                 "http://garden.example.org/2026/12/frost", lines));
    EXPECT_TRUE(lines.empty());
    // A title prefix with an empty link does not match.
    EXPECT_FALSE(master.itemText(".26.1211:1330 Tomatoes", "", lines));
    // The right title and link under the other item's date do not match either.
    EXPECT_FALSE(master.itemText(".26.1210:1845 Tomatoes & beans",
                                 "http://garden.example.org/2026/12/tomatoes", lines));
    EXPECT_TRUE(master.itemText(".26.1210:1845 Frost - what now?",
                                "http://garden.example.org/2026/12/frost", lines));
}

TEST_F(FeedItems, item_text_matches_an_item_without_link_to_an_empty_link) {
    ASSERT_GT(parse("broken.xml"), 0);
    Lines lines;
    // An item without a link is found with an empty link. Its link line is empty too, and the
    // header still names the channel.
    ASSERT_TRUE(master.itemText(".26.1211:0000 [file] Table, unclosed", "", lines));
    EXPECT_EQ(lines[1], "Flea Market & More");
    EXPECT_EQ(lines[5], "link:\t");
    EXPECT_EQ(lines[10], "Table, unclosed");
}

}  // namespace
}  // namespace quib::test
