/*
 * Tests encodeEntities, which turns item text into HTML, and decodeEntity, which turns one
 * character reference into a single code-page byte. Each case table runs through a parameterized
 * suite, with case names built by uniqueNames from the input field. The encoding tables cover runs
 * of blanks, the !_ _! bold marker, escaping of <, > and &, bracket escaping after a question
 * mark, the typographic bytes and auto-linking. The decoding tables cover the named and numeric
 * references in the table, other well-formed numbers, and the byte 0x81 that comes back for
 * anything unknown.
 */
#include <gtest/gtest.h>

#include <string>

#include "html/text_conversions.h"
#include "support/case_names.h"

namespace quib {
namespace {

// One encoding case: the input text, the options to encode it with and the exact HTML expected.
struct EncodeCase {
    std::string in;
    EntityOptions options;
    std::string out;
};

class EncodeEntities : public testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeEntities, makes_item_text_html_safe) {
    EXPECT_EQ(encodeEntities(GetParam().in, GetParam().options), GetParam().out);
}

// The option fields are positional. As the cases show, the first gives numeric instead of named
// references, the second turns web addresses into links, and the third percent-encodes square
// brackets after a question mark.
constexpr EntityOptions kNamed{false, false, false};
constexpr EntityOptions kNumeric{true, false, false};
constexpr EntityOptions kQuery{false, false, true};
constexpr EntityOptions kAutoLink{false, true, false};

// In a run of blanks, each blank but the last becomes a nonbreaking space, so "a   b" gives two
// &nbsp; and then a plain blank. A single blank, even a trailing one, stays. An unclosed !_ still
// opens bold. An existing &amp; is encoded again. Quote characters and other high bytes pass
// unchanged.
const EncodeCase kCharacters[] = {
    EncodeCase{"a  b", kNamed, "a&nbsp; b"},
    EncodeCase{"a   b", kNamed, "a&nbsp;&nbsp; b"},
    EncodeCase{"a  b", kNumeric, "a&#160; b"},
    EncodeCase{"a b ", kNamed, "a b "},
    EncodeCase{"!_bold_! x", kNamed, "<b>bold</b> x"},
    EncodeCase{"!_!", kNamed, "<b>!"},
    EncodeCase{"a!b_c", kNamed, "a!b_c"},
    EncodeCase{"a<b>&c", kNamed, "a&lt;b&gt;&amp;c"},
    EncodeCase{"&amp;", kNamed, "&amp;amp;"},
    EncodeCase{"x?a[1]", kQuery, "x?a%5B1%5D"},
    EncodeCase{"a[1]", kQuery, "a[1]"},
    EncodeCase{"x?a[1]", kNamed, "x?a[1]"},
    EncodeCase{"\x84\x93\x94\x95\x96\x97", kNamed, "&bdquo;&ldquo;&rdquo;&bull;&ndash;&mdash;"},
    EncodeCase{"\x84\x93\x94\x95\x96\x97", kNumeric, "&#8222;&#8220;&#8221;&#8226;&#8211;&#8212;"},
    EncodeCase{"\xE4\x80\"'", kNamed, "\xE4\x80\"'"},
    EncodeCase{"", kNamed, ""}};

INSTANTIATE_TEST_SUITE_P(Characters, EncodeEntities, testing::ValuesIn(kCharacters),
                         test::uniqueNames(kCharacters, &EncodeCase::in));

// Only the first address of a text is linked. An address right after a double quote is not linked,
// so the next one is. An address ends at a double quote, which keeps "onclick= outside the href.
// Bold markers wrap the whole link.
const EncodeCase kAutoLinks[] = {
    EncodeCase{"see http://x.org/a b", kAutoLink,
               "see <a href=\"http://x.org/a\"> http://x.org/a </a> b"},
    EncodeCase{"https://x.org", kAutoLink, "<a href=\"https://x.org\"> https://x.org </a>"},
    EncodeCase{"http://a.org http://b.org", kAutoLink,
               "<a href=\"http://a.org\"> http://a.org </a> http://b.org"},
    EncodeCase{"\"http://a.org\" http://b.org", kAutoLink,
               "\"http://a.org\" <a href=\"http://b.org\"> http://b.org </a>"},
    EncodeCase{"\"http://a.org\"", kAutoLink, "\"http://a.org\""},
    EncodeCase{"http://x.org\"onclick=\"y", kAutoLink,
               "<a href=\"http://x.org\"> http://x.org </a>\"onclick=\"y"},
    EncodeCase{"!_http://x.org_!", kAutoLink, "<b><a href=\"http://x.org\"> http://x.org </a></b>"},
    EncodeCase{"http://x.org", kNamed, "http://x.org"}};

INSTANTIATE_TEST_SUITE_P(AutoLink, EncodeEntities, testing::ValuesIn(kAutoLinks),
                         test::uniqueNames(kAutoLinks, &EncodeCase::in));

// One decoding case: the reference string and the single byte decodeEntity must return for it.
struct DecodeCase {
    std::string reference;
    char ch;
};

class DecodeEntity : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeEntity, gives_the_code_page_character) {
    EXPECT_EQ(decodeEntity(GetParam().reference), GetParam().ch) << GetParam().reference;
}

// Most characters appear as a named reference, a decimal number and a zero-padded decimal number,
// and every form must give the same byte.
const DecodeCase kTable[] = {
    DecodeCase{"&#32;", ' '},       DecodeCase{"&#032;", ' '},      DecodeCase{"&quot;", '"'},
    DecodeCase{"&#34;", '"'},       DecodeCase{"&#034;", '"'},      DecodeCase{"&amp;", '&'},
    DecodeCase{"&#38;", '&'},       DecodeCase{"&#038;", '&'},      DecodeCase{"&apos;", '\''},
    DecodeCase{"&#39;", '\''},      DecodeCase{"&#039;", '\''},     DecodeCase{"&#40;", '('},
    DecodeCase{"&#040;", '('},      DecodeCase{"&#41;", ')'},       DecodeCase{"&#041;", ')'},
    DecodeCase{"&#58;", ':'},       DecodeCase{"&#058;", ':'},      DecodeCase{"&lt;", '<'},
    DecodeCase{"&#60;", '<'},       DecodeCase{"&#060;", '<'},      DecodeCase{"&gt;", '>'},
    DecodeCase{"&#62;", '>'},       DecodeCase{"&euro;", '\x80'},   DecodeCase{"&#8364;", '\x80'},
    DecodeCase{"&bdquo;", '\x84'},  DecodeCase{"&#8222;", '\x84'},  DecodeCase{"&hellip;", '\x85'},
    DecodeCase{"&#8230;", '\x85'},  DecodeCase{"&lsquo;", '\x91'},  DecodeCase{"&#8216;", '\x91'},
    DecodeCase{"&rsquo;", '\x92'},  DecodeCase{"&#8217;", '\x92'},  DecodeCase{"&ldquo;", '\x93'},
    DecodeCase{"&#8220;", '\x93'},  DecodeCase{"&rdquo;", '\x94'},  DecodeCase{"&#8221;", '\x94'},
    DecodeCase{"&bull;", '\x95'},   DecodeCase{"&#8226;", '\x95'},  DecodeCase{"&ndash;", '\x96'},
    DecodeCase{"&#8211;", '\x96'},  DecodeCase{"&mdash;", '\x97'},  DecodeCase{"&#8212;", '\x97'},
    DecodeCase{"&Scaron;", '\x8A'}, DecodeCase{"&#352;", '\x8A'},   DecodeCase{"&scaron;", '\x9A'},
    DecodeCase{"&#353;", '\x9A'},   DecodeCase{"&Yuml;", '\x9F'},   DecodeCase{"&#376;", '\x9F'},
    DecodeCase{"&circ;", '^'},      DecodeCase{"&#710;", '^'},      DecodeCase{"&tilde;", '~'},
    DecodeCase{"&#732;", '~'},      DecodeCase{"&nbsp;", '\xA0'},   DecodeCase{"&brkbar;", '\xA6'},
    DecodeCase{"&hibar;", '\xAF'},  DecodeCase{"&frac34;", '\xBE'}, DecodeCase{"&Auml;", '\xC4'},
    DecodeCase{"&auml;", '\xE4'},   DecodeCase{"&szlig;", '\xDF'},  DecodeCase{"&yuml;", '\xFF'}};

INSTANTIATE_TEST_SUITE_P(Table, DecodeEntity, testing::ValuesIn(kTable),
                         test::uniqueNames(kTable, &DecodeCase::reference));

// Well-formed numeric references outside the table still name one character.
const DecodeCase kOtherNumbers[] = {DecodeCase{"&#65;", 'A'},       DecodeCase{"&#x41;", 'A'},
                                    DecodeCase{"&#X20AC;", '\x80'}, DecodeCase{"&#10;", '\n'},
                                    DecodeCase{"&brvbar;", '\xA6'}, DecodeCase{"&macr;", '\xAF'}};

// Hex numbers work with x or X. The alternative names &brvbar; and &macr; give the same bytes as
// &brkbar; and &hibar; in the main table.
INSTANTIATE_TEST_SUITE_P(OtherNumbers, DecodeEntity, testing::ValuesIn(kOtherNumbers),
                         test::uniqueNames(kOtherNumbers, &DecodeCase::reference));

// Each of these gives 0x81: an unknown name or one in the wrong case, an empty or non-digit
// number, the codes 0, 1 and 128, numbers beyond the code page, a number too long for any integer,
// a missing & or ;, and the empty string.
const DecodeCase kUnknown[] = {
    DecodeCase{"&foo;", '\x81'},    DecodeCase{"&AUML;", '\x81'},
    DecodeCase{"&#;", '\x81'},      DecodeCase{"&#x;", '\x81'},
    DecodeCase{"&#0;", '\x81'},     DecodeCase{"&#1;", '\x81'},
    DecodeCase{"&#128;", '\x81'},   DecodeCase{"&#9731;", '\x81'},
    DecodeCase{"&#99999;", '\x81'}, DecodeCase{"&#9999999999999999999;", '\x81'},
    DecodeCase{"&#12a;", '\x81'},   DecodeCase{"&#xZZ;", '\x81'},
    DecodeCase{"&;", '\x81'},       DecodeCase{"&", '\x81'},
    DecodeCase{"", '\x81'},         DecodeCase{"amp;", '\x81'},
    DecodeCase{"&amp", '\x81'}};

INSTANTIATE_TEST_SUITE_P(Unknown, DecodeEntity, testing::ValuesIn(kUnknown),
                         test::uniqueNames(kUnknown, &DecodeCase::reference));

// Every decimal reference from 160 to 255 gives the byte of the same number. The result is cast to
// unsigned char because char may be signed.
TEST(DecodeEntity, every_latin1_number_gives_its_byte) {
    for (int code = 160; code <= 255; ++code) {
        EXPECT_EQ(static_cast<unsigned char>(decodeEntity("&#" + std::to_string(code) + ";")),
                  code);
    }
}

}  // namespace
}  // namespace quib
