/*
 * Checks the tree text built from an article's raw wikitext. rawTreeText takes the text, a
 * RawArticle with language, title, address, saved file path and a from-file flag, and the current
 * moment, and returns the text with its line count. The root line carries the infobox class, the
 * stamp and the source mark, and categories are gathered at the top wherever they appear.
 */
#include "devo/raw_analysis.h"

#include <gtest/gtest.h>

#include "devo_test_support.h"

namespace quib {
namespace {

using test::kDevoNow;
using test::kDevoStamp;
using test::treeText;

// Fields in order: language, title, address, saved file path, and whether the text was read from
// that file.
RawArticle harbourTown(bool fromFile) {
    return {"en", "Harbour Town", "en.wikipedia.org/wiki/Harbour_Town",
            "/down/wp_w__Harbour_Town__26_1211__(en).txt", fromFile};
}

// The "# <path>" line appears in both modes because the article carries a path either way; only
// the mark in the root line differs.
std::vector<std::string> harbourTownLines(const std::string& mode) {
    return {",:wp.en_data::  -  Harbour Town  // wp.en_class__settlement::  // " +
                std::string(kDevoStamp) + " " + mode + " n= 30",
            "\t#http://en.wikipedia.org/wiki/Harbour_Town",
            "\t# /down/wp_w__Harbour_Town__26_1211__(en).txt",
            "\t ",
            "\t,.wp.en_lem::  -  Harbour Town",
            "\t ",
            "\t,.wp.en_cat::  -  Towns in Freedonia",
            "\t,.wp.en_cat::  -  Hafenstadt",
            "\t ",
            "\t ",
            "\t. = Infobox settlement =",
            "\t,.wp.en_info::  -  Freedonia",
            "\t,.wp.en_info::  -  Ada Quill",
            "\t",
            "\t",
            "\t,.wp.en_lem::  -  North coast",
            "\t,.wp.en_lem::  -  Freedonia",
            "\t,.wp.en_lem::  -  River Wend",
            "\t ",
            "\t. = History =",
            "\t,.wp.en_lem::  -  History of Harbour Town",
            "\t,.wp.en_lem::  -  Fisher folk",
            "\t ",
            "\t. === Early years ===",
            "\t,.wp.en_lem::  -  See also target",
            "\t,.wp.en_lem::  -  Port Lumen",
            "\t ",
            "\t. = Economy =",
            "\t,.wp.en_lem::  -  Tourism",
            "\t "};
}

TEST(RawAnalysis, an_article_gives_root_address_file_lemma_categories_and_the_other_lines) {
    const DevoText result =
        rawTreeText(test::devoFixture("harbour_town.wiki"), harbourTown(false), kDevoNow);
    // The whole text must match line for line, so any change to ordering or spacing shows here.
    EXPECT_EQ(result.text, treeText(harbourTownLines("(API)")));
    EXPECT_EQ(result.count, 30);
}

TEST(RawAnalysis, the_saved_file_gives_the_same_lines_marked_as_a_file) {
    const DevoText result =
        rawTreeText(test::devoFixture("harbour_town.wiki"), harbourTown(true), kDevoNow);
    EXPECT_EQ(result.text, treeText(harbourTownLines("(API-file)")));
}

TEST(RawAnalysis, an_article_without_infobox_has_no_class) {
    // Without an infobox the class is noClass rather than empty.
    const DevoText result = rawTreeText("[[A]]", harbourTown(false), kDevoNow);
    EXPECT_EQ(result.text.substr(0, result.text.find("\r\n")),
              ",:wp.en_data::  -  Harbour Town  // wp.en_class__noClass::  // " +
                  std::string(kDevoStamp) + " (API) n= 9");
}

TEST(RawAnalysis, each_category_prefix_goes_to_the_top_and_texts_come_out_in_windows_1252) {
    // Category links sit between ordinary links and after them; each prefix shown is removed and
    // all four go above the lemmas.
    const DevoText result = rawTreeText(
        "[[Caf\xC3\xA9]] [[Category:A]] [[Kategorie:B]] [[Categoria:C]] "
        "[[Cat\xC3\xA9gorie:D]] [[Infobox]]{{Infobox a b|x}}",
        harbourTown(false), kDevoNow);
    const std::string lemmaLines = "\t,.wp.en_lem::  -  Harbour Town\r\n\t \r\n";
    const size_t lemma = result.text.find(lemmaLines);
    ASSERT_NE(lemma, std::string::npos);
    // The UTF-8 link text comes out as one windows-1252 byte, and a link named "Infobox" stays an
    // ordinary lemma.
    EXPECT_EQ(
        result.text.substr(lemma + lemmaLines.size()),
        treeText({"\t,.wp.en_cat::  -  A", "\t,.wp.en_cat::  -  B", "\t,.wp.en_cat::  -  C",
                  "\t,.wp.en_cat::  -  D", "\t ", "\t,.wp.en_lem::  -  Caf\xE9",
                  "\t,.wp.en_lem::  -  Infobox", "\t ", "\t. = Infobox a b", "\t", "\t", "\t "}));
    // Spaces in the infobox class become underscores in the root line.
    EXPECT_NE(result.text.find("class__a_b::"), std::string::npos);
}

}  // namespace
}  // namespace quib
