/*
 * Drives pane commands, each a function from PaneText to PaneText, through one fixture that
 * compares the new text, selection start and selection length. Four instantiations cover snippet
 * insertion, quoted-printable decoding, UTF-8 decoding and encoding, and plain text to paragraph
 * markup. Test names come from the name field through test::byName. The converting commands act on
 * the selection when it is non-empty and on the whole text otherwise, and they report the
 * selection in terms of the new text.
 */
#include <gtest/gtest.h>

#include <string>

#include "html/text_conversions.h"
#include "support/case_names.h"

namespace quib {
namespace {

using PaneCommand = PaneText (*)(const PaneText&);

struct Case {
    const char* name;
    PaneCommand command;
    PaneText before;
    PaneText after;
};

class PaneCommands : public testing::TestWithParam<Case> {};

TEST_P(PaneCommands, change_text_and_selection) {
    PaneText result = GetParam().command(GetParam().before);
    EXPECT_EQ(result.text, GetParam().after.text);
    EXPECT_EQ(result.selStart, GetParam().after.selStart);
    EXPECT_EQ(result.selLength, GetParam().after.selLength);
}

// Snippets go in at the selection start. The start moves past the inserted opening text while the
// length is kept: 1 plus the 12 characters of &bull;&nbsp; gives 13. A link is inserted before the
// selected x, 21 characters on. Bold wraps the selection, or inserts an empty pair at a bare
// cursor. Out-of-range values are clamped: start 99 on ab becomes 2 and length 5 becomes 0, so the
// break ends at 6. Length 50 from 1 covers only one character.
INSTANTIATE_TEST_SUITE_P(
    Snippets, PaneCommands,
    testing::Values(
        Case{"bullet_at_cursor", insertBullet, {"ab", 1, 0}, {"a&bull;&nbsp;b", 13, 0}},
        Case{"bullet_before_selection", insertBullet, {"abc", 1, 2}, {"a&bull;&nbsp;bc", 13, 2}},
        Case{"bold_wraps_selection", wrapBold, {"one two", 4, 3}, {"one <b>two</b>", 7, 3}},
        Case{"bold_pair_at_cursor", wrapBold, {"ab", 1, 0}, {"a<b></b>b", 4, 0}},
        Case{"line_break", insertLineBreak, {"ab", 2, 0}, {"ab<br>", 6, 0}},
        Case{"anchor", insertAnchor, {"", 0, 0}, {"<a name=\"...\">optional</a>", 26, 0}},
        Case{"link", insertLink, {"x", 0, 1}, {"<a href=\"...\">...</a>x", 21, 1}},
        Case{"link_http",
             insertLinkHttp,
             {"", 0, 0},
             {"<a href=\"http://...\" target=\"_blank\">...</a>", 44, 0}},
        Case{"selection_past_the_end_is_clamped", insertLineBreak, {"ab", 99, 5}, {"ab<br>", 6, 0}},
        Case{"bold_selection_past_the_end", wrapBold, {"ab", 1, 50}, {"a<b>b</b>", 4, 1}}),
    test::byName);

// A line ending in an equals sign before CR LF or LF joins the next line, except when it is the
// last line. At a line end, =20 becomes a space if text follows, and it is dropped before an empty
// line or at the very end. A line holding only =20 vanishes together with the empty line after it,
// and a decoded =3D never counts as a soft break. The selection keeps its start and shrinks with
// its text, and a cursor past the new end is clamped, 9 to 3.
INSTANTIATE_TEST_SUITE_P(
    QuotedPrintable, PaneCommands,
    testing::Values(
        Case{"soft_break_joins",
             decodeQuotedPrintablePane,
             {"Hello wo=\r\nrld\r\n", 0, 0},
             {"Hello world\r\n", 0, 0}},
        Case{"soft_breaks_chain", decodeQuotedPrintablePane, {"a=\nb=\nc", 0, 0}, {"abc", 0, 0}},
        Case{"last_soft_break_stays",
             decodeQuotedPrintablePane,
             {"x\r\nabc=", 0, 0},
             {"x\r\nabc=", 0, 0}},
        Case{"last_soft_break_stays_before_final_newline",
             decodeQuotedPrintablePane,
             {"abc=\r\n", 2, 0},
             {"abc=\r\n", 2, 0}},
        Case{"blank_code_joins_with_blank",
             decodeQuotedPrintablePane,
             {"word=20\r\nnext", 0, 0},
             {"word next", 0, 0}},
        Case{"blank_code_before_empty_line",
             decodeQuotedPrintablePane,
             {"a=20\r\n\r\nb", 0, 0},
             {"a\r\n\r\nb", 0, 0}},
        Case{"lone_blank_code_line_goes_with_empty_line",
             decodeQuotedPrintablePane,
             {"a\r\n=20\r\n\r\nnext", 0, 0},
             {"a\r\nnext", 0, 0}},
        Case{"blank_code_on_last_line", decodeQuotedPrintablePane, {"end=20", 0, 0}, {"end", 0, 0}},
        Case{"escapes_decode",
             decodeQuotedPrintablePane,
             {"caf=E9=\r\n au =C3=A4", 0, 0},
             {"caf\xE9 au \xE4", 0, 0}},
        Case{"encoded_equals_at_line_end_is_no_soft_break",
             decodeQuotedPrintablePane,
             {"x =3D\r\ny", 0, 0},
             {"x =\r\ny", 0, 0}},
        Case{
            "selection_only", decodeQuotedPrintablePane, {"=3D | a=\nb", 6, 4}, {"=3D | ab", 6, 2}},
        Case{"cursor_clamped_to_shorter_text",
             decodeQuotedPrintablePane,
             {"=41=42=43", 9, 0},
             {"ABC", 3, 0}}),
    test::byName);

// Each line, split at CR LF or a lone CR, is decoded on its own and loses its tab, and the
// separators are kept. In the selection case only the two selected bytes from position 3 are
// decoded, so the length drops from 2 to 1. Encoding turns every code-page byte back into UTF-8.
INSTANTIATE_TEST_SUITE_P(Utf8, PaneCommands,
                         testing::Values(Case{"decode_each_line",
                                              decodeUtf8Pane,
                                              {"Gr\xC3\xBC\xC3\x9F\tx\r\n\xE2\x80\x9Cq\xE2\x80\x9D",
                                               0, 0},
                                              {"Gr\xFC\xDFx\r\n\"q\"", 0, 0}},
                                         Case{"decode_selection",
                                              decodeUtf8Pane,
                                              {"\xC3\xA4|\xC3\xA4", 3, 2},
                                              {"\xC3\xA4|\xE4", 3, 1}},
                                         Case{"lone_carriage_returns_separate_lines",
                                              decodeUtf8Pane,
                                              {"a\rb\r", 0, 0},
                                              {"a\rb\r", 0, 0}},
                                         Case{"encode_each_line",
                                              encodeUtf8Pane,
                                              {"\xE4\r\n\x80", 0, 0},
                                              {"\xC3\xA4\r\n\xE2\x82\xAC", 0, 0}}),
                         test::byName);

// If an empty line occurs before the end, lines in a paragraph are joined with br and each
// paragraph is wrapped in p. Otherwise every line gets its own p. The first empty line separates
// paragraphs and each further one becomes a br line, and the input's separator is kept. Text is
// escaped, a doubled blank keeps one as &nbsp;, and a URL becomes a link. With a selection only
// that part converts, and its length grows to cover the markup, from 4 to 18.
INSTANTIATE_TEST_SUITE_P(
    Flat2Html, PaneCommands,
    testing::Values(Case{"lines_without_paragraphs",
                         flat2Html,
                         {"a\r\nb\r\n", 0, 0},
                         {"<p>a</p>\r\n<p>b</p>\r\n", 0, 0}},
                    Case{"paragraphs",
                         flat2Html,
                         {"a\r\nb\r\n\r\nc", 0, 0},
                         {"<p>a<br>\r\nb</p>\r\n\r\n<p>c</p>", 0, 0}},
                    Case{"further_empty_lines_become_breaks",
                         flat2Html,
                         {"a\n\n\n\nb", 0, 0},
                         {"<p>a</p>\n\n<br>\n<br>\n<p>b</p>", 0, 0}},
                    Case{"lines_are_encoded_and_linked",
                         flat2Html,
                         {"x < y  http://q.org", 0, 0},
                         {"<p>x &lt; y&nbsp; <a href=\"http://q.org\"> http://q.org </a></p>", 0,
                          0}},
                    Case{"empty_line_only_at_the_end_is_no_paragraph",
                         flat2Html,
                         {"a\r\n\r\n", 0, 0},
                         {"<p>a</p>\r\n<p></p>\r\n", 0, 0}},
                    Case{"selection_only",
                         flat2Html,
                         {"keep\nx\n\ny", 5, 4},
                         {"keep\n<p>x</p>\n\n<p>y</p>", 5, 18}}),
    test::byName);

}  // namespace
}  // namespace quib
