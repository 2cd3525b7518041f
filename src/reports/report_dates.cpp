/*
 * Reads the date that leads an item text and builds the year and month texts for items.
 */
#include "reports/report_dates.h"

#include <cstdio>

#include "targets/text_file_name.h"

namespace quib {

namespace {

// No digit check is made here; itemDateOf reads only the positions that leadingDateEnd accepted.
int digitsValue(const std::string& text, size_t at, size_t count) {
    int value = 0;
    for (size_t i = at; i < at + count; ++i) value = value * 10 + (text[i] - '0');
    return value;
}

// `% 100` keeps two digits, so 7 gives "07".
std::string twoDigits(int value) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d", value % 100);
    return buffer;
}

}  // namespace

// The year lies between the first and second dot. A two-digit year is placed by `pivot`: with 50,
// "24" gives 2024 and "87" gives 1987. When four digits follow the second dot, the last two are
// the day; otherwise the day stays at its default.
std::optional<ItemDate> itemDateOf(const std::string& text, int pivot) {
    const size_t end = leadingDateEnd(text);
    if (end == 0) return std::nullopt;
    const size_t dot = text.find('.');
    const size_t second = text.find('.', dot + 1);
    ItemDate date;
    const size_t yearDigits = second - dot - 1;
    date.year = digitsValue(text, dot + 1, yearDigits);
    if (yearDigits == 2) date.year += date.year < pivot ? 2000 : 1900;
    date.month = digitsValue(text, second + 1, 2);
    if (end - second - 1 == 4) date.day = digitsValue(text, second + 3, 2);
    return date;
}

std::string monthItemText(const std::string& chars, const ItemDate& date) {
    return yearItemText(chars, date) + "." + twoDigits(date.month);
}

// The year is zero-padded to four digits, so 987 gives ".0987"; monthItemText appends ".MM" to
// this.
std::string yearItemText(const std::string& chars, const ItemDate& date) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, ".%04d", date.year % 10000);
    return chars + buffer;
}

}  // namespace quib
