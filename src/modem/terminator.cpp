/*
 * Converts a terminator between its text form and its characters. parseTerminator splits the text
 * after its first "#" into "#"-separated groups and turns each one into a character through
 * codeOf. terminatorText writes each character back as "#" and its unsigned code.
 */
#include "modem/terminator.h"

namespace quib {

namespace {

constexpr const char* kIllegal =
    "Illegal terminator string.\rformat : #<asciicode>#<asciicode>#<...>\rexample: #13#10";

bool codeOf(const std::string& group, char& out) {
    // At most three digits keeps stoi in range; "010" gives code 10, while "256" and "1000" fail.
    if (group.empty() || group.size() > 3) return false;
    if (group.find_first_not_of("0123456789") != std::string::npos) return false;
    const int code = std::stoi(group);
    if (code > 255) return false;
    out = static_cast<char>(code);
    return true;
}

}  // namespace

TerminatorParse parseTerminator(const std::string& text, const std::string& previous) {
    const size_t hash = text.find('#');
    // Text before the first "#" is ignored, so "x#13" gives CR.
    if (hash == std::string::npos || hash + 1 == text.size())
        return {previous, "Terminator string cannot be empty!"};
    std::string chars;
    size_t from = hash + 1;
    while (true) {
        const size_t next = text.find('#', from);
        char c = 0;
        if (!codeOf(text.substr(from, next == std::string::npos ? next : next - from), c))
            return {"\r\n", kIllegal};
        chars += c;
        if (next == std::string::npos) break;
        from = next + 1;
    }
    return {chars, {}};
}

std::string terminatorText(const std::string& chars) {
    std::string text;
    for (const char c : chars) {
        text += '#';
        text += std::to_string(static_cast<unsigned char>(c));
    }
    return text;
}

}  // namespace quib
