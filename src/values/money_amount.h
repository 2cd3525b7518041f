#pragma once
// Money amounts: a signed 64-bit count of ten-thousandths, so sums are exact and never
// drift the way floating point would. Texts carry them with the user's decimal separator
// (a comma or a point, passed in; the core never reads the locale itself).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quib {

using Currency = int64_t;  // units of 1/10000
inline constexpr Currency kCurrencyScale = 10000;

// Reads an amount: optional blanks, an optional sign, digits with at most one `separator`
// and digits after it, optional blanks. More than four decimals are rounded half away from
// zero. Nothing else is a number; neither is a value beyond the 64-bit range (it is refused,
// never wrapped).
std::optional<Currency> parseCurrency(std::string_view text, char separator);

// The amount with two decimals ("0.00" form: rounded half away from zero, `separator` as
// the decimal separator, no thousands separator, "-" for a negative value that does not
// round to zero).
std::string formatCurrency(Currency amount, char separator);

// sum += amount; false (sum unchanged) when the result leaves the 64-bit range.
bool addCurrency(Currency& sum, Currency amount);

}  // namespace quib
