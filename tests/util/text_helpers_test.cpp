/*
 * Tests the small text helpers: date stamps, the stamp text for a missing file, the two-digit year
 * pivot, and checks and clean-ups of character classes, control characters, ampersands and letter
 * case.
 */
#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "util/cp1252.h"
#include "util/date_stamp.h"
#include "util/text_checks.h"

namespace quib {
namespace {

TEST(DateStamp, prints_the_three_forms) {
    DateTime t{2007, 10, 6, 9, 5, 3};
    // The plain form is a dot, the two-digit year, a dot, then month and day. The flags add
    // minutes, add seconds, and switch to the underscore form without the leading dot.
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
    // For an existing file the result is compared against the stamp of the current local time, not
    // the given day.
    EXPECT_EQ(fileStampOrMissing(dir.file("here"), today), dateStamp(localNow()));
}

TEST(DateStamp, two_digit_years_turn_at_the_pivot) {
    EXPECT_EQ(fullYear(49, 50), 2049);
    // A two-digit year below the pivot falls in the 2000s; a year at or above it falls in the
    // 1900s.
    EXPECT_EQ(fullYear(50, 50), 1950);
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
    // Every ampersand is doubled, so the pair in the middle becomes four.
    EXPECT_EQ(doubleAmpersands("A&B && C"), "A&&B &&&& C");
    EXPECT_TRUE(equalsIgnoreCase("/Home/A.quib", "/home/a.QUIB"));
}

}  // namespace
}  // namespace quib
