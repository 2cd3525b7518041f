#pragma once
// The date an item text starts with (".24.0501 ...", ".2024.05 ..."), read as a calendar date
// for filing into a report: two-digit years belong to a century by the year pivot, and the
// date items of a report are named by year and month ("~~.2024.05") or by year ("~~.2024").
#include <optional>
#include <string>

namespace quib {

struct ItemDate {
    int year = 0;   // four digits
    int month = 0;  // as written, 0..99
    int day = 0;    // 0 when the date has none
    // Orders dates by value: a two-digit year of the 1900s before one of the 2000s.
    long value() const { return (static_cast<long>(year) * 100 + month) * 100 + day; }
};

// The leading date of `text`, or none. A two-digit year below `pivot` is of the 2000s, any
// other of the 1900s; a four-digit year stands as it is.
std::optional<ItemDate> itemDateOf(const std::string& text, int pivot);

// The texts of the date items an entry goes under: `chars` (the report's type chars) with the
// year and the month ("~~.2024.05"), or the year alone ("~~.2024").
std::string monthItemText(const std::string& chars, const ItemDate& date);
std::string yearItemText(const std::string& chars, const ItemDate& date);

}  // namespace quib
