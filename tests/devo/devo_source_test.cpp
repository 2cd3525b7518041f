/*
 * Checks how a selected item is turned into an analysis source and how its addresses and file
 * names are built. chooseDevoSource takes an item type, its text and the wiki domain, and returns
 * a DevoSource with a kind, a refusal message and, for usable items, language, article and
 * address. rawPageAddress and rawFileName then take that source to give the address of the raw
 * text and the name under which the download is saved. articleTitle turns the stored article into
 * a display title.
 */
#include "devo/devo_source.h"

#include <gtest/gtest.h>

#include "model/type_ids.h"

namespace quib {
namespace {

// One classification case: item type and text in, expected kind and message out; message is empty
// for every accepted kind.
struct SourceCase {
    const char* name;
    int type;
    std::string text;
    DevoKind kind;
    std::string message;
};

TEST(DevoSource, the_selected_item_chooses_download_wikitext_file_page_or_a_refusal) {
    // Web items need "<language>.<domain>/wiki/"; "als", another host, or a path outside /wiki/ is
    // refused. Files need "wp_w__...(lang).txt" for wikitext, a wp__ or "Wikipedia" name for a
    // page (extension case ignored), and other names or extensions are refused with their own
    // messages; a note item is refused whatever its text.
    const std::vector<SourceCase> cases = {
        {"web item on the encyclopedia", txInternet, "en.wikipedia.org/wiki/Harbour_Town",
         DevoKind::Download, ""},
        {"another wiki host", txInternet, "en.wikiquote.org/wiki/Harbour_Town", DevoKind::Refused,
         kDevoWrongItem},
        {"three-letter language code", txInternet, "als.wikipedia.org/wiki/Harbour_Town",
         DevoKind::Refused, kDevoWrongItem},
        {"no article path", txInternet, "en.wikipedia.org/w/index.php", DevoKind::Refused,
         kDevoWrongItem},
        {"saved wikitext", txFile, "/d/wp_w__Harbour_Town__26_1211__(en).txt",
         DevoKind::WikitextFile, ""},
        {"saved wikitext without language", txFile, "/d/wp_w__Harbour_Town.txt", DevoKind::Refused,
         kDevoBadFileName},
        {"saved page", txFile, "/d/wp__Harbour_Town__26_1211__(en).htm", DevoKind::Page, ""},
        {"page named wikipedia", txFile, "/d/Harbour Town - Wikipedia.HTML", DevoKind::Page, ""},
        {"page of another site", txFile, "/d/harbour.htm", DevoKind::Refused, kDevoNoWikip},
        {"other file type", txFile, "/d/wp__Harbour_Town__(en).pdf", DevoKind::Refused,
         kDevoIllegalType},
        {"other text file", txFile, "/d/notes.txt", DevoKind::Refused, kDevoIllegalType},
        {"note item", txNote, "en.wikipedia.org/wiki/Harbour_Town", DevoKind::Refused,
         kDevoWrongItem},
    };
    for (const SourceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DevoSource source = chooseDevoSource(c.type, c.text, "wikipedia.org");
        EXPECT_EQ(source.kind, c.kind);
        EXPECT_EQ(source.message, c.message);
    }
}

TEST(DevoSource, a_saved_wikitext_names_its_article_and_language) {
    const DevoSource source =
        chooseDevoSource(txFile, "/d/wp_w__Caf%C3%A9_Wend__26_1211__(fr).txt", "wikipedia.org");
    EXPECT_EQ(source.language, "fr");
    EXPECT_EQ(source.article, "Caf%C3%A9_Wend");
    EXPECT_EQ(source.address, "fr.wikipedia.org/wiki/Caf%C3%A9_Wend");
    // The stored article stays percent-encoded; only articleTitle turns underscores into spaces
    // and the encoded UTF-8 into the single-byte display text.
    EXPECT_EQ(articleTitle(source.article), "Caf\xE9 Wend");
}

TEST(DevoSource, the_raw_address_carries_the_article_percent_encoded) {
    // Already-encoded text passes unchanged and '/' stays, while raw bytes, '&', '=', spaces, CR,
    // LF and ':' are encoded so the title stays one query value; a '#' and all after it are
    // dropped.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Harbour_Town", "Harbour_Town"},
        {"AC/DC", "AC/DC"},
        {"Caf%C3%A9", "Caf%C3%A9"},
        {"Caf\xE9", "Caf%C3%A9"},
        {"A&action=edit", "A%26action%3Dedit"},
        {"A b\r\nHost: x", "A%20b%0D%0AHost%3A%20x"},
        {"Page#Section", "Page"},
    };
    for (const auto& [article, encoded] : cases) {
        SCOPED_TRACE(article);
        DevoSource source;
        source.language = "en";
        source.article = article;
        EXPECT_EQ(rawPageAddress(source, "wikipedia.org"),
                  "en.wikipedia.org/w/index.php?action=raw&title=" + encoded + "&maxlag=4");
    }
}

TEST(DevoSource, the_raw_file_name_is_the_page_download_name_as_wikitext) {
    const DevoSource source =
        chooseDevoSource(txInternet, "en.wikipedia.org/wiki/Harbour_Town", "wikipedia.org");
    // The name is the page prefix with "w" added, the article, "__YY_MMDD__" from the date
    // (2026-12-11 gives "26_1211"), the language in parentheses and ".txt".
    EXPECT_EQ(rawFileName(source, "wikipedia.org", "wp__", DateTime{2026, 12, 11}),
              "wp_w__Harbour_Town__26_1211__(en).txt");
    // Whatever the article, the name stays inside the download folder.
    DevoSource hostile = source;
    // The name is derived from the address, so parent-directory steps in it must not give a slash
    // in the result.
    hostile.address = "en.wikipedia.org/wiki/../../etc/passwd";
    EXPECT_EQ(rawFileName(hostile, "wikipedia.org", "wp__", DateTime{2026, 12, 11}).find('/'),
              std::string::npos);
}

}  // namespace
}  // namespace quib
