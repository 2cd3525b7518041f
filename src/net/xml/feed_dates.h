#pragma once
// The dates met in feeds, brought into the compact local form the item texts carry
// (".yy.mmdd:hhmm", the dotted date stamp with time). RFC 822 dates are read by libcurl's
// date reader, which also knows the old forms and the named zones feeds still send.
#include <ctime>
#include <optional>
#include <string>

namespace quib {

// An RFC 822 date (RSS pubDate and the like) as an instant; none when it cannot be read.
std::optional<std::time_t> readRfc822Date(const std::string& text);

// An ISO 8601 date "yyyy-mm-dd", optionally with "Thh:mm", seconds, a fraction and a zone
// ("Z", "+hh:mm", "+hhmm", "+hh"). With a zone it is that instant; without one it is taken
// as local time. None for any other text or a date that cannot exist.
std::optional<std::time_t> readIsoDate(const std::string& text);

// The instant in local time as ".yy.mmdd:hhmm".
std::string compactLocalDate(std::time_t moment);

// An RFC 3339 date read by its field positions: year, month, day, hour and minute come out
// as written, the zone offset must be readable but is not applied. On failure the result is
// empty and `problem` holds "Error RFC3339 = " + the fields read.
std::string rfc3339CompactDate(const std::string& text, std::string& problem);

// A text beginning with a compact date, that date moved by `hours` (days, months and years
// rolling over); the rest of the text is kept. Any other text comes back unchanged.
std::string shiftCompactDate(const std::string& text, int hours);

// True when daylight saving time is in effect here now.
bool daylightSavingNow();

}  // namespace quib
