/*
 * Tests the URL codec between percent escapes and the single-byte code page. Decoding folds UTF-8
 * escape sequences into code-page bytes, and encoding writes code-page bytes back as escapes, in
 * UTF-8 form unless asked for single bytes. File URLs turn into file item texts that start with a
 * hash and a space.
 */
#include "util/url_codec.h"

#include <gtest/gtest.h>

#include "support/case_names.h"

namespace quib {
namespace {

// One decode case: the input, whether it is decoded as a file name, and the text expected back.
struct DecodeCase {
    std::string in;
    bool fileMode;
    std::string out;
};

class UrlDecode : public testing::TestWithParam<DecodeCase> {};

TEST_P(UrlDecode, folds_escapes_into_the_code_page) {
    EXPECT_EQ(urlDecode(GetParam().in, GetParam().fileMode, false), GetParam().out);
}

// Malformed escapes, a lone percent sign, and a lead byte followed by a non-escape are all left as
// written. A lone lead-byte escape becomes that byte. %25 is decoded only once, so %2541 gives
// %41. Multi-byte sequences become one code-page byte where one exists; some fall back to a plain
// character, a bad continuation byte gives a question mark, and a valid but unmapped sequence is
// kept as raw bytes.
const DecodeCase kCases[] = {DecodeCase{"a%zzb", false, "a%zzb"},
                             DecodeCase{"%41", false, "%41"},
                             DecodeCase{"50%", false, "50%"},
                             DecodeCase{"%2541", false, "%41"},
                             DecodeCase{"%C3%A4", false, "\xE4"},
                             DecodeCase{"%C4%8C", false, "\xCC"},
                             DecodeCase{"%C4%87", false, "c"},
                             DecodeCase{"%C5%A0", false, "\x8A"},
                             DecodeCase{"%C5%FF", false, "?"},
                             DecodeCase{"%C3%zz", false, "%C3%zz"},
                             DecodeCase{"%E2%80%93", false, "-"},
                             DecodeCase{"%E2%82%AC", false, "\x80"},
                             DecodeCase{"%E2%80%9C", false, "\""},
                             DecodeCase{"%E2%80%FF", false, "?"},
                             DecodeCase{"%E2%99%A5", false, "\xE2\x99\xA5"},
                             DecodeCase{"a%20b%5Bc%5D", false, "a b[c]"},
                             DecodeCase{"%7E", false, "?"},
                             DecodeCase{"%e9", false, "\xE9"},
                             DecodeCase{"x%2fy", true, "x_y"},
                             DecodeCase{"x%2fy", false, "x%2fy"},
                             DecodeCase{"%2F%3A%40", false, "/:@"},
                             DecodeCase{"%C3", false, "\xC3"},
                             DecodeCase{"%", false, "%"}};

// Each test is named after its input text, made unique among the cases.
INSTANTIATE_TEST_SUITE_P(Cases, UrlDecode, testing::ValuesIn(kCases),
                         test::uniqueNames(kCases, &DecodeCase::in));

// With the third argument true, the text is returned untouched.
TEST(UrlDecode, keep_as_is_returns_the_text) {
    EXPECT_EQ(urlDecode("%C3%A4%20", false, true), "%C3%A4%20");
}

TEST(UrlEscape, escapes_by_the_code_page_rules) {
    // Spaces, semicolons, hashes, brackets and apostrophes are escaped, while a percent sign is
    // kept as it is.
    EXPECT_EQ(urlEscape("a b;#[x]'", false), "a%20b%3B%23%5Bx%5D%27");
    EXPECT_EQ(urlEscape("\xE4", false), "%C3%A4");
    // With the second argument true, a code-page byte is written as one escape instead of its
    // UTF-8 sequence.
    EXPECT_EQ(urlEscape("\xE4", true), "%E4");
    EXPECT_EQ(urlEscape("\x80", false), "%E2%82%AC");
    EXPECT_EQ(urlEscape("\x96", false), "%E2%80%93");
    EXPECT_EQ(urlEscape("\xA7", false), "%A7");
    EXPECT_EQ(urlEscape("\x81\x8D", false), "\x81\x8D");
    EXPECT_EQ(urlEscape("100%", false), "100%");
}

TEST(FileUrl, becomes_a_file_item_text) {
    // A file URL loses its scheme, has its escapes decoded into the code page, and gains the hash
    // prefix; any other URL comes back unchanged.
    EXPECT_EQ(fileUrlToPath("file:///home/u/M%C3%BCll%20x.txt"), "# /home/u/M\xFCll x.txt");
    EXPECT_EQ(fileUrlToPath("http://example.org/a"), "http://example.org/a");
}

}  // namespace
}  // namespace quib
