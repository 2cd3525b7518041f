/*
 * Formats byte counts and file facts for display, with separators taken from the user's numeric
 * locale through NumberFormat. sizeText always builds the grouped byte count first and, when
 * scaled, a binary kB, MB or GB figure from it; fileInfoText reads a file's times and size with
 * statx and joins two date stamps with sizeText's scaled text. Callers that pass no NumberFormat
 * get userNumberFormat(), which reads the locale again on each call.
 */
#include "files/size_text.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <clocale>
#include <cstdio>
#include <ctime>

#include "util/cp1252.h"
#include "util/date_stamp.h"

namespace quib {

namespace {

// Separators start after the first `digits.size() % 3` digits: 1234567 has lead 1, so they go
// before indices 1 and 4, giving "1,234,567"; with lead 0 the `i > 0` test keeps one off the
// front.
std::string grouped(int64_t value, const std::string& separator) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out;
    const size_t lead = digits.size() % 3;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && i >= lead && (i - lead) % 3 == 0) out += separator;
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

DateTime localTime(time_t seconds) {
    std::tm t{};
    localtime_r(&seconds, &t);
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

}  // namespace

NumberFormat userNumberFormat() {
    NumberFormat format;
    // The locale the user chose, read once without changing the program's own.
    locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (!user) return format;
    locale_t old = uselocale(user);
    // uselocale switches only this thread, so localeconv reports the user's separators; they are
    // copied into `format` before the old locale comes back and the user's is freed.
    const lconv* conv = localeconv();
    if (conv->thousands_sep && *conv->thousands_sep) format.thousands = conv->thousands_sep;
    if (conv->decimal_point && *conv->decimal_point) format.decimal = conv->decimal_point;
    uselocale(old);
    freelocale(user);
    return format;
}

std::string sizeText(int64_t bytes, bool scaled, bool withBytes, const NumberFormat& format) {
    const std::string plain = grouped(bytes, format.thousands) + " Byte";
    if (!scaled || bytes < 1024) return plain;
    static const char* units[] = {" kB", " MB", " GB"};
    int unit = 0;
    double divisor = 1024.0;
    // Each step multiplies the divisor by 1024 and stops at GB: 1536 stays in kB as 1.5, 5 GiB
    // gives 5.0 GB, 2 TiB gives 2048.0 GB.
    while (unit < 2 && static_cast<double>(bytes) >= divisor * 1024.0) {
        divisor *= 1024.0;
        ++unit;
    }
    // One decimal, at most seven significant digits.
    const double value = static_cast<double>(bytes) / divisor;
    char buf[64];
    // The first print only counts the rounded integer digits: 1234567.8 kB has seven, so it prints
    // as "1234568 kB" without a decimal.
    const int intDigits = std::snprintf(buf, sizeof buf, "%.0f", value);
    std::snprintf(buf, sizeof buf, "%.*f", intDigits >= 7 ? 0 : 1, value);
    std::string number = buf;
    const size_t point = number.find('.');
    if (point != std::string::npos) number.replace(point, 1, format.decimal);
    std::string text = number + units[unit];
    if (withBytes) text += " (" + plain + ")";
    return text;
}

std::string fileInfoText(const std::string& path, const NumberFormat& format) {
    struct statx info {};
    if (statx(AT_FDCWD, toOsPath(path).c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &info) != 0)
        return {};
    // Anything but a regular file or directory gives empty text, as a failed statx does.
    if (!S_ISREG(info.stx_mode) && !S_ISDIR(info.stx_mode)) return {};
    const time_t modified = static_cast<time_t>(info.stx_mtime.tv_sec);
    const time_t created = static_cast<time_t>(
        (info.stx_mask & STATX_BTIME) ? info.stx_btime.tv_sec : info.stx_ctime.tv_sec);
    return "~" + dateStamp(localTime(modified), true, false, true) + " / *" +
           dateStamp(localTime(created), true, false, true) + " / " +
           sizeText(static_cast<int64_t>(info.stx_size), true, true, format);
}

}  // namespace quib
