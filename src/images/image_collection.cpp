/*
 * Writes and reads image window collections. Each entry becomes a path line and a line of four
 * zero-padded numbers. Reading splits the text into lines, pairs them up and parses each numbers
 * line, first by fixed columns and otherwise as blank-separated numbers. collectionFileName and
 * imageShowFolderName derive the name of a saved list and the name of the show folder made from
 * it.
 */
#include "images/image_collection.h"

#include <cstdio>
#include <limits>

namespace quib {

namespace {

// %04d pads to at least four characters: 12 gives "0012", while 12345 and -12 give "12345" and
// "-012". The fixed-column reader rejects those, and the free reader takes them back.
std::string fourDigits(int value) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%04d", value);
    return buffer;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A number of at most nine digits, so it always fits an int.
bool fixedNumber(const std::string& line, size_t at, int& value) {
    // Reads exactly four digit characters starting at `at`; a line too short for them, or any
    // non-digit, fails.
    if (line.size() < at + 4) return false;
    value = 0;
    for (size_t i = at; i < at + 4; ++i) {
        if (!isDigit(line[i])) return false;
        value = value * 10 + (line[i] - '0');
    }
    return true;
}

// A line longer than 19 characters, or one with a non-blank at index 4, 9 or 14, fails at once. A
// shorter line then fails in fixedNumber, so only a complete four-field line passes.
bool fixedColumns(const std::string& line, Bounds& b) {
    if (line.size() > 19 || (line.size() > 4 && line[4] != ' ') ||
        (line.size() > 9 && line[9] != ' ') || (line.size() > 14 && line[14] != ' '))
        return false;
    return fixedNumber(line, 0, b.top) && fixedNumber(line, 5, b.left) &&
           fixedNumber(line, 10, b.width) && fixedNumber(line, 15, b.height);
}

// Blank-separated whole numbers with an optional minus; values beyond an int are clamped.
Bounds freeNumbers(const std::string& line) {
    int* fields[4];
    Bounds b;
    fields[0] = &b.top;
    fields[1] = &b.left;
    fields[2] = &b.width;
    fields[3] = &b.height;
    size_t i = 0;
    // Each field skips leading blanks, takes an optional minus and the following digits, then
    // skips any other characters up to the next blank. A field with no digits, or one past the
    // line's end, stays 0. Example: "-12 abc 640" gives top -12, left 0, width 640 and height 0.
    for (int* field : fields) {
        while (i < line.size() && line[i] == ' ') ++i;
        const bool negative = i < line.size() && line[i] == '-';
        if (negative) ++i;
        long long value = 0;
        while (i < line.size() && isDigit(line[i])) {
            // Digits stop accumulating once the value reaches the int maximum, so the long long
            // cannot overflow before the clamp below. A negative value ends at minus that maximum.
            if (value < std::numeric_limits<int>::max()) value = value * 10 + (line[i] - '0');
            ++i;
        }
        if (value > std::numeric_limits<int>::max()) value = std::numeric_limits<int>::max();
        *field = static_cast<int>(negative ? -value : value);
        while (i < line.size() && line[i] != ' ') ++i;
    }
    return b;
}

// CR LF, a lone CR and a lone LF each end a line. A trailing break adds no empty line, but two
// breaks in a row give an empty line, which still counts as one line of a pair.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() &&
            text[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

}  // namespace

std::string collectionText(const std::vector<CollectionEntry>& entries) {
    std::string text;
    for (const CollectionEntry& e : entries) {
        text += e.path + "\r\n";
        text += fourDigits(e.bounds.top) + " " + fourDigits(e.bounds.left) + " " +
                fourDigits(e.bounds.width) + " " + fourDigits(e.bounds.height) + "\r\n";
    }
    return text;
}

std::vector<CollectionEntry> readCollectionText(const std::string& text) {
    const std::vector<std::string> lines = splitLines(text);
    std::vector<CollectionEntry> entries;
    // Lines are taken in pairs from the start; a lone last line is dropped.
    for (size_t i = 0; i + 1 < lines.size(); i += 2) {
        CollectionEntry entry;
        entry.path = lines[i];
        if (!fixedColumns(lines[i + 1], entry.bounds)) entry.bounds = freeNumbers(lines[i + 1]);
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string collectionFileName(const std::string& chosen) {
    // A name that contains ".imw." anywhere is returned unchanged.
    if (chosen.find(".imw.") != std::string::npos) return chosen;
    const size_t slash = chosen.find_last_of('/');
    const size_t dot = chosen.find_last_of('.');
    // A dot counts as an extension only after the last slash: "old.v2/trip" gets ".imw.txt"
    // appended, while "trip.jpg" becomes "trip.imw.txt".
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? chosen.substr(0, dot) : chosen) + ".imw.txt";
}

std::string imageShowFolderName(const std::string& listPath, bool atTop60) {
    const size_t slash = listPath.find_last_of('/');
    std::string name = slash == std::string::npos ? listPath : listPath.substr(slash + 1);
    // Drops the last eight characters, the length of ".imw.txt", whatever they are; a name of
    // eight characters or fewer gives an empty name. "trip.imw.txt" gives "trip", or "trip_60p"
    // with atTop60.
    name = name.size() > 8 ? name.substr(0, name.size() - 8) : std::string();
    return atTop60 ? name + "_60p" : name;
}

}  // namespace quib
