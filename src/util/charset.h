#pragma once
#include <string>
#include <string_view>

namespace quib {

// Whether text declared in `charset` can be read as the code page or as UTF-8 without a
// conversion: UTF-8, US-ASCII, ISO-8859-1 and Windows-1252 (names as declared, any case).
bool isUtf8OrCodePageCharset(std::string_view charset);

// `text` in `charset` (any name the system's iconv knows: KOI8-R, Shift_JIS, UTF-16LE, ...)
// converted to UTF-8. False when the charset is unknown or the text is not valid in it;
// `out` is then untouched.
bool charsetToUtf8(std::string_view text, std::string_view charset, std::string& out);

}  // namespace quib
