#pragma once
// Cleaning pasted text lines before they become items: line breaks, tabs, broken UTF-8 and
// control characters are repaired, over-long texts are cut, lines too short to mean anything
// are dropped and counted. The result tells whether the text is a tree (tabbed lines after
// the first) or a plain list of lines.
#include <string>
#include <vector>

#include "util/date_time.h"

namespace quib {

class TxCharList;

// Longer parts after the leading tabs are cut before anything else is done with them.
inline constexpr size_t kPasteRawLimit = 255;
// Item texts longer than this are cut after cleaning.
inline constexpr size_t kPasteTextLimit = 250;

struct CleanLine {
    int depth = 0;     // leading tabs; always 0 for the first line
    std::string text;  // typed text (type chars + text); empty: a blank line
};

struct CleanedLines {
    std::vector<CleanLine> lines;
    int total = 0;    // lines given
    int dropped = 0;  // lines too short to keep
    // A line after the first has leading tabs: the text is read as a tree.
    bool tree = false;
};

// Cleans every line of `raw`. `now` dates a pasted colour sample.
CleanedLines cleanPasteLines(const std::vector<std::string>& raw, const TxCharList& types,
                             const DateTime& now);

// One line's text after its leading tabs: inner line breaks to 0x81, cut to kPasteRawLimit,
// inner tabs to " |> ", characters repaired (control characters removed), trimmed, cut to
// kPasteTextLimit.
std::string cleanPasteText(const std::string& body);

// The text of the settings-free clipboard form: lines joined by CR LF.
std::string joinCrLf(const std::vector<std::string>& lines);

}  // namespace quib
