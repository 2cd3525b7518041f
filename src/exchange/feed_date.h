#pragma once
// The one form dates take in the feeds the program writes: RFC 822 with weekday, four-digit
// year, seconds and a numeric zone.
#include <string>

namespace quib {

// An RFC 822 date (weekday optional, two- or four-digit year, seconds optional, numeric or
// named zone) or an ISO 8601 date and time, as "Fri, 11 Dec 2026 14:30:05 +0100" (no zone:
// +0000). Any other text, or a date that cannot exist, comes back unchanged.
std::string feedDate(const std::string& text);

}  // namespace quib
