#pragma once
// The icon table: one row per type id saying how its icon is drawn.
#include <string>
#include <vector>

namespace quib::icongen {

struct IconSpec {
    int id = 0;
    std::string family;  // notes, files, money ... (groups icons; checked, not drawn)
    std::string shape;   // one of shapeNames()
    std::string colour;  // one of colourNames()
    std::string glyph;   // one or two characters; empty for "none"
};

const std::vector<std::string>& familyNames();
const std::vector<std::string>& shapeNames();
const std::vector<std::string>& colourNames();

// Parses the table text. Every problem (a malformed row, an unknown name, a duplicate or
// missing id in 1..165) is appended to `errors`; the rows that parsed are returned.
std::vector<IconSpec> parseIconTable(const std::string& text, std::vector<std::string>& errors);

}  // namespace quib::icongen
