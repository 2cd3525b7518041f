/*
 * Cuts text into lines at CR LF, LF or a lone CR and puts them back together; splitLines records
 * the spelling of the first break and whether the text ended with one, and joinLines uses both, so
 * a mixed text such as "a\nb\r\n" comes back as "a\nb\n".
 */
#include "html/text_lines.h"

namespace quib {

TextLines splitLines(const std::string& text) {
    TextLines result;
    bool separatorSeen = false;
    std::string line;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c != '\r' && c != '\n') {
            line += c;
            ++i;
            continue;
        }
        // A CR directly followed by LF is one break of two bytes; a CR as the last byte is a break
        // of one.
        size_t breakLength = c == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
        if (!separatorSeen) {
            result.separator = text.substr(i, breakLength);
            separatorSeen = true;
        }
        result.lines.push_back(std::move(line));
        line.clear();
        i += breakLength;
    }
    result.trailingBreak = !text.empty() && (text.back() == '\r' || text.back() == '\n');
    // After a trailing break no empty last line is added, so "a\n" gives {"a"}; empty text gives
    // the single line "" and joins back to "".
    if (!result.trailingBreak) result.lines.push_back(std::move(line));
    return result;
}

std::string joinLines(const TextLines& lines) {
    std::string out;
    for (size_t i = 0; i < lines.lines.size(); ++i) {
        if (i > 0) out += lines.separator;
        out += lines.lines[i];
    }
    if (lines.trailingBreak && !lines.lines.empty()) out += lines.separator;
    return out;
}

}  // namespace quib
