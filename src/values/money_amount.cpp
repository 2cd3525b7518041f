/*
 * Converts money texts to a fixed-point count of ten-thousandths and back, and adds amounts
 * without overflow. parseCurrency builds the value digit by digit as a negative number with a
 * range check before each step, rounds at the fifth decimal and applies the sign last;
 * formatCurrency rounds to hundredths on the unsigned magnitude.
 */
#include "values/money_amount.h"

#include <limits>

namespace quib {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<Currency> parseCurrency(std::string_view text, char separator) {
    size_t i = 0;
    size_t end = text.size();
    while (i < end && isBlank(text[i])) ++i;
    while (end > i && isBlank(text[end - 1])) --end;
    bool negative = false;
    // A sign with nothing after it fails below, having no digits.
    if (i < end && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    // Accumulated as a negative number: the negative range is the larger one.
    constexpr Currency kMin = std::numeric_limits<Currency>::min();
    Currency value = 0;
    int digits = 0;
    int decimals = -1;  // -1: no separator seen yet
    bool roundUp = false;
    for (; i < end; ++i) {
        const char c = text[i];
        // Only the first separator is taken; a second one is not a digit and refuses the text.
        if (c == separator && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (!isDigit(c)) return std::nullopt;
        ++digits;
        if (decimals >= 4) {
            // Only the first dropped digit decides the rounding.
            if (decimals == 4) roundUp = c >= '5';
            ++decimals;
            continue;
        }
        // The checks before multiplying and before subtracting keep value within range, so the
        // smallest Currency, -922337203685477.5808, parses while its positive counterpart is
        // refused.
        if (value < kMin / 10) return std::nullopt;
        value *= 10;
        if (value < kMin + (c - '0')) return std::nullopt;
        value -= c - '0';
        if (decimals >= 0) ++decimals;
    }
    if (digits == 0) return std::nullopt;
    // Fewer than four decimals are scaled up: with ',' as separator, "2,5" gives -25 here, -25000
    // after three steps, then 25000.
    for (int d = decimals < 0 ? 0 : decimals; d < 4; ++d) {
        if (value < kMin / 10) return std::nullopt;
        value *= 10;
    }
    // "1.23456" stops at -12345 with roundUp set by the 6; the extra unit makes -12346 before the
    // sign gives 12346, so rounding goes away from zero.
    if (roundUp) {
        if (value == kMin) return std::nullopt;
        --value;
    }
    if (!negative) {
        if (value == kMin) return std::nullopt;
        value = -value;
    }
    return value;
}

std::string formatCurrency(Currency amount, char separator) {
    const bool negative = amount < 0;
    // Magnitude as unsigned, so the smallest value has one too.
    uint64_t magnitude =
        negative ? uint64_t(0) - static_cast<uint64_t>(amount) : static_cast<uint64_t>(amount);
    // Rounding half up on the magnitude is half away from zero: 12345 gives 123 cents and "1.23",
    // -5000 gives 50 cents and "-0.50".
    uint64_t cents = magnitude / 100 + (magnitude % 100 >= 50 ? 1 : 0);
    std::string out = std::to_string(cents / 100);
    const unsigned rest = static_cast<unsigned>(cents % 100);
    out += separator;
    out += static_cast<char>('0' + rest / 10);
    out += static_cast<char>('0' + rest % 10);
    // An amount that rounds to zero, such as -49, prints "0.00" without a sign.
    if (negative && cents != 0) out.insert(out.begin(), '-');
    return out;
}

bool addCurrency(Currency& sum, Currency amount) {
    Currency result = 0;
    // The builtin reports overflow instead of wrapping; sum is assigned only on success.
    if (__builtin_add_overflow(sum, amount, &result)) return false;
    sum = result;
    return true;
}

}  // namespace quib
