/*
 * Checks html2text, which turns HTML into plain text. Line ends are CRLF, bold becomes !_ _!, list
 * items start with a bullet byte, and links become their text followed by the address in brackets.
 * Three parameterized tables cover tags, links and character references, with case names built by
 * uniqueNames from the HTML field.
 */
#include <gtest/gtest.h>

#include <string>

#include "html/text_conversions.h"
#include "support/case_names.h"

namespace quib {
namespace {

struct Case {
    std::string html;
    std::string text;
};

class HtmlToText : public testing::TestWithParam<Case> {};

TEST_P(HtmlToText, gives_plain_text_with_bold_markers) {
    EXPECT_EQ(html2text(GetParam().html), GetParam().text);
}

// A closing </p> adds a blank line, while an opening <p> inside text adds one line end. Other tags
// and brace blocks are dropped. A < or { that never closes stays as text, and a tab becomes a
// blank.
const Case kTags[] = {
    Case{"<p>Hello <b>big</b> world</p>", "Hello !_big_! world\r\n\r\n"},
    Case{"<strong class=\"x\">s</strong>", "!_s_!"},
    Case{"<B>x</B>", "!_x_!"},
    Case{"a<br />b", "a\r\rb"},
    Case{"a<br>b<BR/>c", "a\r\nb\r\nc"},
    Case{"<p>one</p><p>two</p>", "one\r\n\r\ntwo\r\n\r\n"},
    Case{"one<p>two", "one\r\ntwo"},
    Case{"<ul><li>one</li><li class=\"x\">two</li></ul>", "\x95  one\r\n\x95  two\r\n"},
    Case{"intro<li>one", "intro\r\n\x95  one"},
    Case{"<span style=\"x\">a</span><img src=\"p.png\">b", "ab"},
    Case{"<body><blockquote>q</blockquote></body>", "q"},
    Case{"<link rel=\"alternate\">x", "x"},
    Case{"a{color: red}b", "ab"},
    Case{"a<unclosed", "a<unclosed"},
    Case{"x { y", "x { y"},
    Case{"a\tb", "a b"},
    Case{"", ""}};

INSTANTIATE_TEST_SUITE_P(Tags, HtmlToText, testing::ValuesIn(kTags),
                         test::uniqueNames(kTags, &Case::html));

const Case kLinks[] = {
    Case{"<a href=\"http://example.org/x\">Example</a> more",
         "Example [ http://example.org/x ] more"},
    Case{"<a href='http://example.org'>E</a>, next", "E [ http://example.org ], next"},
    Case{"<a href=\"http://example.org\">E</a>x", "E [ http://example.org ] x"},
    Case{"<a href=\"https://example.org\">E</a>", "E [ https://example.org ]"},
    Case{"<a href=\"http://a\">short</a>", "short"},
    Case{"<a href=\"/local/page\">L</a>", "L"},
    Case{"<a class=\"aaaaaaaaaaaaaaaa\" href=\"http://example.org\">E</a>", "E"},
    Case{"<a href=\"http://example.org\">unclosed", "unclosed [ http://example.org ]"},
    Case{"<a href=\"http://example.org", "<a href=\"http://example.org"}};

INSTANTIATE_TEST_SUITE_P(Links, HtmlToText, testing::ValuesIn(kLinks),
                         test::uniqueNames(kLinks, &Case::html));

// Known names decode to their byte, and a short unknown name gives 0x81, while &unknownx; stays. A
// reference without ; stays, and so does a number too large. A number outside the code page stays
// as a decimal reference, even when written in hex, while a surrogate or code 1 gives 0x81.
const Case kReferences[] = {Case{"Tom &amp; Jerry", "Tom & Jerry"},
                            Case{"&euro;5",
                                 "\x80"
                                 "5"},
                            Case{"&hellip;&nbsp;", "\x85\xA0"}, Case{"&lt;b&gt;x", "<b>x"},
                            Case{"&foo;", "\x81"}, Case{"&unknownx;", "&unknownx;"},
                            Case{"a & b; c", "a & b; c"}, Case{"&#", "&#"}, Case{"&#;", "\x81"},
                            Case{"&#8364", "&#8364"}, Case{"&amp", "&amp"}, Case{"x&", "x&"},
                            Case{"&#99999999999;", "&#99999999999;"},
                            // A character outside the code page stays a reference, in decimal.
                            Case{"&#99999;", "&#99999;"}, Case{"&#x414;", "&#1044;"},
                            Case{"&#xD800;", "\x81"},  // a surrogate is no character
                            Case{"&#1;", "\x81"}, Case{"&&amp;", "&&"}, Case{"&#65;&#x42;", "AB"}};

INSTANTIATE_TEST_SUITE_P(References, HtmlToText, testing::ValuesIn(kReferences),
                         test::uniqueNames(kReferences, &Case::html));

}  // namespace
}  // namespace quib
