#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "util/cp1252.h"
#include "util/date_stamp.h"
#include "util/text_checks.h"

namespace quib {
namespace {

TEST(DateStamp, prints_the_three_forms) {
    DateTime t{2007, 10, 6, 9, 5, 3};
    EXPECT_EQ(dateStamp(t), ".07.1006");
    EXPECT_EQ(dateStamp(t, true, false, true), ".07.1006:0905");
    EXPECT_EQ(dateStamp(t, true, true, true), ".07.1006:0905:03");
    EXPECT_EQ(dateStamp(t, true, true, false), "07_1006_0905_03");
    EXPECT_EQ(dateStamp(DateTime{2026, 12, 11}), ".26.1211");
}

TEST(DateStamp, a_missing_file_is_named_with_todays_stamp) {
    test::TempDir dir;
    DateTime today{2026, 12, 12};
    EXPECT_EQ(fileStampOrMissing(dir.file("nope"), today), "[FILE NOT FOUND at .26.1212]");
    test::writeFile(dir.file("here"), "x");
    EXPECT_EQ(fileStampOrMissing(dir.file("here"), today), dateStamp(localNow()));
}

TEST(DateStamp, two_digit_years_turn_at_the_pivot) {
    EXPECT_EQ(fullYear(49, 50), 2049);
    EXPECT_EQ(fullYear(50, 50), 1950);
}

TEST(AnsiToUtf8, converts_every_byte_the_last_one_included) {
    EXPECT_EQ(ansiToUtf8("caf\xE9"), "caf\xC3\xA9");
    EXPECT_EQ(ansiToUtf8("\x80"), "\xE2\x82\xAC");
    EXPECT_EQ(ansiToUtf8("\x96\xBF"), "\xC2\x96\xC2\xBF");
    EXPECT_EQ(ansiToUtf8("plain"), "plain");
}

TEST(Cp1252, every_byte_survives_utf8_and_back) {
    std::string all;
    for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
    std::string utf8 = cp1252ToUtf8(all);
    EXPECT_EQ(utf8ToCp1252(utf8), all);
    EXPECT_EQ(cp1252ToUtf8("\x80\x96\xE4"), "\xE2\x82\xAC\xE2\x80\x93\xC3\xA4");
}

TEST(Cp1252, foreign_and_broken_utf8_never_reads_past_the_text) {
    EXPECT_EQ(utf8ToCp1252("\xE2\x82\xAC 5"), "\x80 5");
    EXPECT_EQ(utf8ToCp1252("\xE4\xB8\xAD"), "?");          // a CJK letter
    EXPECT_EQ(utf8ToCp1252("\xF0\x9F\x98\x80"), "?");      // an emoji
    EXPECT_EQ(utf8ToCp1252("\xC0\xAF"), "\xC0\xAF");       // overlong '/': kept as bytes
    EXPECT_EQ(utf8ToCp1252("ab\xE2\x82"), "ab\xE2\x82");   // cut short at the end
    EXPECT_EQ(utf8ToCp1252("\xED\xA0\x80"), "\xED\xA0\x80");  // a surrogate
}

TEST(TextChecks, classify_and_clean) {
    EXPECT_TRUE(isHexText("09afAF"));
    EXPECT_FALSE(isHexText(""));
    EXPECT_FALSE(isHexText("0x1"));
    EXPECT_TRUE(isDigitText("0123"));
    EXPECT_FALSE(isDigitText("1_2"));
    EXPECT_TRUE(isDigitOrUnderscoreText("1_2"));
    EXPECT_EQ(sanitizeControlChars("a\tb\nc", false), "a b c");
    EXPECT_EQ(sanitizeControlChars("ab\x01\x02\x03", true), "");
    EXPECT_EQ(sanitizeControlChars("abcd\x01", true), "abcd ");
    EXPECT_EQ(doubleAmpersands("A&B && C"), "A&&B &&&& C");
    EXPECT_TRUE(equalsIgnoreCase("/Home/A.quib", "/home/a.QUIB"));
}

}  // namespace
}  // namespace quib
