/*
 * Parameterised tests for two decoders: decodeQuotedPrintableLine, which turns =XX escapes in a
 * single line into bytes, and decodeMimeWords, which decodes the encoded words of a header and can
 * strip quotes. Each case table goes through ValuesIn. Test names are made unique from the input
 * text, so two cases with the same input would clash. The tables show that some runs of escapes
 * merge into one code-page byte, and that a malformed or incomplete escape is kept as written
 * rather than dropped.
 */
#include <gtest/gtest.h>

#include <string>

#include "html/text_conversions.h"
#include "support/case_names.h"

namespace quib {
namespace {

struct Case {
    std::string in;
    std::string out;
};

class QuotedPrintableLine : public testing::TestWithParam<Case> {};

TEST_P(QuotedPrintableLine, decodes_escapes) {
    EXPECT_EQ(decodeQuotedPrintableLine(GetParam().in), GetParam().out);
}

// An escape decodes only when two hex digits of either case follow the equals sign, so abc=, abc=4
// and abc=4G stay as they are. A line leaves =20 as text, unlike a MIME word. In ==41 the first
// sign has no digits and is kept, while the =41 after it decodes. A lone leading byte with no
// valid partner stays on its own before whatever follows it.
const Case kLines[] = {Case{"caf=E9", "caf\xE9"},
                       Case{"=3D=3d", "=="},
                       Case{"a=20b", "a=20b"},
                       Case{"=C3=A4", "\xE4"},
                       Case{"=c3=a4", "\xE4"},
                       Case{"=C2=B4", "'"},
                       Case{"=C5=A0", "\x8A"},
                       Case{"=E2=80=99", "\xE2\x80\x99"},
                       Case{"abc=", "abc="},
                       Case{"abc=4", "abc=4"},
                       Case{"abc=4G", "abc=4G"},
                       Case{"=", "="},
                       Case{"=C3", "\xC3"},
                       Case{"=C3=", "\xC3="},
                       Case{"=C3=2", "\xC3=2"},
                       Case{"=C3=41",
                            "\xC3"
                            "A"},
                       Case{"=C3=20", "\xC3=20"},
                       Case{"==41", "=A"},
                       Case{"", ""}};

INSTANTIATE_TEST_SUITE_P(Cases, QuotedPrintableLine, testing::ValuesIn(kLines),
                         test::uniqueNames(kLines, &Case::in));

struct MimeCase {
    std::string in;
    // When set, the quotes around a leading quoted part are removed, and so is a lone opening
    // quote. Quotes later in plain text stay either way.
    bool stripQuotes;
    std::string out;
};

class MimeWords : public testing::TestWithParam<MimeCase> {};

TEST_P(MimeWords, decode_the_words_of_every_known_charset) {
    EXPECT_EQ(decodeMimeWords(GetParam().in, GetParam().stripQuotes), GetParam().out);
}

// Q and B words decode for each listed charset regardless of the case of its name or of the Q. In
// Q words, underscores and =20 become spaces. Whitespace between two adjacent encoded words is
// dropped, but it is kept next to plain text. Characters without a single code-page byte come out
// as decimal references, and raw 8-bit UTF-8 outside any word is converted too. An unknown charset
// or an unterminated word leaves the text as it was.
const MimeCase kMimeWords[] = {
    MimeCase{"=?iso-8859-1?Q?Gr=FC=DFe_aus_K=F6ln?=", false,
             "Gr\xFC\xDF"
             "e aus K\xF6ln"},
    MimeCase{"Re: =?ISO-8859-15?Q?=A4uro?= x", false, "Re: \xA4uro x"},
    MimeCase{"=?ISO-8859-1?Q?a=20b?=", false, "a b"}, MimeCase{"=?iso-8859-15?Q?x?=", false, "x"},
    MimeCase{"=?Iso-8859-1?q?y?=", false, "y"},
    MimeCase{"=?iso-8859-1?Q?a?= =?iso-8859-1?Q?b?=", false, "ab"},
    MimeCase{"=?iso-8859-1?Q?a?= and =?iso-8859-1?Q?b?=", false, "a and b"},
    MimeCase{"=?utf-8?Q?Gr=C3=BC=C3=9Fe?=", false,
             "Gr\xFC\xDF"
             "e"},
    MimeCase{"=?iso-8859-1?B?R3L8?=", false, "Gr\xFC"},
    MimeCase{"=?UTF-8?B?0JzQvtGB0LrQstCw?=", false, "&#1052;&#1086;&#1089;&#1082;&#1074;&#1072;"},
    // One Cyrillic letter split over two base64 words.
    MimeCase{"=?utf-8?B?0A==?= =?utf-8?B?nA==?=", false, "&#1052;"},
    MimeCase{"=?koi8-r?Q?=ED=CF=D3=CB=D7=C1?=", false,
             "&#1052;&#1086;&#1089;&#1082;&#1074;&#1072;"},
    MimeCase{"=?ISO-2022-JP?B?GyRCRWw1fhsoQg==?=", false, "&#26481;&#20140;"},
    MimeCase{"=?x-unknown?Q?abc?= d", false, "=?x-unknown?Q?abc?= d"},
    MimeCase{"8-bit \xD0\x9C", false, "8-bit &#1052;"}, MimeCase{"latin \xFC", false, "latin \xFC"},
    MimeCase{"=?iso-8859-1?Q?abc", false, "=?iso-8859-1?Q?abc"},
    MimeCase{"=?iso-8859-1?Q?=F?=", false, "=F"},
    MimeCase{"=?iso-8859-1?Q?"
             "?=",
             false, ""},
    MimeCase{"\"=?iso-8859-1?Q?M=FCller?=\" <m@x.de>", true, "M\xFCller <m@x.de>"},
    MimeCase{"\"=?iso-8859-1?Q?M=FCller?=\" <m@x.de>", false, "\"M\xFCller\" <m@x.de>"},
    MimeCase{"\"open", true, "open"}, MimeCase{"plain \"q\"", true, "plain \"q\""},
    MimeCase{"", true, ""}};

INSTANTIATE_TEST_SUITE_P(Cases, MimeWords, testing::ValuesIn(kMimeWords),
                         test::uniqueNames(kMimeWords, &MimeCase::in));

}  // namespace
}  // namespace quib
