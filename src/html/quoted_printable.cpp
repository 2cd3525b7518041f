/*
 * Decodes one quoted-printable line, turning "=XX" escapes into bytes and passing two-byte UTF-8
 * sequences to repairChars.
 */
#include <string>

#include "html/text_conversions.h"
#include "util/text_checks.h"

namespace quib {

namespace {

// The byte of "=XX" at text[i], or -1.
int escapedByte(const std::string& text, size_t i) {
    // An '=' with fewer than two characters after it, such as a soft line break, is copied as
    // written.
    if (i + 2 >= text.size() || text[i] != '=') return -1;
    int high = hexDigitValue(text[i + 1]);
    int low = hexDigitValue(text[i + 2]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

}  // namespace

std::string decodeQuotedPrintableLine(const std::string& line) {
    std::string out;
    out.reserve(line.size());
    for (size_t i = 0; i < line.size(); ++i) {
        int byte = escapedByte(line, i);
        // An escaped space stays as the three characters "=20".
        if (byte < 0 || byte == 0x20) {
            out += line[i];
            continue;
        }
        // Only lead bytes 0xC0 to 0xCF are paired; a missing second escape gives -1, whose top
        // bits are 11, so it never passes as a continuation byte.
        int second = (byte & 0xF0) == 0xC0 ? escapedByte(line, i + 3) : -1;
        if ((second & 0xC0) == 0x80) {
            out += repairChars(std::string{static_cast<char>(byte), static_cast<char>(second)});
            // Skips the six characters of a pair such as "=C3=A9", less the loop's own step.
            i += 5;
        } else {
            out += static_cast<char>(byte);
            i += 2;
        }
    }
    return out;
}

}  // namespace quib
