/*
 * Turns a date from a feed into one RFC 822 form. feedDate first tries iso8601, then rfc822; each
 * fills a Moment from the text, valid rejects a date that cannot exist, and daysFromCivil supplies
 * the day count from which the weekday is taken. The parsers only split and convert and do not
 * check ranges, so an unknown month name leaves month 0 for valid to refuse. Any text that fails
 * anywhere on the way is returned as it came.
 */
#include "exchange/feed_date.h"

#include <cctype>
#include <cstdio>
#include <optional>
#include <sstream>
#include <vector>

#include "util/text_checks.h"

namespace quib {

namespace {

// Indexed by month minus one and by weekday with Sunday as 0; feedDate relies on both orders.
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// zoneMinutes is the offset from UTC in minutes, east positive: +0100 is 60, EST is -300.
struct Moment {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int zoneMinutes = 0;
};

// Days since 1970-01-01 of a proleptic Gregorian date.
long daysFromCivil(int y, int m, int d) {
    // Counting years from March puts the leap day at the end of a year; 146097 is the number of
    // days in a 400-year cycle. Trace of 1970-01-01: y becomes 1969, era 4, yoe 369, doy 306, doe
    // 135080, and 4 * 146097 + 135080 - 719468 gives 0.
    y -= m <= 2 ? 1 : 0;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

int daysInMonth(int y, int m) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : kDays[m - 1];
}

// Seconds may be 60 for a leap second. The month is checked before daysInMonth indexes its table
// with it.
bool valid(const Moment& t) {
    return t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
           t.day <= daysInMonth(t.year, t.month) && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 &&
           t.minute <= 59 && t.second >= 0 && t.second <= 60 && t.zoneMinutes > -24 * 60 &&
           t.zoneMinutes < 24 * 60;
}

// At most four characters, so std::stoi stays well within int; value is set only on success.
bool number(const std::string& text, int& value) {
    if (text.empty() || text.size() > 4 || !isDigitText(text)) return false;
    value = std::stoi(text);
    return true;
}

// "+0100", "-05:00", "Z", "GMT", "EST" ...
std::optional<int> zoneOf(const std::string& zone) {
    // No zone at all counts as UTC.
    if (zone.empty()) return 0;
    static const std::pair<const char*, int> kNamed[] = {
        {"Z", 0},         {"UT", 0},        {"UTC", 0},       {"GMT", 0},       {"EST", -5 * 60},
        {"EDT", -4 * 60}, {"CST", -6 * 60}, {"CDT", -5 * 60}, {"MST", -7 * 60}, {"MDT", -6 * 60},
        {"PST", -8 * 60}, {"PDT", -7 * 60}, {"CET", 60},      {"CEST", 2 * 60}};
    for (const auto& [name, minutes] : kNamed)
        if (equalsIgnoreCase(zone, name)) return minutes;
    if (zone[0] != '+' && zone[0] != '-') return std::nullopt;
    std::string digits;
    // Colons are dropped, so "-05:00" and "-0500" both give the digits 0500, hence -300 minutes.
    for (size_t i = 1; i < zone.size(); ++i)
        if (zone[i] != ':') digits += zone[i];
    int hh = 0, mm = 0;
    if (digits.size() != 4 || !number(digits.substr(0, 2), hh) || !number(digits.substr(2), mm))
        return std::nullopt;
    const int minutes = hh * 60 + mm;
    return zone[0] == '-' ? -minutes : minutes;
}

// "hh:mm" or "hh:mm:ss".
bool timeOf(const std::string& text, Moment& t) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ':');) parts.push_back(part);
    if (parts.size() < 2 || parts.size() > 3) return false;
    if (!number(parts[0], t.hour) || !number(parts[1], t.minute)) return false;
    // Only the first two characters of the seconds are read, so anything behind them is ignored.
    return parts.size() == 2 || number(parts[2].substr(0, 2), t.second);
}

std::optional<Moment> rfc822(std::string text) {
    const size_t comma = text.find(',');
    // The weekday before the comma is dropped unread, so a wrong weekday does not matter.
    if (comma != std::string::npos) text = text.substr(comma + 1);
    std::stringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    // Left are day, month, year, time and an optional zone.
    if (words.size() < 4 || words.size() > 5) return std::nullopt;
    Moment t;
    if (!number(words[0], t.day) || !number(words[2], t.year)) return std::nullopt;
    // Two-digit years below 50 are 20xx: 26 is 2026, 99 is 1999.
    if (words[2].size() == 2) t.year += t.year < 50 ? 2000 : 1900;
    for (int m = 0; m < 12; ++m)
        if (equalsIgnoreCase(words[1].substr(0, 3), kMonths[m])) t.month = m + 1;
    if (!timeOf(words[3], t)) return std::nullopt;
    std::optional<int> zone = zoneOf(words.size() == 5 ? words[4] : std::string());
    if (!zone) return std::nullopt;
    t.zoneMinutes = *zone;
    return t;
}

std::optional<Moment> iso8601(const std::string& text) {
    if (text.size() < 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    Moment t;
    if (!number(text.substr(0, 4), t.year) || !number(text.substr(5, 2), t.month) ||
        !number(text.substr(8, 2), t.day))
        return std::nullopt;
    // A bare date means midnight UTC.
    if (text.size() == 10) return t;
    if (text[10] != 'T' && text[10] != 't' && text[10] != ' ') return std::nullopt;
    std::string rest = text.substr(11);
    // Example: "2026-12-11T14:30:05.250+01:00" leaves rest "14:30:05.250+01:00"; the date's '-' is
    // already gone, so the first sign starts the zone, the clock is cut at the '.', and "+01:00"
    // gives 60.
    size_t zoneAt = rest.find_first_of("Zz+-");
    std::string clock = rest.substr(0, zoneAt);
    const size_t fraction = clock.find('.');
    if (fraction != std::string::npos) clock.resize(fraction);
    if (!timeOf(clock, t)) return std::nullopt;
    std::optional<int> zone =
        zoneOf(zoneAt == std::string::npos ? std::string() : rest.substr(zoneAt));
    if (!zone) return std::nullopt;
    t.zoneMinutes = *zone;
    return t;
}

}  // namespace

std::string feedDate(const std::string& text) {
    std::optional<Moment> moment = iso8601(text);
    if (!moment) moment = rfc822(text);
    if (!moment || !valid(*moment)) return text;
    const Moment& t = *moment;
    const long days = daysFromCivil(t.year, t.month, t.day);
    const int weekday = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    // The sign is printed apart from the digits: -330 gives "-0530".
    const int zone = t.zoneMinutes < 0 ? -t.zoneMinutes : t.zoneMinutes;
    char out[64];
    std::snprintf(out, sizeof out, "%s, %02d %s %04d %02d:%02d:%02d %c%02d%02d", kWeekdays[weekday],
                  t.day, kMonths[t.month - 1], t.year, t.hour, t.minute, t.second,
                  t.zoneMinutes < 0 ? '-' : '+', zone / 60, zone % 60);
    return out;
}

}  // namespace quib
