/*
 * Parses and checks the icon table text, where each row gives an id, a family, a shape, a colour
 * and a glyph, separated by whitespace. checkRow tests one row against the id range and the three
 * name lists. parseIconTable collects every problem instead of stopping at the first, and it
 * rejects duplicate ids. After reading all rows it reports each id from 1 to 165 that has no
 * accepted row.
 */
#include "icon_table.h"

#include <algorithm>
#include <set>
#include <sstream>

namespace quib::icongen {

namespace {

constexpr int kFirstId = 1;
constexpr int kLastId = 165;

// Linear search; the name lists are short.
bool known(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Skips empty lines, lines holding only spaces, tabs or a CR left by CRLF files, and lines whose
// first other character is '#'. A '#' after a field is read as a field, so it ends up as "too many
// columns".
bool isCommentOrBlank(const std::string& line) {
    const size_t first = line.find_first_not_of(" \t\r");
    return first == std::string::npos || line[first] == '#';
}

// Returns an empty string for a good row, otherwise the first problem found. If the line has fewer
// than five fields, or the id is not a number, the stream stops reading and glyphField stays
// empty, which is why that test comes first. The glyph length counts bytes, so one character that
// takes more than two UTF-8 bytes is rejected.
std::string checkRow(const IconSpec& entry, const std::string& glyphField,
                     const std::string& extra) {
    if (glyphField.empty()) return "malformed row";
    if (entry.id < kFirstId || entry.id > kLastId) return "type id out of range";
    if (!extra.empty()) return "too many columns";
    if (!known(familyNames(), entry.family)) return "unknown family " + entry.family;
    if (!known(shapeNames(), entry.shape)) return "unknown shape " + entry.shape;
    if (!known(colourNames(), entry.colour)) return "unknown colour " + entry.colour;
    if (glyphField != "none" && glyphField.size() > 2) {
        return "glyph must be one or two characters, or none";
    }
    return {};
}

}  // namespace

const std::vector<std::string>& familyNames() {
    static const std::vector<std::string> names = {
        "plain",   "note",   "file",     "internet", "money",  "feed",    "music",
        "report",  "system", "question", "content",  "person", "message", "picture",
        "program", "key",    "work",     "time",     "tool",   "unused"};
    return names;
}

const std::vector<std::string>& shapeNames() {
    static const std::vector<std::string> names = {
        "folder",    "sheet", "notepad",   "globe",  "envelope", "coin",  "feed",
        "musicnote", "disc",  "clipboard", "gear",   "badge",    "book",  "person",
        "bubble",    "frame", "film",      "window", "key",      "house", "tile",
        "flag",      "clock", "bell",      "star",   "line"};
    return names;
}

const std::vector<std::string>& colourNames() {
    static const std::vector<std::string> names = {
        "yellow", "white",  "blue",  "navy", "red",    "green",   "darkgreen", "orange",
        "gray",   "silver", "black", "teal", "violet", "magenta", "brown",     "gold"};
    return names;
}

std::vector<IconSpec> parseIconTable(const std::string& text, std::vector<std::string>& errors) {
    std::vector<IconSpec> specs;
    std::set<int> seen;
    std::istringstream lines(text);
    std::string line;
    // `number` also counts skipped lines, so each message points at the real line in the file.
    for (int number = 1; std::getline(lines, line); ++number) {
        if (isCommentOrBlank(line)) continue;
        std::istringstream fields(line);
        IconSpec entry;
        std::string glyphField;
        std::string extra;
        fields >> entry.id >> entry.family >> entry.shape >> entry.colour >> glyphField >> extra;
        const std::string where = "line " + std::to_string(number) + ": ";
        const std::string problem = checkRow(entry, glyphField, extra);
        if (!problem.empty()) {
            errors.push_back(where + problem);
        } else if (!seen.insert(entry.id).second) {
            errors.push_back(where + "duplicate type id " + std::to_string(entry.id));
        } else {
            entry.glyph = glyphField == "none" ? std::string() : glyphField;
            specs.push_back(entry);
        }
    }
    // These messages have no line prefix because no line holds the missing id.
    for (int id = kFirstId; id <= kLastId; ++id) {
        if (!seen.count(id)) errors.push_back("no row for type id " + std::to_string(id));
    }
    return specs;
}

}  // namespace quib::icongen
