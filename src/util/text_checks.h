#pragma once
#include <string>
#include <string_view>

namespace quib {

// True for a non-empty text made only of hexadecimal digits / decimal digits / digits and '_'.
bool isHexText(const std::string& text);
bool isDigitText(const std::string& text);
bool isDigitOrUnderscoreText(const std::string& text);

// Every character below 32 becomes a blank. With `strict` the result is empty when more
// than a quarter of the characters are below 32 or above 128 (the text is likely binary).
std::string sanitizeControlChars(const std::string& text, bool strict);

// The text without the blanks and control characters at both ends.
std::string trimmed(const std::string& text);

// Every "&" becomes "&&", so an item text can be a menu caption.
std::string doubleAmpersands(const std::string& text);

// ASCII-only lower case, for comparisons that ignore case (paths, setting keys, tag names,
// file extensions). Only A to Z change: every other byte, the Windows-1252 letters included,
// stays as it is, so the result does not depend on the locale.
constexpr char lowerAsciiChar(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
std::string lowerAscii(std::string_view text);
// The value of one hex digit (either case), or -1.
constexpr int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
bool equalsIgnoreCase(std::string_view a, std::string_view b);
// True when `text` begins with `start`, compared as lowerAscii does.
bool startsWithIgnoreCase(std::string_view text, std::string_view start);

}  // namespace quib
