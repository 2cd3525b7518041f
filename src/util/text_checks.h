#pragma once
#include <string>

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

// ASCII-only lower case, for comparisons that ignore case (paths, setting keys).
std::string lowerAscii(std::string text);
bool equalsIgnoreCase(const std::string& a, const std::string& b);

}  // namespace quib
