// Copying an "<?xml" sub-tree as an XML document, and the finisher on its own.
#include "exchange/tree_to_xml.h"

#include <cstdio>

#include "exchange/copy_item_tree.h"
#include "exchange/feed_date.h"
#include "exchange/xml_finisher.h"
#include "model/type_table.h"
#include "platform/headless_platform.h"
#include "store/store_fixture.h"
#include "tree/tree_loader.h"

namespace quib::test {
namespace {

// An XML document kept as items: the texts with their "<", as the feed code writes them.
class XmlCopy : public StoreTest {
protected:
    // The header item declares ISO-8859-1, and the description holds single-byte text with a "!b "
    // lead. The type 83 item names item.xml, whose UTF-8 content is read in. "Other" has no
    // children.
    void SetUp() override {
        StoreTest::SetUp();
        writeFile(files.file("item.xml"), "<item><title>Caf\xC3\xA9</title></item>");
        const int root = addItem(0, 91, "Root");
        const int xml = addItem(root, 1, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
        const int rss = addItem(xml, 1, "<rss version=\"2.0\"><channel>");
        addItem(rss, 1, "<title>News & more</title>");
        addItem(rss, 1, "<pubDate>Fri, 11 Dec 26 14:30 GMT</pubDate>");
        addItem(rss, 1, "<description>!b R\xE9sum\xE9</description>");
        addItem(rss, 83, files.file("item.xml"));
        addItem(xml, 1, "</channel></rss>");
        addItem(root, 5, "Other");
        TreeNode* top = loader.loadRoot();
        loader.node_loadChildren(top);
        feed = top->child(0);
        other = top->child(1);
    }
    // Default flags are used, so only the question answer decides between XML and text.
    TreeCopyResult copyTree(TreeNode* node) {
        return copyTreeToClipboard(loader, node, types, ui, clipboard, TreeCopyFlags{});
    }
    TempDir files;
    TxCharList types;
    Tree tree;
    NodeRegistry registry;
    TreeLoader loader{store, tree, registry, types, nullptr, ui};
    MemoryClipboard clipboard;
    TreeNode* feed = nullptr;
    TreeNode* other = nullptr;
};

// With Ok the header is rewritten to UTF-8 and each line is indented by its depth below the
// header. "&" is escaped, and the date is brought into one form: "26" becomes 2026, with seconds
// and "+0000" added. The description loses "!b " and becomes UTF-8. The file content is inserted
// unindented. Lines are joined by CRLF with none after the last.
TEST_F(XmlCopy, a_small_feed_sub_tree_becomes_an_xml_document) {
    ui.answerNext(Answer::Ok);
    TreeCopyResult result = copyTree(feed);
    ASSERT_TRUE(result.copied);
    EXPECT_EQ(ui.questions(), (std::vector<std::string>{"Convert to XML?"}));
    EXPECT_EQ(clipboard.text(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
              "\t<rss version=\"2.0\"><channel>\r\n"
              "\t\t<title>News &amp; more</title>\r\n"
              "\t\t<pubDate>Fri, 11 Dec 2026 14:30:00 +0000</pubDate>\r\n"
              "\t\t<description>R\xC3\xA9sum\xC3\xA9</description>\r\n"
              "<item><title>Caf\xC3\xA9</title></item>\r\n"
              "\t</channel></rss>");
}

// Cancel falls back to a plain text copy, and the status counts the seven items of the sub-tree.
TEST_F(XmlCopy, cancel_copies_the_sub_tree_as_text) {
    ui.answerNext(Answer::Cancel);
    TreeCopyResult result = copyTree(feed);
    ASSERT_TRUE(result.copied);
    EXPECT_EQ(result.status, " > > > > >  7   Items copy to clipboard");
    EXPECT_EQ(clipboard.text().substr(0, 12), "<?xml versio");
}

// A missing referenced file gives two messages, and the clipboard keeps its earlier text.
TEST_F(XmlCopy, a_missing_file_stops_the_xml_copy) {
    std::remove(files.file("item.xml").c_str());
    ui.answerNext(Answer::Ok);
    clipboard.setText("before");
    EXPECT_FALSE(copyTree(feed).copied);
    EXPECT_EQ(ui.messages(), (std::vector<std::string>{"File not found: " + files.file("item.xml"),
                                                       "tree2xml FAIL"}));
    EXPECT_EQ(clipboard.text(), "before");
}

TEST_F(XmlCopy, an_item_without_children_is_no_tree) {
    EXPECT_FALSE(copyTree(other).copied);
    EXPECT_EQ(ui.messages(), (std::vector<std::string>{"no tree ( no childs in item )"}));
}

TEST(XmlFinisher, reports_what_is_left_open) {
    struct Case {
        std::vector<std::string> lines;
        const char* message;
    } cases[] = {
        {{"<?xml version=\"1.0\"?>", "<a/>"},
         "miss \"ISO-8859-1\" or \"UTF-8\" in Line: 1\r\r<?xml version=\"1.0\"?>"},
        {{"<?xml encoding=\"UTF-8\"?>", "<a>", "<!-- open", "</a>"}, "miss \"-->\" in Line: 3"},
        {{"<?xml encoding=\"UTF-8\"?>", "<a>", "<b x=\"1\"", "</a>"}, "miss \">\" in Line: 3"},
        {{"<?xml encoding=\"UTF-8\"?>", "<a>", "<b>", "</a>"}, "missing </b>"},
        {{"<?xml encoding=\"UTF-8\"?>", "<a>"}, "missing </a>"},
        {{}, "miss \"ISO-8859-1\" or \"UTF-8\" in Line: 1\r\r"},
    };
    for (const Case& c : cases) {
        XmlFinish finished = finishXml(c.lines);
        EXPECT_FALSE(finished.ok);
        EXPECT_EQ(finished.message, c.message);
    }
}

// "<" and ">" in text are escaped and "&amp;" stays as it is. "&auml;" becomes its UTF-8
// character, the numeric reference stays, and "&bogus;" and a bare "&" are escaped. Comment text
// is untouched. A lower-case "utf-8" is accepted.
TEST(XmlFinisher, escapes_text_and_keeps_comments_and_references) {
    XmlFinish finished =
        finishXml({"<?xml encoding=\"utf-8\"?>", "<a>1 < 2 &amp; 3 > 2 &auml; &#169; &bogus; &</a>",
                   "<!-- a < b & c -->"});
    ASSERT_TRUE(finished.ok) << finished.message;
    EXPECT_EQ(finished.text,
              "<?xml encoding=\"utf-8\"?>\r\n<a>1 &lt; 2 &amp; 3 &gt; 2 \xC3\xA4 &#169; "
              "&amp;bogus; &amp;</a>\r\n<!-- a < b & c -->");
}

// A missing weekday is computed and a wrong one replaced: "Mon, 1 Jan 99" becomes Fri 1999. EST
// gives -0500. ISO forms lose fractional seconds and the colon in the offset, and a bare date gets
// midnight +0000. An impossible date, an unparsable word and an empty string come back unchanged.
TEST(FeedDate, brings_the_usual_forms_into_one) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"Fri, 11 Dec 2026 14:30:05 +0100", "Fri, 11 Dec 2026 14:30:05 +0100"},
        {"11 Dec 2026 14:30 EST", "Fri, 11 Dec 2026 14:30:00 -0500"},
        {"Mon, 1 Jan 99 00:00:00 GMT", "Fri, 01 Jan 1999 00:00:00 +0000"},
        {"2026-12-11T14:30:05Z", "Fri, 11 Dec 2026 14:30:05 +0000"},
        {"2024-02-29T08:00:00.123+05:30", "Thu, 29 Feb 2024 08:00:00 +0530"},
        {"2026-12-11", "Fri, 11 Dec 2026 00:00:00 +0000"},
        {"2025-02-29T10:00:00Z", "2025-02-29T10:00:00Z"},
        {"yesterday", "yesterday"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(feedDate(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace quib::test
