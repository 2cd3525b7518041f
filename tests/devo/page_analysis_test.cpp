/*
 * Checks the analysis of a saved encyclopedia HTML page. scanWikiPage reads the page language and
 * walks the article content into entries, and pageTreeText turns a page into tree text with a line
 * count, or returns false with a message. The tests use kPageHead, a minimal page head with a
 * language, a first heading and the content container, followed by the markup under test.
 */
#include "devo/page_analysis.h"

#include <gtest/gtest.h>

#include "devo/wiki_page_scan.h"
#include "devo_test_support.h"

namespace quib {
namespace {

using test::kDevoNow;
using test::kDevoStamp;
using test::treeText;

// The smallest head the scan accepts: it gives language "de", title "T" and the point where the
// content walk begins.
const std::string kPageHead =
    "<html lang=\"de\"><body class=\"mediawiki\"><h1 id=\"firstHeading\">T</h1>"
    "<div id=\"mw-content-text\">";

TEST(PageAnalysis, a_saved_page_gives_categories_infobox_title_and_sections_up_to_external_links) {
    DevoText result;
    std::string message;
    ASSERT_TRUE(pageTreeText(test::devoFixture("harbour_town.html"), "wikipedia.org", kDevoNow,
                             result, message))
        << message;
    // Unlike the raw analysis, the root line has no class part and is marked "(page)"; categories
    // use ",.wp" while content links use ",. wp", and the walk ends before the external links
    // section.
    EXPECT_EQ(result.text, treeText({",:wp.en_data::  -  Harbour Town  // " +
                                         std::string(kDevoStamp) + " (page) n= 22",
                                     "\t#http://en.wikipedia.org/wiki/Harbour_Town",
                                     "\t ",
                                     "\t,.wp.en_lem::  -  Harbour Town",
                                     "\t ",
                                     "\t,.wp.en_cat::  -  Towns in Freedonia",
                                     "\t,.wp.en_cat::  -  Ports",
                                     "\t ",
                                     "\t. = Infobox =",
                                     "\t,. wp.en_info::  -  Freedonia",
                                     "\t,. wp.en_info::  -  Ada Quill",
                                     "\t ",
                                     "\t. = Harbour Town =",
                                     "\t,. wp.en_lem::  -  North coast",
                                     "\t,. wp.en_lem::  -  Freedonia",
                                     "\t ",
                                     "\t. = History =",
                                     "\t,. wp.en_lem::  -  Fisher folk",
                                     "\t ",
                                     "\t. === Early years (before 1800) ===",
                                     "\t,. wp.en_lem::  -  Port Lumen",
                                     "\t,. wp.en_lem::  -  Caf\xE9 Wend",
                                     "\t "}));
    // The count equals the number of lines in the text, root line included.
    EXPECT_EQ(result.count, 22);
}

struct WalkCase {
    const char* name;
    std::string content;
    // Every expected list begins with an empty entry and "= T =" from the title, so cases list
    // only what follows.
    std::vector<std::string> entries;  // after the title's
};

TEST(PageAnalysis, the_walk_stops_at_each_marker_and_passes_tables_over) {
    const std::string link = "<p><a href=\"/wiki/Before\">b</a></p>";
    const std::string after = "<p><a href=\"/wiki/After\">a</a></p>";
    // The first four markers end the walk after the link before them; a table's links are skipped
    // but the walk goes on after it; both levels of a nested list count. In these cases an empty
    // entry follows a paragraph's links, while list items add none.
    const std::vector<WalkCase> cases = {
        {"navigation content", link + "<div class=\"NavContent\">" + after, {"Before", ""}},
        {"navigation box", link + "<table class=\"navbox\">" + after, {"Before", ""}},
        {"references", link + "<ol class=\"references\">" + after, {"Before", ""}},
        {"external links",
         link + "<h2><span class=\"mw-headline\" id=\"External_links\">x</span></h2>" + after,
         {"Before", ""}},
        {"table", "<table><tr><td>" + link + "</td></tr></table>" + after, {"After", ""}},
        {"nested list",
         "<ul><li><ul><li><a href=\"/wiki/In\">i</a></li></ul></li>"
         "<li><a href=\"/wiki/Out\">o</a></li></ul>",
         {"In", "Out"}},
        {"numbered list", "<ol><li><a href=\"/wiki/N\">n</a></li></ol>", {"N"}},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> expected = {"", "= T ="};
        expected.insert(expected.end(), c.entries.begin(), c.entries.end());
        const WikiPageScan scan = scanWikiPage(kPageHead + c.content);
        EXPECT_EQ(scan.language, "de");
        EXPECT_EQ(scan.entries, expected);
    }
}

TEST(PageAnalysis, each_category_prefix_gives_a_category_line) {
    // Six category prefixes, some percent-encoded, all give de_cat lines with the prefix removed,
    // while "Portal:" is no category and keeps its prefix as a content lemma.
    const std::string page =
        kPageHead + "</div><div id='catlinks'><ul>" + "<a href=\"/wiki/Category:A\">" +
        "<a href=\"/wiki/Categor%C3%ADa:B\">" + "<a href=\"/wiki/Kategorie:C\">" +
        "<a href=\"/wiki/Cat%C3%A9gorie:D\">" + "<a href=\"/wiki/Categorie:E\">" +
        "<a href=\"/wiki/Categoria:F\">" + "<a href=\"/wiki/Portal:G\"></ul></div>";
    DevoText result;
    std::string message;
    ASSERT_TRUE(pageTreeText(page, "wikipedia.org", kDevoNow, result, message)) << message;
    EXPECT_NE(result.text.find(treeText({"\t,.wp.de_cat::  -  A", "\t,.wp.de_cat::  -  B",
                                         "\t,.wp.de_cat::  -  C", "\t,.wp.de_cat::  -  D",
                                         "\t,.wp.de_cat::  -  E", "\t,.wp.de_cat::  -  F",
                                         "\t,. wp.de_lem::  -  Portal:G", "\t "})),
              std::string::npos)
        << result.text;
}

TEST(PageAnalysis, an_unterminated_link_target_stops_with_the_block) {
    DevoText result;
    std::string message;
    // The href has no closing quote, so the link target cannot end inside the paragraph.
    const std::string block = "<p>see <a href=\"/wiki/Open_target</p>";
    EXPECT_FALSE(pageTreeText(kPageHead + block, "wikipedia.org", kDevoNow, result, message));
    // The message quotes the block up to where it ends, with its closing tag left out.
    EXPECT_EQ(message, "Error in \r\r<p>see <a href=\"/wiki/Open_target");
    // A failed analysis leaves no partial text in the result.
    EXPECT_TRUE(result.text.empty());
}

TEST(PageAnalysis, a_page_without_anything_of_an_article_is_refused) {
    DevoText result;
    std::string message;
    // A page without the article markers gives no entries, and the analysis refuses it with
    // kPageNothingFound.
    EXPECT_FALSE(pageTreeText("<html><body>Hello</body></html>", "wikipedia.org", kDevoNow, result,
                              message));
    EXPECT_EQ(message, kPageNothingFound);
}

}  // namespace
}  // namespace quib
