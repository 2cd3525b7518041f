#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace quib {

// The core keeps every text as Windows-1252 bytes, the form of the store. These convert at the
// edges: file names handed to the operating system, the Qt layer, the terminal, UTF-8 files.
//
// A character the code page lacks is kept as a decimal numeric reference ("&#1044;" for the
// Cyrillic De), so stores stay Windows-1252 and other readers see something readable. Only a
// reference to a character outside the code page counts as one: "&#65;" stays four letters.
// A file name byte that is not part of UTF-8 is kept as a reference to U+DC00 + byte (the
// range of lone surrogates, which no text holds), so every name comes back byte for byte.

// The Unicode code point of one Windows-1252 byte. The five unassigned bytes (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) map to the C1 control of the same number so that they survive a round trip.
char32_t cp1252ToCodePoint(unsigned char byte);
// The Windows-1252 byte of a code point, or -1 when the code page has none.
int codePointToCp1252(char32_t cp);

// The length of the reference at text[i] with its code point in `cp`, or 0 when no reference
// to a character outside the code page starts there.
size_t referenceAt(std::string_view text, size_t i, char32_t& cp);
// The first `maxBytes` bytes of `text`, or fewer so that no reference is cut in two.
std::string_view cutBeforeReference(std::string_view text, size_t maxBytes);
// Appends the reference that keeps `cp` ("&#" decimal ";").
void appendReference(std::string& out, char32_t cp);

// What the conversion to UTF-8 makes of a kept file name byte: the replacement mark (for the
// eye), the byte itself (for the operating system), or the reference as it is (for a UTF-8
// file that must read back the same).
enum class KeptBytes { Replace, Restore, Keep };

// Windows-1252 with references to UTF-8.
std::string cp1252ToUtf8(std::string_view text, KeptBytes kept = KeptBytes::Replace);
// Decodes UTF-8; a code point outside the code page becomes a reference, a malformed byte is
// taken as a Windows-1252 byte of its own (the rule for texts).
std::string utf8ToCp1252(std::string_view text);

// A path from the core as the operating system spells it, and back: exact for every byte
// string the system can give.
inline std::string toOsPath(std::string_view path) {
    return cp1252ToUtf8(path, KeptBytes::Restore);
}
std::string fromOsPath(std::string_view path);

}  // namespace quib
