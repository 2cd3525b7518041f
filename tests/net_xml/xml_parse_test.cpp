/*
 * Tests xmlParse and xmlParseText, which read a file or text into a TxmlObjectMaster tree. They
 * can also fill a listing of each tag with its depth, check that the tree is an Atom or RSS feed,
 * and enforce caps on file size, nesting depth and element count. The fixture writes each text to
 * a file in a temporary folder and parses it into one master, which a test may reuse for several
 * parses. The result is the count of stored elements when the file is accepted as a feed, 0 when
 * it is refused and -1 when the file is missing; refusals report through the TestUi.
 */
#include "net/xml/xml_parse.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <string>
#include <vector>

#include "net_xml/xml_test_support.h"
#include "support/case_names.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/test_ui.h"

namespace quib::test {
namespace {

class XmlParse : public testing::Test {
protected:
    // Writes the text to a file and parses it into the master.
    int parse(const std::string& text, std::vector<std::string>* listing = nullptr) {
        writeFile(path, text);
        return xmlParse(ui, path, listing, &master);
    }

    TempDir dir;
    // path is built from dir, which is why dir is declared before it: members are initialized in
    // declaration order.
    std::string path = dir.file("feed.xml");
    TestUi ui;
    TxmlObjectMaster master{ui};
};

// A hand-made RSS document with a comment before the root element, a nested image, a self-closing
// enclosure and an empty category; it stores 13 elements, counting the declaration and the
// comment.
const char* const kSmallFeed =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<!-- made by hand -->\n"
    "<rss version=\"2.0\">\n"
    "<channel>\n"
    "  <title>News</title>\n"
    "  <link>http://news.example.org/</link>\n"
    "  <image><url>http://news.example.org/logo.png</url><width>88</width></image>\n"
    "  <item>\n"
    "    <title>First</title>\n"
    "    <enclosure url=\"http://news.example.org/a.mp3\" length=\"5\" type=\"audio/mpeg\"/>\n"
    "    <category></category>\n"
    "  </item>\n"
    "</channel>\n"
    "</rss>\n";

// One line per start tag and one per end tag of an element with children, with depth plus one
// tabs; a leaf is one line with its text and end tag, and a self-closing tag gets a space before
// the slash. The 17 lines hold 13 elements, since end tags are not counted.
TEST_F(XmlParse, lists_a_small_feed_tag_by_tag) {
    std::vector<std::string> listing;
    EXPECT_EQ(parse(kSmallFeed, &listing), 13);
    EXPECT_EQ(listing, (std::vector<std::string>{
                           "\t. <?xml version=\"1.0\" encoding=\"utf-8\"?>",
                           "\t\t. <!-- made by hand -->",
                           "\t\t. <rss version=\"2.0\">",
                           "\t\t\t. <channel>",
                           "\t\t\t\t. <title>News</title>",
                           "\t\t\t\t. <link>http://news.example.org/</link>",
                           "\t\t\t\t. <image>",
                           "\t\t\t\t\t. <url>http://news.example.org/logo.png</url>",
                           "\t\t\t\t\t. <width>88</width>",
                           "\t\t\t\t. </image>",
                           "\t\t\t\t. <item>",
                           "\t\t\t\t\t. <title>First</title>",
                           "\t\t\t\t\t. <enclosure url=\"http://news.example.org/a.mp3\" "
                           "length=\"5\" type=\"audio/mpeg\" />",
                           "\t\t\t\t\t. <category></category>",
                           "\t\t\t\t. </item>",
                           "\t\t\t. </channel>",
                           "\t\t. </rss>",
                       }));
    EXPECT_TRUE(ui.messages().empty());
}

// The declaration becomes the root, with its pseudo-attributes as attributes; a comment is stored
// under the name !-- with its text as attributes. The feed address is the channel link without its
// scheme.
TEST_F(XmlParse, the_declaration_is_the_root_and_holds_every_top_level_element) {
    ASSERT_EQ(parse(kSmallFeed), 13);
    EXPECT_EQ(dumpTree(master),
              "xml [version=\"1.0\" encoding=\"utf-8\"]\n"
              "\t!-- [made by hand --]\n"
              "\trss [version=\"2.0\"]\n"
              "\t\tchannel\n"
              "\t\t\ttitle =News\n"
              "\t\t\tlink =http://news.example.org/\n"
              "\t\t\timage\n"
              "\t\t\t\turl =http://news.example.org/logo.png\n"
              "\t\t\t\twidth =88\n"
              "\t\t\titem\n"
              "\t\t\t\ttitle =First\n"
              "\t\t\t\tenclosure [url=\"http://news.example.org/a.mp3\" length=\"5\" "
              "type=\"audio/mpeg\"]\n"
              "\t\t\t\tcategory\n");
    EXPECT_EQ(master.feedAddress(), "news.example.org/");
}

// With 260 characters of text the link's end tag goes on a line of its own at the same depth, so
// the listing has 7 lines instead of 6.
TEST_F(XmlParse, a_long_line_keeps_its_closing_tag_apart) {
    std::vector<std::string> listing;
    const std::string text(260, 'x');
    parse("<?xml version=\"1.0\"?><rss><channel><link>" + text + "</link></channel></rss>",
          &listing);
    ASSERT_EQ(listing.size(), 7u);
    EXPECT_EQ(listing[3], "\t\t\t\t. <link>" + text);
    EXPECT_EQ(listing[4], "\t\t\t\t. </link>");
}

// A missing file returns -1 and leaves the UI untouched: no message and no sound.
TEST_F(XmlParse, a_missing_file_gives_minus_one_without_a_message) {
    EXPECT_EQ(xmlParse(ui, dir.file("none.xml"), nullptr, &master), -1);
    EXPECT_TRUE(ui.events().empty());
}

// Counts are 4 with the declaration as root and 3 when the parser supplies the root, since that
// root is not counted; a comment before rss adds one back. ui.clear keeps one case's messages out
// of the next.
TEST_F(XmlParse, a_feed_is_read_after_a_byte_order_mark_and_blank_lines_and_without_declaration) {
    const std::string declaration = "<?xml version=\"1.0\"?>";
    const std::string rss = "<rss><channel><link>x</link></channel>";
    struct Case {
        std::string text;
        int result;
    } cases[] = {
        {"\xEF\xBB\xBF" + declaration + rss, 4},
        {" " + declaration + rss, 4},
        {"\xEF\xBB\xBF \r\n" + declaration + rss, 4},
        {"\n\n" + declaration + rss, 4},
        {rss, 3},  // without a declaration: an unlisted root stands in for it
        {"\n<!-- made by hand -->" + rss, 4},
        {"\xEF\xBB\xBF" + rss, 3},
    };
    for (const Case& c : cases) {
        ui.clear();
        EXPECT_EQ(parse(c.text), c.result) << c.text;
        EXPECT_TRUE(ui.messages().empty()) << c.text;
        EXPECT_TRUE(master.selectFirstQuiet("channel")) << c.text;
    }
}

// Text before the first tag refuses the file even when a declaration follows: the result is 0, a
// sound comes first, the message names the path after two carriage returns, and no tree is left.
TEST_F(XmlParse, a_text_that_does_not_begin_with_markup_is_refused) {
    for (const std::string& start :
         {std::string("x"), std::string("\xEF\xBB\xBF rss "), std::string("{\"rss\": 1}\n")}) {
        ui.clear();
        EXPECT_EQ(parse(start + "<?xml version=\"1.0\"?><rss><channel><link>x</link></channel>"),
                  0);
        EXPECT_EQ(ui.messages(), std::vector<std::string>{"missing \"<?xml\" in \r\r" + path});
        EXPECT_EQ(ui.events().front().kind, HeadlessUi::Event::Sound);
        EXPECT_EQ(master.root(), nullptr);
    }
}

// Without a declaration rss is still listed two tabs deep, and the count of 2 leaves out the
// supplied root.
TEST_F(XmlParse, without_a_declaration_the_listing_keeps_the_depth_of_the_elements) {
    std::vector<std::string> listing;
    EXPECT_EQ(parse("\n<rss><channel/></rss>", &listing), 2);
    EXPECT_EQ(listing,
              (std::vector<std::string>{"\t\t. <rss>", "\t\t\t. <channel />", "\t\t. </rss>"}));
}

// An end tag closes the open elements up to the one of its name; a name that is not open
// closes the current element.
TEST_F(XmlParse, unclosed_elements_stay_open_until_an_end_tag_of_an_outer_element) {
    // Traced: the stray end tag leaves rss below the root; </titel> names no open element, so it
    // closes title and item follows as channel's child; the second title is never closed, so link
    // nests in it, and </item> closes both.
    parse(
        "<?xml version=\"1.0\"?></stray><rss><channel><title>T</titel>"
        "<item><title>open<link>x</link></item><item/></channel>");
    EXPECT_EQ(dumpTree(master),
              "xml [version=\"1.0\"]\n"
              "\trss\n"
              "\t\tchannel\n"
              "\t\t\ttitle =T\n"
              "\t\t\titem\n"
              "\t\t\t\ttitle =open\n"
              "\t\t\t\t\tlink =x\n"
              "\t\t\titem\n");
}

// No encoding, or utf-8 in either case, sets the flag; another encoding clears it, with either
// quote style.
TEST_F(XmlParse, the_declared_encoding_sets_the_utf8_flag) {
    struct Case {
        const char* declaration;
        bool utf8;
    } cases[] = {
        {"<?xml version=\"1.0\"?>", true},
        {"<?xml version=\"1.0\" encoding=\"utf-8\"?>", true},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", true},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", false},
        {"<?xml version=\"1.0\" encoding='windows-1252'?>", false},
    };
    for (const Case& c : cases) {
        parse(std::string(c.declaration) + "<rss><channel><link>x</link></channel></rss>");
        EXPECT_EQ(master.utf8(), c.utf8) << c.declaration;
    }
}

// utime sets the file's access and modification times; fileDate gives back the modification time
// in seconds.
TEST_F(XmlParse, the_master_keeps_the_file_date) {
    writeFile(path, "<?xml version=\"1.0\"?><rss><channel><link>x</link></channel></rss>");
    struct utimbuf times {
        1700000000, 1700000000
    };
    ASSERT_EQ(::utime(path.c_str(), &times), 0);
    EXPECT_EQ(xmlParse(ui, path, nullptr, &master), 4);
    EXPECT_EQ(master.fileDate(), 1700000000);
}

// One feed case: the body after a fixed declaration, the expected count, messages, atom flag and
// feed address.
struct FeedCase {
    std::string name;
    std::string body;  // after the declaration
    int result;
    std::vector<std::string> messages;
    bool atom;
    std::string address;
};

// Mixing the parse fixture with the parameter interface gives each case a fresh file, UI and
// master.
class XmlFeedCheck : public XmlParse, public testing::WithParamInterface<FeedCase> {};

TEST_P(XmlFeedCheck, accepts_atom_and_rss_feeds_only) {
    const FeedCase& c = GetParam();
    EXPECT_EQ(parse("<?xml version=\"1.0\"?>" + c.body), c.result);
    EXPECT_EQ(ui.messages(), c.messages);
    EXPECT_EQ(master.atom(), c.atom);
    EXPECT_EQ(master.feedAddress(), c.address);
}

const std::string kAtom = "<feed xmlns=\"http://www.w3.org/2005/Atom\">";

// Atom takes the address from the link with rel self wherever it stands, prefixed or not,
// otherwise from the first link; a self href without a scheme gives the no-link text, and a feed
// without an Atom namespace attribute is refused with a message. RSS takes the channel link,
// leaving an atom self link unused; text before the scheme goes and the long address is cut to 200
// characters. rss without channel and an HTML page give 0 silently.
INSTANTIATE_TEST_SUITE_P(
    Feeds, XmlFeedCheck,
    testing::Values(
        FeedCase{"atom_self_link_first",
                 kAtom + "<link rel=\"self\" href=\"https://a.example/feed\"/></feed>",
                 3,
                 {},
                 true,
                 "a.example/feed"},
        // The self link as the second link, empty and with its href after rel.
        FeedCase{"atom_self_link_second",
                 kAtom + "<link href=\"http://a.example/\"/><link rel=\"self\" "
                         "href=\"http://a.example/atom.xml\"></link></feed>",
                 4,
                 {},
                 true,
                 "a.example/atom.xml"},
        // A self link is not required: the site link names the feed then.
        FeedCase{"atom_without_self_link",
                 kAtom + "<link href=\"http://a.example/\"/><link href=\"http://b.example/\"/>",
                 4,
                 {},
                 true,
                 "a.example/"},
        FeedCase{"atom_self_link_without_address",
                 kAtom + "<link rel=\"self\" href=\"feed\"/>",
                 3,
                 {},
                 true,
                 "no link"},
        FeedCase{"atom_self_link_third",
                 kAtom + "<link rel=\"alternate\" href=\"http://a.example/\"/><link rel=\"hub\" "
                         "href=\"http://hub.example/\"/><link rel='self' "
                         "href='http://a.example/atom'/></feed>",
                 5,
                 {},
                 true,
                 "a.example/atom"},
        FeedCase{"atom_self_link_as_atom10_link",
                 kAtom + "<link href=\"http://a.example/\"/><atom10:link "
                         "xmlns:atom10=\"http://www.w3.org/2005/Atom\" rel=\"self\" "
                         "href=\"http://feeds.example/a\"/></feed>",
                 4,
                 {},
                 true,
                 "feeds.example/a"},
        FeedCase{"atom_with_prefix",
                 "<a:feed xmlns:a=\"http://www.w3.org/2005/Atom\"><a:link rel=\"self\" "
                 "href=\"http://a.example/feed\"/></a:feed>",
                 3,
                 {},
                 true,
                 "a.example/feed"},
        FeedCase{"atom_0_3",
                 "<feed xmlns=\"http://purl.org/atom/ns#\"><link rel=\"alternate\" "
                 "href=\"http://a.example/\"/></feed>",
                 3,
                 {},
                 true,
                 "a.example/"},
        FeedCase{"atom_without_namespace",
                 "<feed><link rel=\"self\" href=\"http://a.example/\"/></feed>",
                 0,
                 {"Feed TAG declaration error"},
                 false,
                 "no link"},
        FeedCase{"rss",
                 "<rss><channel><link>https://r.example/news</link></channel></rss>",
                 4,
                 {},
                 false,
                 "r.example/news"},
        FeedCase{"rss_link_without_scheme",
                 "<rss><channel><link>r.example</link></channel>",
                 4,
                 {},
                 false,
                 "no link"},
        FeedCase{"rss_long_link",
                 "<rss><channel><link> x http://" + std::string(250, 'r') + "</link></channel>",
                 4,
                 {},
                 false,
                 std::string(200, 'r')},
        // The Atom prefix of an RSS feed stays: its self link is not the channel's link.
        FeedCase{"rss_with_atom_self_link",
                 "<rss xmlns:atom=\"http://www.w3.org/2005/Atom\"><channel><atom:link "
                 "rel=\"self\" href=\"http://a.example/rss\"/><link>http://a.example/</link>"
                 "</channel></rss>",
                 5,
                 {},
                 false,
                 "a.example/"},
        FeedCase{"rss_without_link",
                 "<rss><channel><title>t</title></channel></rss>",
                 4,
                 {},
                 false,
                 "no link"},
        FeedCase{"rss_without_channel",
                 "<rss><link>http://r.example/</link></rss>",
                 0,
                 {},
                 false,
                 "r.example/"},
        FeedCase{
            "neither_feed_nor_link", "<html><body>page</body></html>", 0, {}, false, "no link"}),
    test::byName);

// LocalZone fixes the zone to UTC so the text does not depend on the machine. The second parse has
// no lastBuildDate and the text comes back empty, so it does not carry over into the same master.
TEST_F(XmlParse, an_rss_channel_date_becomes_the_feed_date_text) {
    LocalZone zone("UTC");
    parse(
        "<?xml version=\"1.0\"?><rss><channel><link>http://r.example/</link>"
        "<lastBuildDate>Mon, 07 Dec 2026 20:00:00 +0000</lastBuildDate></channel></rss>");
    EXPECT_EQ(master.feedDateText(), ".26.1207:2000 [xml]");
    parse("<?xml version=\"1.0\"?><rss><channel><link>http://r.example/</link></channel></rss>");
    EXPECT_EQ(master.feedDateText(), "");
}

// A sitemap is not a feed, so the result is 0, yet unlike the refusals with a message its tree is
// kept and can be searched.
TEST_F(XmlParse, a_sitemap_is_refused_as_a_feed_but_its_tree_is_kept) {
    EXPECT_EQ(xmlParse(ui, feedFixture("sitemap.xml"), nullptr, &master), 0);
    EXPECT_TRUE(ui.messages().empty());
    ASSERT_TRUE(master.selectFirstQuiet("lastmod"));
    EXPECT_EQ(master.content(), "2026-11-30T08:00:00+00:00");
}

// With no master there is no feed check: an HTML document still returns its 3 elements and its
// listing, without a message.
TEST_F(XmlParse, without_a_master_it_counts_and_lists_without_the_feed_check) {
    std::vector<std::string> listing;
    writeFile(path, "<?xml version=\"1.0\"?><html><body/></html>");
    EXPECT_EQ(xmlParse(ui, path, &listing, nullptr), 3);
    EXPECT_EQ(listing, (std::vector<std::string>{"\t. <?xml version=\"1.0\"?>", "\t\t. <html>",
                                                 "\t\t\t. <body />", "\t\t. </html>"}));
    EXPECT_TRUE(ui.messages().empty());
}

// --- Caps ---------------------------------------------------------------------------------------

std::string capHint(int mb) {
    // The hint ends every cap message, so the tests compare the whole text.
    return "The environment variable QUIB_FEED_MAX_MB sets this limit: the megabytes a feed "
           "file may have (now " +
           std::to_string(mb) + ", at most 65536).";
}

// The cap as the variable sets it, or 256 MB when it is unset or no whole number in range.
TEST_F(XmlParse, a_file_over_the_cap_is_refused_unread_with_how_to_change_the_cap) {
    // Unset, 0, a word and 65537 all give the 256 MB default; 1 and 3 are taken as they are.
    const std::pair<const char*, int> cases[] = {{nullptr, 256}, {"1", 1},      {"3", 3},
                                                 {"0", 256},     {"many", 256}, {"65537", 256}};
    const std::string feed = "<?xml version=\"1.0\"?><rss><channel><link>x</link></channel></rss>";
    for (const auto& [variable, mb] : cases) {
        ScopedEnv cap("QUIB_FEED_MAX_MB", variable);
        // The cap in bytes, for example 3 << 20 = 3145728 for 3 MB.
        const std::int64_t bytes = std::int64_t{mb} << 20;
        // Only caps below the default are tried at their exact size, the feed padded with spaces
        // up to the cap.
        if (mb < 256) {
            // A feed of exactly the cap is still read.
            EXPECT_GT(parse(feed + std::string(static_cast<size_t>(bytes) - feed.size(), ' ')), 0)
                << mb;
        }
        // Parsing the short feed writes the file; truncate then lengthens it to one byte past the
        // cap.
        parse(feed);
        ASSERT_EQ(::truncate(path.c_str(), bytes + 1), 0);  // sparse: costs no disk
        ui.clear();
        // The file is refused with 0, the message names the cap and the hint, and the tree from
        // the previous parse is gone.
        EXPECT_EQ(xmlParse(ui, path, nullptr, &master), 0) << mb;
        EXPECT_EQ(ui.messages(),
                  std::vector<std::string>{"file too large (more than " + std::to_string(mb) +
                                           " MB) in \r\r" + path + "\r\r" + capHint(mb)});
        EXPECT_EQ(master.root(), nullptr);
    }
}

TEST_F(XmlParse, nesting_deeper_than_512_levels_is_refused) {
    std::string deep = "<?xml version=\"1.0\"?><rss><channel><link>x</link>";
    for (int i = 0; i < 509; ++i) deep += "<a>";  // 512 levels with the root, rss and channel
    // 513 counts the root, rss, channel, link and the 509 a elements; the closed link adds no
    // level.
    EXPECT_EQ(parse(deep), 513);
    EXPECT_TRUE(ui.messages().empty());
    // One more open element makes 513 levels: refused with 0, a message and no tree.
    EXPECT_EQ(parse(deep + "<a>"), 0);
    EXPECT_EQ(ui.messages(),
              std::vector<std::string>{"nested too deep (more than 512 levels) in \r\r" + path});
    EXPECT_EQ(master.root(), nullptr);
}

// One element per 64 bytes of the cap, at least a million.
TEST_F(XmlParse, more_elements_than_the_cap_allows_are_refused) {
    // At 64 MB the element limit is 64 << 20 >> 6 = 1048576, just above the floor.
    const ScopedEnv cap("QUIB_FEED_MAX_MB", "64");
    const int most = xmlMaxElements();
    EXPECT_EQ(most, 64 << 20 >> 6);
    {
        // At 1 MB the same rule gives 16384, which the floor of one million replaces.
        const ScopedEnv small("QUIB_FEED_MAX_MB", "1");
        EXPECT_EQ(xmlMaxElements(), 1000000);
    }
    std::string many = "<?xml version=\"1.0\"?><rss><channel><link>x</link>";
    std::string flat;
    // most - 4 empty elements join the 4 already there, reaching the limit exactly.
    for (int i = 4; i < most; ++i) flat += "<a/>";
    EXPECT_EQ(parse(many + flat), most);
    EXPECT_TRUE(ui.messages().empty());
    // A comment counts as an element too, so one more refuses the file, with the hint for the 64
    // MB cap.
    EXPECT_EQ(parse(many + flat + "<!-- one more -->"), 0);
    EXPECT_EQ(ui.messages(),
              std::vector<std::string>{"too many elements (more than " + std::to_string(most) +
                                       ") in \r\r" + path + "\r\r" + capHint(64)});
    EXPECT_EQ(master.root(), nullptr);
}

// A folder path is refused with 0 and a can't-read message rather than treated as a missing file.
TEST_F(XmlParse, a_folder_is_not_read) {
    EXPECT_EQ(xmlParse(ui, dir.path(), nullptr, &master), 0);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"file cannot be read: \r\r" + dir.path()});
}

}  // namespace
}  // namespace quib::test
