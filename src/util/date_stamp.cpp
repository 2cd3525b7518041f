/*
 * Formats calendar moments as short date stamps, and reads the system clock, the local UTC offset
 * and file modification times into DateTime.
 */
#include "util/date_stamp.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>

#include "util/cp1252.h"

namespace quib {

namespace {

std::string twoDigits(int value) {
    char buf[8];
    // Only the last two digits are printed: 123 gives "23", 7 gives "07".
    std::snprintf(buf, sizeof buf, "%02d", value % 100);
    return buf;
}

DateTime fromTm(const std::tm& t) {
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

}  // namespace

std::string dateStamp(const DateTime& m, bool withTime, bool withSeconds, bool dotted) {
    const char* sep = dotted ? "." : "_";
    const char* timeSep = dotted ? ":" : "_";
    // Dotted stamps begin with a dot, and month and day are never separated.
    std::string out = dotted ? "." : "";
    out += twoDigits(m.year);
    out += sep;
    out += twoDigits(m.month);
    out += twoDigits(m.day);
    if (withTime) {
        out += timeSep;
        out += twoDigits(m.hour);
        out += twoDigits(m.minute);
    }
    if (withSeconds) {
        out += timeSep;
        out += twoDigits(m.second);
    }
    return out;
}

std::string dateStamp(const DateTime& moment) { return dateStamp(moment, false, false, true); }

int utcOffsetHours() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Division truncates toward zero: an offset of +5:30 gives 5, one of -3:30 gives -3.
    return static_cast<int>(local.tm_gmtoff / 3600);
}

DateTime localNow() {
    std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return fromTm(t);
}

std::string fileStampOrMissing(const std::string& path, const DateTime& today) {
    struct stat st{};
    // The path is turned into the system's spelling before stat, and any stat failure counts as
    // missing.
    if (::stat(toOsPath(path).c_str(), &st) != 0)
        return "[FILE NOT FOUND at " + dateStamp(today) + "]";
    std::tm t{};
    localtime_r(&st.st_mtime, &t);
    return dateStamp(fromTm(t));
}

int fullYear(int twoDigitYear, int pivot) {
    // With pivot 50, 49 gives 2049 and 50 gives 1950.
    return twoDigitYear < pivot ? 2000 + twoDigitYear : 1900 + twoDigitYear;
}

}  // namespace quib
