// Amounts read and written with the user's decimal separator, exact to four decimals.
#include "values/money_amount.h"

#include <gtest/gtest.h>

namespace quib {
namespace {

// A text, the separator to read it with, and the expected amount in ten-thousandths, or nullopt
// for no number.
struct ParseCase {
    const char* text;
    char separator;
    std::optional<Currency> value;
};

TEST(MoneyAmount, reads_amounts_with_the_given_separator_and_nothing_else) {
    // Amounts are held in ten-thousandths, so 10,50 becomes 105000. 1,23456 keeps four decimals
    // and rounds the fifth up to 12346, and -1,23455 rounds away from zero to -12346.
    const ParseCase cases[] = {
        {"10,50", ',', 105000},
        {"10.50", '.', 105000},
        {" -3 ", ',', -30000},
        {"+7", '.', 70000},
        {"0", ',', 0},
        {",5", ',', 5000},
        {"12,", ',', 120000},
        {"1,23456", ',', 12346},  // the fifth decimal rounds half away from zero
        {"-1,23455", ',', -12346},
        {"1,23454", ',', 12345},
        {"10.50", ',', std::nullopt},  // the other separator is no number here
        {"10,50", '.', std::nullopt},
        {"1.000,50", ',', std::nullopt},  // nor is a thousands separator
        {"", ',', std::nullopt},
        {"-", ',', std::nullopt},
        {",", ',', std::nullopt},
        {"1,2,3", ',', std::nullopt},
        {"12abc", ',', std::nullopt},
        {"1e3", '.', std::nullopt},
    };
    for (const ParseCase& c : cases)
        EXPECT_EQ(parseCurrency(c.text, c.separator), c.value) << c.text << " with " << c.separator;
}

TEST(MoneyAmount, an_amount_beyond_the_64_bit_range_is_no_number_and_never_wraps) {
    // 922337203685477,5807 is the largest amount there is.
    EXPECT_EQ(parseCurrency("922337203685477,5807", ','), INT64_MAX);
    EXPECT_EQ(parseCurrency("-922337203685477,5808", ','), INT64_MIN);
    EXPECT_EQ(parseCurrency("922337203685477,5808", ','), std::nullopt);
    EXPECT_EQ(parseCurrency("922337203685478", ','), std::nullopt);
    EXPECT_EQ(parseCurrency("99999999999999999999999", ','), std::nullopt);
    // Rounding the fifth decimal up would pass INT64_MAX, so the text is no number.
    EXPECT_EQ(parseCurrency("922337203685477,58075", ','), std::nullopt);  // rounds past it

    Currency sum = INT64_MAX - 1;
    // An add that would overflow returns false and leaves the sum as it was.
    EXPECT_FALSE(addCurrency(sum, 2));
    EXPECT_EQ(sum, INT64_MAX - 1);
    EXPECT_TRUE(addCurrency(sum, -5));
    EXPECT_EQ(sum, INT64_MAX - 6);
}

TEST(MoneyAmount, writes_two_decimals_rounded_half_away_from_zero) {
    // Writing rounds the four decimals to two, half away from zero. 12350 is 1,2350 and becomes
    // 1,24. -49 becomes 0,00 with no sign, -50 becomes -0,01, and 99950 carries to 10,00.
    const struct {
        Currency value;
        const char* comma;
        const char* point;
    } cases[] = {
        {105000, "10,50", "10.50"}, {-30000, "-3,00", "-3.00"},
        {0, "0,00", "0.00"},        {12350, "1,24", "1.24"},
        {-12350, "-1,24", "-1.24"}, {12349, "1,23", "1.23"},
        {-49, "0,00", "0.00"},      {-50, "-0,01", "-0.01"},
        {99950, "10,00", "10.00"},  {INT64_MIN, "-922337203685477,58", "-922337203685477.58"},
    };
    // Each value is written with both separators.
    for (const auto& c : cases) {
        EXPECT_EQ(formatCurrency(c.value, ','), c.comma) << c.value;
        EXPECT_EQ(formatCurrency(c.value, '.'), c.point) << c.value;
    }
}

}  // namespace
}  // namespace quib
