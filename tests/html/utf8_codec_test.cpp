/*
 * Tests decodeUtf8Latin1, which maps UTF-8 into the single-byte code page, and encodeUtf8Latin1,
 * which goes the other way. It first uses tables of known, unknown and broken sequences, then
 * round-trips every high byte and all of ASCII from 1 up. The round trip expects each byte back,
 * except those the decoder simplifies, which expectedRoundTrip lists.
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

class Utf8Decode : public testing::TestWithParam<Case> {};

TEST_P(Utf8Decode, maps_known_sequences_into_the_code_page) {
    EXPECT_EQ(decodeUtf8Latin1(GetParam().in), GetParam().out);
}

// A two-byte sequence becomes the code-page byte of its character when there is one, even a byte
// in 0x80 to 0x9F. One without a byte becomes a decimal reference of its code point, and a few
// become a similar ASCII character instead.
const Case kTwoByteSequences[] = {
    Case{"\xC3\xA4", "\xE4"},   Case{"\xC3\x80", "\xC0"},   Case{"\xC2\xA9", "\xA9"},
    Case{"\xC2\xA0", "\xA0"},   Case{"\xC4\x81", "&#257;"}, Case{"\xC4\x8C", "&#268;"},
    Case{"\xC4\xB2", "&#306;"}, Case{"\xC4\xB3", "&#307;"}, Case{"\xC4\xB8", "&#312;"},
    Case{"\xC5\x81", "&#321;"}, Case{"\xC5\x89", "&#329;"}, Case{"\xC5\xBF", "&#383;"},
    Case{"\xC5\x92", "\x8C"},   Case{"\xC5\x93", "\x9C"},   Case{"\xC5\xA0", "\x8A"},
    Case{"\xC5\xA1", "\x9A"},   Case{"\xC5\xB8", "\x9F"},   Case{"\xC5\xBD", "\x8E"},
    Case{"\xC5\xBE", "\x9E"},   Case{"\xC5\xB1", "&#369;"}, Case{"\xC6\x92", "\x83"},
    Case{"\xC7\x80", "|"},      Case{"\xC8\x98", "&#536;"}, Case{"\xC8\x99", "&#537;"},
    Case{"\xC8\x9A", "&#538;"}, Case{"\xC8\x9B", "&#539;"}, Case{"\xCB\x86", "\x88"},
    Case{"\xCB\x9C", "\x98"},   Case{"\xCB\x9A", "\xB0"},   Case{"\xCB\x9B", "\xB8"}};

INSTANTIATE_TEST_SUITE_P(TwoByteSequences, Utf8Decode, testing::ValuesIn(kTwoByteSequences),
                         test::uniqueNames(kTwoByteSequences, &Case::in));

// Of the three-byte sequences, some become a space and some vanish entirely. Three become hyphens,
// three become a plain double quote, one becomes a CR, and one expands to four characters. Others
// map to their own code-page byte or, like the E2 80 80 case, to a decimal reference.
const Case kThreeByteSequences[] = {
    Case{"a\xE2\x80\x82"
         "b",
         "a b"},
    Case{"a\xE2\x80\x89"
         "b",
         "a b"},
    Case{"a\xE2\x80\x8B\xE2\x80\x8C\xE2\x80\x8E\xE2\x80\x8F"
         "b",
         "ab"},
    Case{"\xE2\x80\x93\xE2\x80\x94\xE2\x80\x95", "---"},
    Case{"\xE2\x80\x98\xE2\x80\x99\xE2\x80\x9A", "\x91\x92\x82"},
    Case{"\xE2\x80\x9C\xE2\x80\x9D\xE2\x80\x9E", "\"\"\""},
    Case{"\xE2\x80\xA0\xE2\x80\xA1\xE2\x80\xA2", "\x86\x87\x95"},
    Case{"\xE2\x80\xA6\xE2\x80\xB0\xE2\x80\xB9\xE2\x80\xBA", "\x85\x89\x8B\x9B"},
    Case{"\xE2\x80\xA8", "\r"},
    Case{"\xE2\x80\x80", "&#8192;"},
    Case{"\xE2\x80\xBF", "&#8255;"},
    Case{"\xE2\x82\xAC", "\x80"},
    Case{"\xE2\x82\xA0", "&#8352;"},
    Case{"\xE2\x84\xA2", "\x99"},
    Case{"\xE2\x84\xA0", "&#8480;"},
    Case{"\xE2\x86\x90", "\x8B-- "},
    Case{"\xE2\x88\xBC", "~"},
    Case{"\xE2\x88\x92", "-"},
    Case{"\xE2\x88\x80", "&#8704;"}};

INSTANTIATE_TEST_SUITE_P(ThreeByteSequences, Utf8Decode, testing::ValuesIn(kThreeByteSequences),
                         test::uniqueNames(kThreeByteSequences, &Case::in));

// A character without a mapping is kept as a reference; a broken sequence keeps its lead
// byte and goes on with the byte after it.
const Case kUnknownAndBrokenSequences[] = {Case{"\xC2\x85", "\x85"},
                                           Case{"\xC6\x80", "&#384;"},
                                           Case{"\xCB\x98", "&#728;"},
                                           Case{"\xD0\x9F", "&#1055;"},
                                           Case{"\xE2\x86\x91", "&#8593;"},
                                           Case{"\xE2\x99\xA5", "&#9829;"},
                                           Case{"\xF0\x9F\x98\x80", "&#128512;"},
                                           Case{"\xC3", "\xC3"},
                                           Case{"x\xC3", "x\xC3"},
                                           Case{"\xC3"
                                                "A",
                                                "\xC3"
                                                "A"},
                                           Case{"\xC3\xC3\xA4", "\xC3\xE4"},
                                           Case{"\xE2\x80", "\xE2\x80"},
                                           Case{"\xE2", "\xE2"},
                                           Case{"\xE2"
                                                "A\x80",
                                                "\xE2"
                                                "A\x80"},
                                           Case{"\xE2\x80"
                                                "A",
                                                "\xE2\x80"
                                                "A"},
                                           Case{"\xC0\xAF", "\xC0\xAF"},
                                           Case{"\xC1\xBF", "\xC1\xBF"},
                                           Case{"\xE0\x80\xAF", "\xE0\x80\xAF"},
                                           Case{"\xED\xA0\x80", "\xED\xA0\x80"},
                                           Case{"\x80\xBF", "\x80\xBF"},
                                           Case{"~\x7F", "~\x7F"},
                                           Case{std::string("a\0b", 3), std::string("a\0b", 3)}};

// These cases also show that overlong forms, encoded surrogates and stray continuation bytes stay
// as raw bytes. A four-byte sequence gives a reference above 65535. ASCII passes through, DEL
// included, and NUL too, which needs the explicit length of 3.
INSTANTIATE_TEST_SUITE_P(UnknownAndBrokenSequences, Utf8Decode,
                         testing::ValuesIn(kUnknownAndBrokenSequences),
                         test::uniqueNames(kUnknownAndBrokenSequences, &Case::in));

// Bytes below 0x80 are copied, and 0xA0 to 0xFF become two bytes starting with C2 or C3. A byte in
// 0x80 to 0x9F becomes the UTF-8 of its code-page character, or C2 followed by the byte itself
// where there is none, as with 0x81.
TEST(Utf8Encode, writes_every_byte_as_the_utf8_of_its_character) {
    EXPECT_EQ(encodeUtf8Latin1("abc\xE4"), "abc\xC3\xA4");
    EXPECT_EQ(encodeUtf8Latin1("\x80"), "\xE2\x82\xAC");
    EXPECT_EQ(encodeUtf8Latin1("\x82\x96\x99"), "\xE2\x80\x9A\xE2\x80\x93\xE2\x84\xA2");
    EXPECT_EQ(encodeUtf8Latin1("\xA0\xBF\xC0\xFF"), "\xC2\xA0\xC2\xBF\xC3\x80\xC3\xBF");
    EXPECT_EQ(encodeUtf8Latin1("\x81"), "\xC2\x81");
    EXPECT_EQ(encodeUtf8Latin1(""), "");
}

// What a byte of the code page becomes after encoding and decoding: itself, except the
// typographic double quotes and dashes the decoder simplifies.
std::string expectedRoundTrip(unsigned char byte) {
    // Only these five bytes fail to come back: their three-byte forms decode to a plain quote or
    // hyphen, as the three-byte table shows.
    switch (byte) {
        case 0x84:
        case 0x93:
        case 0x94:
            return "\"";
        case 0x96:
        case 0x97:
            return "-";
        default:
            return std::string(1, static_cast<char>(byte));
    }
}

TEST(Utf8RoundTrip, every_high_byte_comes_back_through_utf8) {
    // An int counter is used because an unsigned char counter could never exceed 0xFF and the loop
    // would not end. Each byte is tested alone, so a failure names it.
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        std::string text(1, static_cast<char>(byte));
        EXPECT_EQ(decodeUtf8Latin1(encodeUtf8Latin1(text)), expectedRoundTrip(byte))
            << "byte " << byte;
    }
}

TEST(Utf8RoundTrip, ascii_text_is_unchanged) {
    std::string ascii;
    // All values from 1 to 0x7F go in one string, controls and DEL included, and must come back
    // byte for byte.
    for (int c = 1; c < 0x80; ++c) ascii += static_cast<char>(c);
    EXPECT_EQ(decodeUtf8Latin1(encodeUtf8Latin1(ascii)), ascii);
}

}  // namespace
}  // namespace quib
