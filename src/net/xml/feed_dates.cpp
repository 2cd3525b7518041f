/*
 * Reads and reformats the dates of feeds and sitemaps. readRfc822Date tries a fast reader for the
 * usual feed form and falls back to curl_getdate, and readIsoDate reads ISO 8601 dates with an
 * optional time and zone. The compact helpers build, shift and print the ".yy.mmdd:hhmm" stamp
 * through dateStamp. The day counting here uses no local time rule, so the UTC results do not
 * depend on the machine's zone.
 */
#include "net/xml/feed_dates.h"

#include <curl/curl.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "util/date_stamp.h"

namespace quib {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool twoDigits(const std::string& text) {
    return text.size() == 2 && isDigit(text[0]) && isDigit(text[1]);
}

// `count` digits at `pos` as a number, or -1.
int digitsAt(const std::string& text, size_t pos, size_t count) {
    // A read past the end also gives -1, so callers can probe beyond the end of a short text.
    if (pos + count > text.size()) return -1;
    int value = 0;
    for (size_t i = pos; i < pos + count; ++i) {
        if (!isDigit(text[i])) return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

int daysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Applies the Gregorian leap rule: 2000 is a leap year and 1900 is not. The month must be 1 to
    // 12, and every caller checks that first.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// 1-based positions, as the field layout of RFC 3339 is usually described.
std::string field(const std::string& text, size_t first, size_t last) {
    // A start past the end gives empty text; for example, field("2026-12-11", 3, 4) gives "26".
    if (first > text.size()) return {};
    return text.substr(first - 1, last - first + 1);
}

// Days from 1 Jan 1970 to the date (proleptic Gregorian).
std::int64_t daysFromEpoch(int year, int month, int day) {
    // Years are counted from 1 March, so the leap day ends a year; 1970-01-01 comes to 719468
    // before the subtraction, hence 0.
    year -= month <= 2;
    const int era = year / 400;
    const int yearOfEra = year - era * 400;
    // Gives the day within the March-based year: 1 March gives 0 and 1 January gives 306.
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return std::int64_t{era} * 146097 + dayOfEra - 719468;
}

// 1 to 12 for an English month abbreviation as feeds write it ("Dec"), else 0.
int monthNumber(std::string_view name) {
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int i = 0; i < 12; ++i)
        if (name == kMonths[i]) return i + 1;
    return 0;
}

bool isWeekday(std::string_view name) {
    for (const char* day : {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"})
        if (name == day) return true;
    return false;
}

// Seconds east of UTC of "+hhmm", "-hhmm", "GMT", "UTC", "UT" or "Z"; none for any other zone.
std::optional<long> zoneOffset(std::string_view zone) {
    // Only the UTC names are read; for offsets, "+0530" gives 19800 and "-0800" gives -28800.
    if (zone == "GMT" || zone == "UTC" || zone == "UT" || zone == "Z") return 0;
    if (zone.size() != 5 || (zone[0] != '+' && zone[0] != '-')) return std::nullopt;
    const std::string digits(zone.substr(1));
    const int hours = digitsAt(digits, 0, 2);
    const int minutes = digitsAt(digits, 2, 2);
    if (hours < 0 || hours > 14 || minutes < 0 || minutes > 59) return std::nullopt;
    return (hours * 60L + minutes) * 60L * (zone[0] == '-' ? -1 : 1);
}

// The form nearly every feed writes, "Fri, 11 Dec 2026 10:30:05 +0100" (weekday optional,
// zone as zoneOffset reads it), read without curl's general reader: feeds hold one per entry.
// None for anything else, which goes to curl; what is read here is the instant curl gives.
std::optional<std::time_t> readCommonRfc822(std::string_view text) {
    // A weekday is read only when a comma follows the first three characters; any other word there
    // hands the text to curl.
    if (text.size() > 5 && text[3] == ',' && text[4] == ' ') {
        if (!isWeekday(text.substr(0, 3))) return std::nullopt;
        text.remove_prefix(5);
    }
    // Takes a one-digit day when a blank follows the first character, as in "1 Dec 2026 ...".
    const size_t dayDigits = text.size() > 1 && text[1] == ' ' ? 1 : 2;
    // "d Mmm yyyy hh:mm:ss " and a zone of at least one character.
    if (text.size() < dayDigits + 22) return std::nullopt;
    const std::string fields(text.substr(0, dayDigits + 21));
    const int day = digitsAt(fields, 0, dayDigits);
    size_t at = dayDigits;
    // Checks the separators at fixed places from the day. With "11 Dec 2026 10:30:05 +0100", at is
    // 2, the blanks stand at 2, 6, 11 and 20, and the colons at 14 and 17.
    if (fields[at] != ' ' || fields[at + 4] != ' ' || fields[at + 9] != ' ' ||
        fields[at + 12] != ':' || fields[at + 15] != ':' || fields[at + 18] != ' ')
        return std::nullopt;
    const int month = monthNumber(text.substr(at + 1, 3));
    const int year = digitsAt(fields, at + 5, 4);
    const int hour = digitsAt(fields, at + 10, 2);
    const int minute = digitsAt(fields, at + 13, 2);
    const int second = digitsAt(fields, at + 16, 2);
    // The zone is the whole rest of the text after the blank behind the seconds, so any trailing
    // text makes zoneOffset refuse it.
    const std::optional<long> offset = zoneOffset(text.substr(dayDigits + 19));
    // Years are kept to 1970 to 2999; any date refused here goes to curl instead.
    if (month == 0 || year < 1970 || year > 2999 || day < 1 || day > daysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || !offset)
        return std::nullopt;
    const std::int64_t seconds =
        daysFromEpoch(year, month, day) * 86400 + hour * 3600L + minute * 60L + second;
    // Converts the wall time to UTC: 10:30:05 at +0100 becomes 09:30:05 UTC.
    return static_cast<std::time_t>(seconds - *offset);
}

}  // namespace

std::optional<std::time_t> readRfc822Date(const std::string& text) {
    if (const std::optional<std::time_t> common = readCommonRfc822(text)) return common;
    const std::time_t moment = curl_getdate(text.c_str(), nullptr);
    if (moment == -1) return std::nullopt;
    return moment;
}

std::optional<std::time_t> readIsoDate(const std::string& text) {
    // Needs "yyyy-mm-dd" at the start, with a year of 1 or more and the day checked against the
    // month.
    if (text.size() < 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    std::tm t{};
    const int year = digitsAt(text, 0, 4);
    const int month = digitsAt(text, 5, 2);
    const int day = digitsAt(text, 8, 2);
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return std::nullopt;
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    size_t pos = 10;
    bool zoned = false;
    long offset = 0;  // seconds east of UTC
    if (pos < text.size()) {
        // A time needs "T", "t" or a blank, then "hh:mm"; pos then points past the minutes.
        if (text[pos] != 'T' && text[pos] != 't' && text[pos] != ' ') return std::nullopt;
        t.tm_hour = digitsAt(text, pos + 1, 2);
        t.tm_min = pos + 3 < text.size() && text[pos + 3] == ':' ? digitsAt(text, pos + 4, 2) : -1;
        if (t.tm_hour < 0 || t.tm_hour > 23 || t.tm_min < 0 || t.tm_min > 59) return std::nullopt;
        pos += 6;
        if (pos < text.size() && text[pos] == ':') {
            t.tm_sec = digitsAt(text, pos + 1, 2);
            // Allows second 60 for a leap second; a fraction after "." or "," is skipped, not
            // rounded.
            if (t.tm_sec < 0 || t.tm_sec > 60) return std::nullopt;
            pos += 3;
            if (pos < text.size() && (text[pos] == '.' || text[pos] == ',')) {
                ++pos;
                while (pos < text.size() && isDigit(text[pos])) ++pos;
            }
        }
        if (pos < text.size()) {
            zoned = true;
            const std::string zone = text.substr(pos);
            if (zone == "Z" || zone == "z") {
                offset = 0;
            } else if (zone[0] == '+' || zone[0] == '-') {
                // "+hh", "+hhmm" or "+hh:mm"
                const std::string digits = zone.size() == 6 && zone[3] == ':'
                                               ? zone.substr(1, 2) + zone.substr(4)
                                               : zone.substr(1);
                if (digits.size() != 2 && digits.size() != 4) return std::nullopt;
                const int hours = digitsAt(digits, 0, 2);
                const int minutes = digits.size() == 4 ? digitsAt(digits, 2, 2) : 0;
                if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59) return std::nullopt;
                offset = (hours * 60L + minutes) * 60L * (zone[0] == '-' ? -1 : 1);
            } else {
                return std::nullopt;
            }
        }
    }
    // Without a zone the time is local, and tm_isdst -1 lets mktime decide on daylight saving; a
    // date alone is local midnight.
    if (!zoned) {
        t.tm_isdst = -1;
        const std::time_t local = std::mktime(&t);
        if (local == -1) return std::nullopt;
        return local;
    }
    // With a zone, "2026-12-11T09:05:00+01:00" gives 08:05:00 UTC.
    return timegm(&t) - offset;
}

std::string compactLocalDate(std::time_t moment) {
    std::tm t{};
    localtime_r(&moment, &t);
    // Gives the moment in the machine's local time, as a dateStamp with the same flags as
    // shiftCompactDate.
    return dateStamp(
        DateTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec}, true,
        false, true);
}

std::string rfc3339CompactDate(const std::string& text, std::string& problem) {
    // Reads fixed RFC 3339 places, counted from 1: year 3-4 (the last two digits only), month 6-7,
    // day 9-10, hour 12-13 and minute 15-16. The character after the seconds decides where the
    // offset is read.
    const std::string year = field(text, 3, 4), month = field(text, 6, 7), day = field(text, 9, 10),
                      hour = field(text, 12, 13), minute = field(text, 15, 16);
    std::string offsetHours, offsetMinutes;
    const char mark = text.size() >= 20 ? text[19] : '\0';
    if (mark == 'Z') {
        offsetHours = offsetMinutes = "00";
    } else if (mark == '.') {
        // Fractional seconds: the offset follows the digits, or "Z" does.
        size_t end = 20;
        while (end < text.size() && isDigit(text[end])) ++end;
        if (end < text.size() && text[end] == 'Z') {
            offsetHours = offsetMinutes = "00";
        } else {
            // After the fractional digits the sign stands at index end, so the offset hours begin
            // one place further on.
            offsetHours = field(text, end + 2, end + 3);
            offsetMinutes = field(text, end + 5, end + 6);
        }
    } else {
        offsetHours = field(text, 21, 22);
        offsetMinutes = field(text, 24, 25);
    }
    if (twoDigits(year) && twoDigits(month) && twoDigits(day) && twoDigits(hour) &&
        twoDigits(minute) && twoDigits(offsetHours) && twoDigits(offsetMinutes)) {
        problem.clear();
        // The offset is only checked, and the stamp keeps the time as written:
        // "2026-12-11T10:30:05+01:00" gives ".26.1211:1030".
        return "." + year + "." + month + day + ":" + hour + minute;
    }
    problem = "Error RFC3339 = " + year + month + day + hour + minute + offsetHours + offsetMinutes;
    return {};
}

std::string shiftCompactDate(const std::string& text, int hours) {
    // ".yy.mmdd:hhmm"
    if (text.size() < 13 || text[0] != '.' || text[3] != '.' || text[8] != ':') return text;
    const int year = digitsAt(text, 1, 2), month = digitsAt(text, 4, 2), day = digitsAt(text, 6, 2),
              hour = digitsAt(text, 9, 2), minute = digitsAt(text, 11, 2);
    if (year < 0 || month < 1 || month > 12 || day < 1 || hour < 0 || minute < 0) return text;
    std::tm t{};
    t.tm_year = 100 + year;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    // The hour may leave 0 to 23: ".26.1231:2330" shifted by 2 gives hour 25, which timegm carries
    // into 1 January 2027 at 01:30. Years are taken as 2000 plus yy.
    t.tm_hour = hour + hours;
    t.tm_min = minute;
    const std::time_t moment = timegm(&t);  // normalises the fields, free of any local rule
    std::tm shifted{};
    gmtime_r(&moment, &shifted);
    // Keeps whatever follows the 13 stamp characters.
    return dateStamp(DateTime{shifted.tm_year + 1900, shifted.tm_mon + 1, shifted.tm_mday,
                              shifted.tm_hour, shifted.tm_min, 0},
                     true, false, true) +
           text.substr(13);
}

bool daylightSavingNow() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    // A negative tm_isdst, meaning unknown, counts as no daylight saving.
    return t.tm_isdst > 0;
}

}  // namespace quib
