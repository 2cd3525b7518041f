#pragma once
#include <string>

namespace quib {

// The core keeps every text as Windows-1252 bytes. These convert at the edges: file names
// handed to the operating system, the Qt layer, the terminal.

// The Unicode code point of one Windows-1252 byte. The five unassigned bytes (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) map to the C1 control of the same number so that they survive a round trip.
char32_t cp1252ToCodePoint(unsigned char byte);
// The Windows-1252 byte of a code point, or -1 when the code page has none.
int codePointToCp1252(char32_t cp);

std::string cp1252ToUtf8(const std::string& text);
// Decodes UTF-8; a code point outside the code page becomes '?', a malformed byte is taken
// as a Windows-1252 byte of its own.
std::string utf8ToCp1252(const std::string& text);

// The conversion used for the store file name given to SQLite: 0x80 becomes the euro sign,
// 0x81-0xBF become C2 xx, 0xC0-0xFF become C3 (xx - 0x40).
std::string ansiToUtf8(const std::string& text);

// A path from the core as the operating system spells it, and back.
inline std::string toOsPath(const std::string& path) { return cp1252ToUtf8(path); }
inline std::string fromOsPath(const std::string& path) { return utf8ToCp1252(path); }

}  // namespace quib
