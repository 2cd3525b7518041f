#pragma once
// Lines of a text pane or file. Joining gives the text back, with every line break spelled
// like the first one.
#include <string>
#include <vector>

namespace quib {

struct TextLines {
    std::vector<std::string> lines;
    std::string separator = "\r\n";  // the first line break of the text
    bool trailingBreak = false;      // the text ended with a line break
};

// Breaks at CR LF, LF or a lone CR.
TextLines splitLines(const std::string& text);
// The lines joined with the separator, plus one more when the text had a trailing break.
std::string joinLines(const TextLines& lines);

}  // namespace quib
