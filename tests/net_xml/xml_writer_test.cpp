/*
 * Tests writeXml, which turns a master's tree back into text lines, and the round trip through a
 * file. The sitemap case edits one value, writes, rereads and writes again, expecting the same
 * tree and lines. The others check the layout of comments, declarations, long and nested content,
 * an empty master, and a tree far deeper than the parser allows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/xml/xml_object.h"
#include "net/xml/xml_parse.h"
#include "net_xml/xml_test_support.h"
#include "support/temp_dir.h"
#include "support/test_ui.h"

namespace quib::test {
namespace {

using Lines = std::vector<std::string>;

// Ends each line with CR LF, so the reread also reads those line ends.
std::string joined(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

class XmlWriter : public testing::Test {
protected:
    TempDir dir;
    TestUi ui;
    TxmlObjectMaster master{ui};
};

// The sitemap parses to 0 because it is not a feed, but its tree is kept and can be edited: the
// first url's lastmod gets a new value.
TEST_F(XmlWriter, a_sitemap_is_written_and_read_back) {
    ASSERT_EQ(xmlParse(ui, feedFixture("sitemap.xml"), nullptr, &master), 0);
    // What the sitemap update does: new lastmod values for the pages that have one.
    ASSERT_TRUE(master.selectFirst("url"));
    ASSERT_TRUE(master.selectChild("lastmod"));
    master.setContent("2026-12-11T10:00:00+00:00");
    const std::string changed = dumpTree(master);

    Lines lines;
    master.writeXml(lines);
    EXPECT_EQ(lines,
              (Lines{"<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                     "<urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">", "<url>",
                     "  <loc>https://www.example.com/</loc>",
                     "  <lastmod>2026-12-11T10:00:00+00:00</lastmod>",
                     "  <changefreq>weekly</changefreq>", "  <priority>1.0</priority>", "</url>",
                     "<url>", "  <loc>https://www.example.com/about.html</loc>",
                     "  <lastmod>2026-10-01</lastmod>", "</url>", "<url>",
                     "  <loc>https://www.example.com/contact.html</loc>", "</url>", "</urlset>"}));

    const std::string written = dir.file("sitemap.xml");
    writeFile(written, joined(lines));
    TxmlObjectMaster reread(ui);
    EXPECT_EQ(xmlParse(ui, written, nullptr, &reread), 0);
    // The reread tree matches the edited one and writes the same lines, so writing loses nothing
    // the parser reads.
    EXPECT_EQ(dumpTree(reread), changed);
    Lines again;
    reread.writeXml(again);
    EXPECT_EQ(again, lines);
    EXPECT_TRUE(ui.messages().empty());
}

// Below url each level adds two spaces; content of an element with children, or too long for one
// line, goes on its own line at the element's indentation, and an empty element becomes a start
// and end tag pair.
TEST_F(XmlWriter, long_content_comments_and_declarations_keep_the_file_well_formed) {
    const std::string longText(300, 'x');
    const std::string text =
        "<?xml version=\"1.0\"?>\n<?xml-stylesheet type=\"text/xsl\" href=\"s.xsl\"?>\n"
        "<!-- generated -->\n<urlset><url><loc>" +
        longText +
        "</loc><empty/><a><b>deep"
        "<c>deeper<d/></c></b></a></url></urlset>";
    ASSERT_EQ(xmlParseText(ui, text, "s.xml", 0, nullptr, &master), 0);
    Lines lines;
    master.writeXml(lines);
    EXPECT_EQ(lines, (Lines{"<?xml version=\"1.0\"?>",
                            "<?xml-stylesheet type=\"text/xsl\" href=\"s.xsl\"?>",
                            "<!-- generated -->",
                            "<urlset>",
                            "<url>",
                            "  <loc>",
                            "  " + longText,
                            "  </loc>",
                            "  <empty></empty>",
                            "  <a>",
                            "    <b>",
                            "    deep",
                            "      <c>",
                            "      deeper",
                            "        <d></d>",
                            "      </c>",
                            "    </b>",
                            "  </a>",
                            "</url>",
                            "</urlset>"}));
}

TEST_F(XmlWriter, an_empty_master_writes_nothing) {
    // writeXml replaces what the vector held, so an empty master leaves it empty.
    Lines lines{"old"};
    master.writeXml(lines);
    EXPECT_TRUE(lines.empty());
}

// Trees built by hand are not bound by the parser's depth cap: writing, searching and
// freeing one 100000 levels deep must not use the stack per level.
TEST_F(XmlWriter, a_very_deep_tree_is_written_searched_and_freed) {
    constexpr int kDepth = 100000;
    master.add8select("xml", "");
    for (int i = 0; i < kDepth; ++i) master.add8select("n", "");
    master.add8select("leaf", "end");
    // The failed search walks the whole tree; the root line, kDepth start and end tags and the
    // leaf line make 2 * kDepth + 2 lines.
    EXPECT_FALSE(master.selectFirstQuiet("missing"));
    ASSERT_TRUE(master.selectFirstQuiet("leaf"));
    Lines lines;
    master.writeXml(lines);
    ASSERT_EQ(lines.size(), 2u * kDepth + 2);
    EXPECT_EQ(lines[kDepth + 1], std::string(17, ' ') + "<leaf>end</leaf>");
    EXPECT_EQ(lines.back(), "</n>");
    master.clear();
    EXPECT_EQ(master.root(), nullptr);
}

}  // namespace
}  // namespace quib::test
