/*
 * Checks the wikitext scanner and the cleaning of heading text. scanWikitext walks the text once
 * and returns entries for links, headings, main-article templates and infobox parts, together with
 * the infobox class; comments, references, source blocks, reference lists and external links are
 * skipped. cleanWikitext removes link marks and formatting quotes, but only the first template and
 * the first tag.
 */
#include "devo/wikitext_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quib {
namespace {

struct ScanCase {
    const char* name;
    std::string text;
    std::vector<std::string> entries;
};

// Only a link's first letter is raised and its whole inner text is kept, pipe included; nested
// links stay part of the outer one. Main-article templates in several languages give their first
// argument, skipping "prefixo=" and taking a linked argument as a link, and only at brace depth
// one; stray closers never push depths below zero.
TEST(WikitextScan, collects_links_headings_and_main_articles_and_skips_what_is_not_article) {
    const std::vector<ScanCase> cases = {
        {"links at depth one, first letter upper case", "a [[b]] c [[x|y]]", {"B", "X|y"}},
        {"a link inside a link is part of the outer one",
         "[[File:a|see [[Inner]]]] [[c]]",
         {"File:a|see [[Inner]]", "C"}},
        {"comment ends at its first >", "<!-- [[Hidden]] --> [[Shown]]", {"Shown"}},
        {"reference element", "<ref name=\"a\">[[Cited]]</ref>[[After]]", {"After"}},
        {"self-closing reference", "<ref name=\"a\"/>[[After]]", {"After"}},
        {"source block", "<source lang=\"c\">[[Code]]</source>[[After]]", {"After"}},
        {"reference list template", "{{Refbegin}}[[Book]]{{refend}}[[After]]", {"After"}},
        {"external link", "[http://example.org [[Not]]] [[After]]", {"After"}},
        {"level-2 heading with its signs", "\n==History==\n", {"==History=="}},
        {"level-3 heading", "\n=== Early years ===\n", {"=== Early years ==="}},
        {"heading cleaned: only its first tag goes",
         "== The [[Port|port]] <small>old</small> ''era'' ==",
         {"== The portold</small> era =="}},
        {"heading without closer ends at its line", "== Open\n[[Next]]", {"== Open", "Next"}},
        {"main", "{{main|History of X}}", {"History of X"}},
        {"siehe auch", "{{siehe auch|Geschichte}}", {"Geschichte"}},
        {"Article d\xC3\xA9taill\xC3\xA9",
         "{{Article d\xC3\xA9taill\xC3\xA9|Histoire}}",
         {"Histoire"}},
        {"article d\xC3\xA9taill\xC3\xA9",
         "{{article d\xC3\xA9taill\xC3\xA9|Histoire}}",
         {"Histoire"}},
        {"ap", "{{ap|Historia}}", {"Historia"}},
        {"vedi anche", "{{vedi anche|Storia|altro}}", {"Storia"}},
        {"artigo principal with prefixo",
         "{{artigo principal|prefixo=x|Hist\xC3\xB3ria}}",
         {"Hist\xC3\xB3ria"}},
        {"artigo principal", "{{artigo principal|Hist\xC3\xB3ria}}", {"Hist\xC3\xB3ria"}},
        {"argument naming a link gives no main article", "{{main|[[Linked]]}}", {"Linked"}},
        {"main template only at brace depth one", "{{x|{{main|Deep}}}}", {}},
        {"infobox line, links and closing entries",
         "{{Infobox person\n| spouse = [[Bea]]\n}}[[After]]",
         {"== Infobox person ==", "++Bea", "", "", "After"}},
        {"stray closers keep depths at zero", "}} ]] }} [[a]] {{main|M}}", {"A", "M"}},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(scanWikitext(c.text).entries, c.entries);
    }
}

TEST(WikitextScan, the_infobox_names_the_class_and_an_article_without_has_none) {
    // The class is the word or words after "Infobox", either case, up to the first pipe or line
    // end.
    EXPECT_EQ(scanWikitext("{{Infobox river | name = Wend}}").infoboxClass, "river");
    EXPECT_EQ(scanWikitext("{{infobox settlement\n}}").infoboxClass, "settlement");
    EXPECT_EQ(scanWikitext("{{Short|a}} [[b]]").infoboxClass, "");
}

TEST(WikitextScan, unterminated_constructs_end_at_the_text_end) {
    // An unterminated construct swallows the rest of the text, so no entry may carry the "[[a"
    // inside it.
    for (const char* text : {"<!-- [[a]]", "<ref>[[a]]", "<source>[[a]]", "{{Refbegin}}[[a]]",
                             "[http://x [[a]]", "[[a", "[[a|b", "{{main|a", "{{Infobox x", "<ref",
                             "==", "{{artigo principal|prefixo", "[[", "{{"}) {
        SCOPED_TRACE(text);
        const WikitextScan scan = scanWikitext(text);
        for (const std::string& entry : scan.entries)
            EXPECT_EQ(entry.find("[[a"), std::string::npos);
    }
    // A link left open to the end gives no entry at all.
    EXPECT_TRUE(scanWikitext("[[Open link target").entries.empty());
}

TEST(WikitextScan, cleaning_removes_the_first_template_and_tag_and_the_link_marks) {
    // Only the first template goes, so the second stays in the text.
    EXPECT_EQ(cleanWikitext("A {{x|y}} B {{z}}"), "A  B {{z}}");
    EXPECT_EQ(cleanWikitext("A <b>B</b>"), "AB</b>");
    EXPECT_EQ(cleanWikitext("[[a|b]] and [[c]] ''d''"), "b and c d");
    // An unclosed template runs to the end and takes everything with it.
    EXPECT_EQ(cleanWikitext("{{open"), "");
}

}  // namespace
}  // namespace quib
