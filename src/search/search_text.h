#pragma once
// Text rules of the search: case folding by the code page, the LIKE pattern of a term, the
// search box normaliser and the places a term occurs in a hit. Texts are Windows-1252.
#include <cstddef>
#include <string>
#include <vector>

namespace quib {

// Lower case by the Windows-1252 rules: A-Z, the accented capitals 0xC0-0xDE (not 0xD7) and
// the four capitals of 0x80-0x9F; and the capitals kept as references (Latin Extended-A,
// Greek, Cyrillic), whose small letters' references are as long.
std::string lowerCp1252(std::string text);

// The umlauts a pattern cannot fold: "Ÿ Ä Ë Ï Ö Ü ä ë ï ö ü ÿ".
bool isSearchUmlaut(char c);

// The first term as a LIKE pattern: '_', '%' and '!' are escaped with '!', and each umlaut
// becomes '_' (any one character) and is counted in `umlauts`, as is a cased letter kept as a
// reference, whose digits become '_'.
std::string likePattern(const std::string& term, int& umlauts);

// What every change of the search box text goes through: tabs become " |> ", then the
// character repair runs with control characters removed.
std::string normaliseSearchBoxText(const std::string& text);

// Every occurrence of `from` replaced by `to`, scanning left to right without overlaps.
std::string replaceAllText(const std::string& text, const std::string& from, const std::string& to);

struct TextRange {
    size_t start = 0;
    size_t length = 0;
};

// The occurrences of `term` in `text`, left to right without overlaps; without
// `caseSensitive` both are compared in lower case. Offsets are bytes (one per character).
std::vector<TextRange> termRanges(const std::string& text, const std::string& term,
                                  bool caseSensitive);

}  // namespace quib
