#pragma once
// The text form of a line terminator: "#" + decimal character code, once per character
// ("#13#10" is CR LF).
#include <string>

namespace quib {

struct TerminatorParse {
    std::string chars;  // what the terminator becomes
    std::string error;  // empty when the text was taken
};

// A group that is not a code of 0..255 gives CR LF and the format message; a text without
// any group gives the previous characters back with "Terminator string cannot be empty!".
TerminatorParse parseTerminator(const std::string& text, const std::string& previous);
// The text form of the characters.
std::string terminatorText(const std::string& chars);

}  // namespace quib
