// New channels, unpacking a download, viewing an entry, the feed link of a page, and the texts
// the entries are made of.
#include "app/exec_commands.h"
#include "app/subsystems.h"
#include "feed_fixture.h"
#include "feeds/feed_text.h"
#include "feeds/feed_unpack.h"
#include "files/recognition/file_recognition.h"
#include "model/type_table.h"
#include "net/xml/xml_object.h"
#include "support/scoped_env.h"
#include "util/file_helpers.h"

namespace quib::test {

namespace {

// Two entries, the later one first, each with an empty last field.
const std::vector<FeedItem> kTwo = {
    {"Later news", "Thu, 10 Dec 2026 10:00:00 GMT", "http://example.org/2", ""},
    {"Early news", "Wed, 09 Dec 2026 10:00:00 GMT", "http://example.org/1", ""},
};

class FeedEntriesTest : public FeedTest {};

TEST_F(FeedEntriesTest, a_feed_address_becomes_a_channel_in_one_paste_and_the_address_goes) {
    const std::string address = serve("site.xml", rss("Site news", kTwo), -60);
    // A group holding one web address item, which the update turns into a channel.
    open({". root", "\t#> My feeds", "\t\t#http://" + address});
    clockAtNow();
    TreeNode* group = root()->child(0);
    ui.answerNext(Answer::Yes);  // "NEW CHANNEL by this URL ?"
    ui.answerNext(Answer::Ok);   // the address item's delete
    select(group);
    // The recorder's top before the update, so the steps recorded by the paste and the delete can
    // be seen below.
    const int records = recorder().top();
    ASSERT_TRUE(feeds().update(group));
    EXPECT_EQ(ui.questions().front(), "NEW CHANNEL by this URL ?");
    loadAll(group);
    // The address item is gone, and the group's only child is the new channel.
    ASSERT_EQ(group->childCount(), 1);
    TreeNode* channel = group->child(0);
    // 153 is the channel type. Its text is the feed title, three spaces, "// " and the address.
    EXPECT_EQ(channel->type(), 153);
    EXPECT_EQ(channel->text(), "Site news   // " + address);
    loadAll(channel);
    std::vector<int> types;
    for (int i = 0; i < channel->childCount(); ++i) types.push_back(channel->child(i)->type());
    // description, blank, feed address, site link, blank, download, blank
    EXPECT_EQ(types, (std::vector<int>{10, 7, 85, 85, 7, 154, 7})) << dump();
    EXPECT_EQ(channel->child(0)->text(), "About Site news");
    // The channel is updated from the address it was made from, not from the site.
    EXPECT_EQ(channel->child(2)->text(), address);
    EXPECT_EQ(channel->child(3)->text(), "example.org/");
    TreeNode* download = channel->child(5);
    // The download's first child is its file item, type 83. Then come a blank, the two entries and
    // a closing blank, five children in all.
    EXPECT_EQ(download->child(0)->type(), 83);
    EXPECT_EQ(download->childCount(), 1 + 1 + 2 + 1);
    // The paste and the delete: two steps of the recorder's carriers and records.
    EXPECT_GT(recorder().top(), records);
    // Undo reverses only the delete: the address item comes back at the end of the group, after
    // the channel.
    editor().undo();  // the delete: the address is back
    loadAll(group);
    EXPECT_EQ(group->child(group->childCount() - 1)->type(), 85);
}

TEST_F(FeedEntriesTest, two_identical_downloads_leave_nothing_to_unpack) {
    // Both downloads have identical content; each name ends in a twelve-digit stamp before ".xml".
    const std::string older = down.file("a__202612090800.xml");
    const std::string newer = down.file("a__202612100800.xml");
    writeFile(older, rss("A", kTwo));
    writeFile(newer, rss("A", kTwo));
    open({". root", "\t#> A   // example.org/", "\t\t#http://example.org/a.xml",
          "\t\t#<.26.1210 - newer", "\t\t\t# " + newer, "\t\t#<.26.1209 - older",
          "\t\t\t# " + older});
    const std::string before = dump();
    // The newer download is compared with the one before it. Identical entries leave nothing to
    // add, so the call fails with a message and the tree is unchanged.
    EXPECT_FALSE(feeds().unpack(node(".26.1210 - newer")));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"there is nothing to do"});
    EXPECT_EQ(dump(), before);
    // The older one has nothing before it: both entries come in, after a blank line.
    ui.clear();
    EXPECT_TRUE(feeds().unpack(node(".26.1209 - older")));
    TreeNode* download = node(".26.1209 - older");
    // The five children are the file item, a blank, two entries and a blank.
    ASSERT_EQ(download->childCount(), 1 + 1 + 2 + 1);
    EXPECT_EQ(download->child(0)->type(), 83);
    EXPECT_EQ(download->child(1)->type(), 7);
    EXPECT_EQ(download->child(4)->type(), 7);
}

TEST_F(FeedEntriesTest, unpack_reports_what_is_missing) {
    open({". root", "\t#> A", "\t\t#<.26.1210 - no file", "\t\t\t. note",
          "\t\t#<.26.1209 - text file", "\t\t\t# /tmp/some.txt", "\t\t#<.26.1208 - gone",
          "\t\t\t# /nonexistent/x__202612080800.xml"});
    // Each download is found by its text's suffix. In turn they lack a file item, an XML file, and
    // a file on disk.
    const std::pair<const char*, const char*> cases[] = {
        {"10 - no file", "missing txFile item at txGreenFeed first position"},
        {"09 - text file", "no XML file at first child position"},
        {"08 - gone", "file not found:\r\r/nonexistent/x__202612080800.xml"},
    };
    for (const auto& [item, message] : cases) {
        ui.clear();
        EXPECT_FALSE(feeds().unpack(node(std::string(".26.12") + item)));
        EXPECT_EQ(ui.messages(), std::vector<std::string>{message}) << item;
    }
}

TEST_F(FeedEntriesTest, atom_without_dates_is_compared_by_title_and_link) {
    const std::string older = down.file("old.xml");
    const std::string newer = down.file("new.xml");
    writeFile(older, atomUndated({{"Same", "", "http://example.org/same", ""},
                                  {"Moved", "", "http://example.org/old-place", ""}}));
    writeFile(newer, atomUndated({{"Fresh", "", "http://example.org/fresh", ""},
                                  {"Same", "", "http://example.org/same", ""},
                                  {"Moved", "", "http://example.org/new-place", ""}}));
    std::vector<std::string> lines;
    TxCharList types;
    TxmlObjectMaster xml(ui);
    // Arguments are the newer file, then the older one, and no address; the result is the count of
    // new entries. Fresh is new and Moved has a new link, while Same matches on title and link,
    // giving 2, each written as a text line and a link line.
    ASSERT_EQ(unpackFeedLines(xml, newer, older, "", types, 0, lines), 2);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("Fresh"), std::string::npos);
    EXPECT_EQ(lines[1], "\t\t#http://example.org/fresh");
    EXPECT_NE(lines[2].find("Moved"), std::string::npos);
    EXPECT_EQ(lines[3], "\t\t#http://example.org/new-place");
}

TEST_F(FeedEntriesTest, relative_links_resolve_against_the_channel_feed_address) {
    const std::string file = down.file("rel.xml");
    writeFile(file, rss("R", {{"Later", "Thu, 10 Dec 2026 10:00:00 GMT", "later.html", ""}}));
    // Without a scheme the address is read as http, and an https address gives an http link too.
    // The relative link resolves against the address's folder.
    const std::pair<const char*, const char*> cases[] = {
        {"feeds.example/x/site.xml", "\t\t#http://feeds.example/x/later.html"},
        {"https://feeds.example/site.xml", "\t\t#http://feeds.example/later.html"},
        {"", "\t\t#http://example.org/later.html"},  // the channel's link stands in
    };
    for (const auto& [address, link] : cases) {
        std::vector<std::string> lines;
        TxCharList types;
        TxmlObjectMaster xml(ui);
        // With no older file every entry is new, so the single entry gives 1 and two lines.
        ASSERT_EQ(unpackFeedLines(xml, file, "", address, types, 0, lines), 1) << address;
        ASSERT_EQ(lines.size(), 2u) << address;
        EXPECT_EQ(lines[1], link) << address;
    }
}

// A feed whose fields hold tabs, escaped line breaks, text shaped like tree lines, and links that
// are not web addresses.
TEST_F(FeedEntriesTest, hostile_fields_stay_one_plain_line_each) {
    const std::string feed =
        "<?xml version=\"1.0\"?><rss><channel><title>T</title><link>http://e.org/</link>\n"
        "<item><title>Tab\there&#9;and&#10;\t\t# /etc/passwd</title>"
        "<pubDate>Thu, 10 Dec 2026 10:00:00 GMT</pubDate>"
        "<link>file:///etc/passwd</link><author>Eve&#13;&#10;# /bin/sh</author></item>\n"
        "<item><title>Second&#13;line</title><pubDate>Wed, 09 Dec 2026 10:00:00 GMT</pubDate>"
        "<category>c&#9;at</category><link>javascript:alert(1)</link></item>\n"
        "</channel></rss>\n";
    const std::string path = down.file("hostile__202612100800.xml");
    writeFile(path, feed);
    open({". root", "\t#> T", "\t\t#<.26.1210 - hostile", "\t\t\t# " + path});
    ASSERT_TRUE(feeds().unpack(node(".26.1210 - hostile")));
    TreeNode* download = node(".26.1210 - hostile");
    // file, blank, two entries, blank: nothing more, nothing deeper, no file item but the first
    ASSERT_EQ(download->childCount(), 5) << dump();
    for (int i : {2, 3}) {
        TreeNode* entry = download->child(i);
        EXPECT_EQ(entry->type(), 155);  // no content
        // No tab, CR or LF survives in the entry's text, escaped ones included, so the title
        // cannot start new tree lines.
        EXPECT_EQ(entry->text().find_first_of("\t\r\n"), std::string::npos) << entry->text();
        loadAll(entry);
        ASSERT_EQ(entry->childCount(), 1);
        // Each link becomes a plain note, type 5, without children, rather than a web or file
        // item.
        EXPECT_EQ(entry->child(0)->type(), 5) << entry->child(0)->text();
        EXPECT_EQ(entry->child(0)->childCount(), 0);
    }
    EXPECT_EQ(download->child(2)->child(0)->text(), "file:///etc/passwd");
    // The text that looks like a file line stays inside the title, and the non-web link is kept as
    // note text.
    EXPECT_NE(download->child(2)->text().find("# /etc/passwd"), std::string::npos);
}

TEST_F(FeedEntriesTest, view_renders_the_entry_and_proposes_a_file_name) {
    const std::string path = down.file("v__202612100800.xml");
    writeFile(path, rss("View site", kTwo));
    open({". root", "\t#> V", "\t\t#<.26.1210 - v", "\t\t\t# " + path});
    ASSERT_TRUE(feeds().unpack(node(".26.1210 - v")));
    // Child 2 is the first entry, after the file item and the blank.
    TreeNode* entry = node(".26.1210 - v")->child(2);
    ASSERT_EQ(entry->type(), 156);
    ASSERT_TRUE(feeds().view(entry));
    // The rendered entry is read back from the exec text panel's view.
    const std::string shown = core().subsystems().exec().textPanel().view().text();
    EXPECT_NE(shown.find("View site\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("link:\thttp://example.org/2\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Later news\n"), std::string::npos);
    EXPECT_TRUE(feeds().itemShown());
    const std::string& proposal = feeds().proposedSavePath();
    // The proposal lies in the download folder and is built from the link's host and the title,
    // with '_' for dots and spaces.
    EXPECT_EQ(proposal.substr(0, down.path().size() + 1), down.path() + "/");
    EXPECT_NE(proposal.find("example_org_"), std::string::npos) << proposal;
    EXPECT_NE(proposal.find("Later_news.txt"), std::string::npos) << proposal;
    // Saving writes the given text to the proposed path as it is.
    ASSERT_TRUE(feeds().saveShownItem(proposal, "shown text"));
    EXPECT_EQ(readFile(proposal), "shown text");
    // A note under a download is no entry.
    ui.clear();
    // Child 1 is the blank after the file item; view refuses it with a message.
    EXPECT_FALSE(feeds().view(node(".26.1210 - v")->child(1)));
    EXPECT_EQ(ui.messages(),
              std::vector<std::string>{"missing feed item file at first child position"});
}

TEST_F(FeedEntriesTest, the_feed_link_of_a_saved_page_becomes_a_channel) {
    const std::string page = down.file("page.html");
    // One page has an alternate RSS link whose title holds an entity, and a plain page has no such
    // link.
    writeFile(page,
              "<html><head><link rel=\"alternate\" type=\"application/rss+xml\" "
              "title=\"News &amp; more\" href=\"http://example.org/feed.xml\"></head>"
              "</html>");
    const std::string plain = down.file("plain.html");
    writeFile(plain, "<html><head><title>none</title></head></html>");
    open({". root", "\t# " + page, "\t# " + plain});
    ui.answerNext(Answer::Ok);
    // One link is found, and answering Ok to the question puts the channel as the page item's
    // first child.
    ASSERT_TRUE(feeds().findLink(node(page)));
    EXPECT_EQ(ui.questions(), std::vector<std::string>{"1 RSS-Channel found\r\rInsert?"});
    TreeNode* channel = node(page)->child(0);
    EXPECT_EQ(channel->type(), 153);
    // The entity in the title is decoded, and the address appears without its scheme.
    EXPECT_EQ(channel->text(), "News & more   // example.org/feed.xml");
    loadAll(channel);
    // The channel's first child here is its feed address.
    EXPECT_EQ(channel->child(0)->text(), "example.org/feed.xml");
    ui.clear();
    EXPECT_FALSE(feeds().findLink(node(plain)));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"no RSS link found"});
}

TEST_F(FeedEntriesTest, xml_feed_files_are_recognised_with_their_summary) {
    const std::string path = down.file("sum.xml");
    writeFile(path, rss("Sum", kTwo));
    const std::string other = down.file("other.xml");
    writeFile(other, "<?xml version=\"1.0\"?><urlset><url>x</url></urlset>");
    open({". root"});
    // Recognition gives type 154 to a feed and starts the text with the entry count. Another XML
    // root does not give 154.
    FileGuess feed = core().session().recognition().file2itemText(path, false);
    EXPECT_EQ(feed.type, 154);
    EXPECT_EQ(feed.text.substr(0, 28), "[2 item pub at unknown date]") << feed.text;
    EXPECT_NE(core().session().recognition().file2itemText(other, false).type, 154);
    EXPECT_TRUE(ui.messages().empty());
}

// The cap is set small through its variable: a download just over it is stopped, and the
// message says what the cap is and how to change it.
TEST_F(FeedEntriesTest, downloads_beyond_the_cap_are_refused_and_leave_no_file) {
    const ScopedEnv cap("QUIB_FEED_MAX_MB", "1");
    // The server answers with 1048600 bytes, just over 1 MiB (1048576).
    open({". root", "\t#> Big", "\t\t#http://" + server().address("/bytes?size=1048600")});
    ui.answerNext(Answer::Yes);
    EXPECT_FALSE(feeds().update(root()->child(0)));
    const std::vector<std::string> messages = ui.messages();
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages.back().find("These interNet file couldn't be downloaded"), 0u);
    // The stop message comes just before the final download failure message.
    const std::string& stopped = messages[messages.size() - 2];
    EXPECT_EQ(stopped.find("The download was stopped: it is larger than 1 MB."), 0u) << stopped;
    EXPECT_NE(stopped.find("QUIB_FEED_MAX_MB sets this limit"), std::string::npos) << stopped;
    // No partial download is left in the folder.
    EXPECT_TRUE(feedFiles().empty());
}

TEST(FeedText, authors_are_turned_to_last_name_first) {
    const std::pair<const char*, const char*> cases[] = {
        {"Ann Lee", "Lee, Ann"},  {"John Ronald Tolkien", "Tolkien, John Ronald"},
        {"Lee, Ann", "Lee, Ann"}, {"ann@example.org (Ann Lee)", "ann@example.org (Ann Lee)"},
        {"Plato", "Plato"},
    };
    // Two or more words become last word, comma, then the rest. Names with a comma, with an
    // address, or of one word are left as they are.
    for (const auto& [in, out] : cases) EXPECT_EQ(feedAuthorText(in), out) << in;
    // 70 characters are cut to 55 followed by " ...".
    EXPECT_EQ(feedAuthorText(std::string(70, 'x')), std::string(55, 'x') + " ...");
}

TEST(FeedText, only_web_links_become_web_items) {
    const std::pair<const char*, const char*> cases[] = {
        {"http://e.org/a", "#http://e.org/a"},
        {"HTTPS://e.org/a", "#http://e.org/a"},
        {"file:///etc/passwd", ". file:///etc/passwd"},
        {"# /etc/passwd", ". # /etc/passwd"},
        {"", ""},
    };
    // Only http and https links, in any case, become web items, written as http. Anything else
    // becomes a ". " note line, and an empty link gives an empty line.
    for (const auto& [in, out] : cases) EXPECT_EQ(feedLinkText(in), out) << in;
}

TEST(FeedText, stamps_are_read_back_from_the_twelve_characters_before_xml) {
    // Thirty seconds round up to the next minute, which here carries into the next day, month and
    // year.
    EXPECT_EQ(feedStamp({2026, 12, 31, 23, 59, 30}), "202701010000");
    EXPECT_GT(feedStampTime("/x/feed__202612110930.xml"), 0);
    // The twelve digits before ".xml" are read to the minute: one more in the last digit is 60
    // seconds later, whatever comes before "__".
    EXPECT_EQ(feedStampTime("/x/feed__202612110930.xml") + 60,
              feedStampTime("/x/feed~2__202612110931.xml"));
    // Ten digits, a non-digit, or no stamp at all each give 0.
    for (const char* name :
         {"/x/plain.xml", "/x/feed__2026121109.xml", "/x/feed__20261211093a.xml"})
        EXPECT_EQ(feedStampTime(name), 0) << name;
}

}  // namespace

}  // namespace quib::test
