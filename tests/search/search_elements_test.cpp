/*
 * Tests searchElements, which splits an item's text by its type into elements the user can click.
 * The type chars come first. A file gives its whole path, folder, name, stem and extension. An
 * address gives its host, its path steps, its last step, and that step split at ampersands. Any
 * other text gives runs of letters and digits; a true last argument keeps "call-back" whole.
 * ElementLine builds a search text from picked elements. Neighbours are joined with a blank,
 * distant elements with " .. ", and continuing parts with nothing.
 */
#include "search/search_elements.h"

#include <gtest/gtest.h>

#include "model/type_ids.h"

namespace quib {
namespace {

std::vector<std::string> texts(const std::vector<SearchElement>& elements) {
    std::vector<std::string> out;
    for (const SearchElement& e : elements) out.push_back(e.text);
    return out;
}

using Texts = std::vector<std::string>;

TEST(SearchElements, a_file_gives_its_path_and_the_parts_of_it) {
    EXPECT_EQ(texts(searchElements(txFile, "# ", "/home/u/map.imw.txt", true)),
              (Texts{"# ", "/home/u/map.imw.txt", "/home/u", "map.imw.txt", "map", ".imw.txt"}));
    EXPECT_EQ(texts(searchElements(txFile, "# ", "C:\\docs\\a.pdf", true)),
              (Texts{"# ", "C:\\docs\\a.pdf", "C:\\docs", "a.pdf", "a", ".pdf"}));
}

TEST(SearchElements, an_address_gives_its_parts_split_at_ampersands) {
    EXPECT_EQ(texts(searchElements(txInternet, "#http://", "x.org/a/list?p=1&q=2", true)),
              (Texts{"#http://", "x.org/a/list?p=1&q=2", "x.org", "x.org/a", "list?p=1&q=2",
                     "list?p=1", "q=2"}));
}

TEST(SearchElements, other_texts_give_runs_of_letters_and_digits) {
    std::vector<SearchElement> plain =
        searchElements(txNote, ". ", "M\xFCller, call-back 2026", false);
    EXPECT_EQ(texts(plain), (Texts{". ", "M\xFCller", "call", "back", "2026"}));
    // adjacent is true only when a single character separates the element from the one before.
    EXPECT_FALSE(plain[2].adjacent);  // ", " is two characters
    EXPECT_TRUE(plain[3].adjacent);   // "-" is one
    EXPECT_EQ(texts(searchElements(txNote, ". ", "M\xFCller, call-back 2026", true)),
              (Texts{". ", "M\xFCller", "call-back", "2026"}));
}

TEST(SearchElements, the_line_starts_after_the_type_chars_and_ctrl_clicks_add) {
    std::vector<SearchElement> e = searchElements(txNote, ". ", "alpha beta-gamma  delta", false);
    ElementLine line(". ");
    // start skips the type chars element and takes the first text element.
    line.start(e);
    EXPECT_EQ(line.text(), "alpha");
    line.add(e[2]);  // beta: one blank between
    EXPECT_EQ(line.text(), "alpha beta");
    line.add(e[4]);  // delta: far away
    // "delta" is two blanks away from "gamma" and not next to "beta", so it is joined with " .. ".
    EXPECT_EQ(line.text(), "alpha beta .. delta");
    line.add(e[0]);  // the type chars go in front
    // Adding the type chars element puts it in front of the line, followed by " .. ".
    EXPECT_EQ(line.text(), ".  .. alpha beta .. delta");
    line.put(e[3]);
    // put replaces the whole line with the one element.
    EXPECT_EQ(line.text(), "gamma");
    // Each search text gets its own prefix, "+ " or "! ", in front of the line.
    EXPECT_EQ(keySearchText(line.text()), "+ gamma");
    EXPECT_EQ(humanSearchText(line.text()), "! gamma");
}

TEST(SearchElements, parts_that_continue_each_other_join_without_a_blank) {
    std::vector<SearchElement> e = searchElements(txFile, "# ", "/d/notes.txt", true);
    ElementLine line("# ");
    line.put(e[4]);  // "notes"
    // ".txt" begins where "notes" ends in the path, so the two are joined with no blank.
    line.add(e[5]);  // ".txt" continues it
    EXPECT_EQ(line.text(), "notes.txt");
}

}  // namespace
}  // namespace quib
