/*
 * Checks repairChars, which brings text into single bytes of the code page. It decodes UTF-8
 * unless skipDecoding is set, merges a base letter and a following combining mark into one byte
 * where one exists, simplifies some quotes and dashes, and removes controls when asked. Three
 * tables are instantiated under their own prefixes: decoding, combining marks, and typography with
 * controls. Each has names made unique by input.
 */
#include <gtest/gtest.h>

#include <string>

#include "html/text_conversions.h"
#include "support/case_names.h"

namespace quib {
namespace {

struct Case {
    std::string in;
    bool skipDecoding;
    bool removeControls;
    std::string out;
};

class RepairChars : public testing::TestWithParam<Case> {};

TEST_P(RepairChars, repairs_into_the_code_page) {
    const Case& c = GetParam();
    EXPECT_EQ(repairChars(c.in, c.skipDecoding, c.removeControls), c.out);
}

// A decoded character that has a code-page byte becomes that byte, and one that has none becomes a
// decimal reference. Some three-byte sequences become a plain quote, apostrophe or hyphen. With
// skipDecoding the UTF-8 bytes pass through untouched.
const Case kDecoding[] = {Case{"\xC3\xA4", false, false, "\xE4"},
                          Case{"\xC4\x81", false, false, "&#257;"},
                          Case{"Gr\xC3\xBC\xC3\x9F"
                               "e",
                               false, false,
                               "Gr\xFC\xDF"
                               "e"},
                          Case{"\xE2\x80\x9Equote\xE2\x80\x9C", false, false, "\"quote\""},
                          Case{"it\xE2\x80\x99s", false, false, "it's"},
                          Case{"a\xE2\x80\x93"
                               "b",
                               false, false, "a-b"},
                          Case{"\xC3\xA4", true, false, "\xC3\xA4"}};

INSTANTIATE_TEST_SUITE_P(Decoding, RepairChars, testing::ValuesIn(kDecoding),
                         test::uniqueNames(kDecoding, &Case::in));

// A mark merges only with a letter that has a precomposed byte for it. Otherwise it stays as a
// decimal reference, as it also does when it opens the text, follows an already precomposed
// letter, or is a second mark. Merging still happens with skipDecoding set, but an unmatched mark
// then becomes an apostrophe. A truncated lead byte at the end is kept.
const Case kCombiningMarks[] = {Case{"a\xCC\x88", false, false, "\xE4"},
                                Case{"A\xCC\x80"
                                     "e\xCC\x80",
                                     false, false, "\xC0\xE8"},
                                Case{"Y\xCC\x81y\xCC\x81", false, false, "\xDD\xFD"},
                                Case{"o\xCC\x82", false, false, "\xF4"},
                                Case{"N\xCC\x83n\xCC\x83", false, false, "\xD1\xF1"},
                                Case{"Y\xCC\x88y\xCC\x88", false, false, "\x9F\xFF"},
                                Case{"a\xCC\x88", true, false, "\xE4"},
                                Case{"\xCC\x88"
                                     "a",
                                     false, false,
                                     "&#776;"
                                     "a"},
                                Case{"b\xCC\x82", false, false, "b&#770;"},
                                Case{"n\xCC\x88", false, false, "n&#776;"},
                                Case{"x\xCC\x81", false, false, "x&#769;"},
                                Case{"x\xCC\x80", false, false, "x&#768;"},
                                Case{"Y\xCC\x83", false, false, "Y&#771;"},
                                Case{"a\xCC\x88\xCC\x88", false, false, "\xE4&#776;"},
                                Case{"\xC3\xA4\xCC\x88", false, false, "\xE4&#776;"},
                                Case{"a\xCC\x87", false, false, "a&#775;"},
                                Case{"x\xCC\x81", true, false, "x'"},
                                Case{"a\xCC", false, false, "a\xCC"}};

INSTANTIATE_TEST_SUITE_P(CombiningMarks, RepairChars, testing::ValuesIn(kCombiningMarks),
                         test::uniqueNames(kCombiningMarks, &Case::in));

// Even with decoding skipped, the backtick and several single high bytes become apostrophes,
// double quotes or hyphens, while other high bytes stay. With removeControls set, tab, 0x01 and
// NUL are dropped, a CR LF pair or a lone CR turns into one space, and 0x0E is kept. One
// three-byte sequence also becomes a space. Without the flag, tab and CR LF survive.
const Case kTypographyAndControls[] = {Case{"`\x82\x91\x92\xB4", true, false, "'''''"},
                                       Case{"\x84\x93\x94", true, false, "\"\"\""},
                                       Case{"\x96\x97", true, false, "--"},
                                       Case{"\x85\x80\x99", true, false, "\x85\x80\x99"},
                                       Case{"a\tb\r\nc\x01\x0D\x0E", false, true, "ab c \x0E"},
                                       Case{"a\tb\r\n", false, false, "a\tb\r\n"},
                                       Case{"a\xE2\x80\xA8"
                                            "b",
                                            false, true, "a b"},
                                       Case{std::string("a\0b", 3), false, true, "ab"}};

INSTANTIATE_TEST_SUITE_P(TypographyAndControls, RepairChars,
                         testing::ValuesIn(kTypographyAndControls),
                         test::uniqueNames(kTypographyAndControls, &Case::in));

}  // namespace
}  // namespace quib
