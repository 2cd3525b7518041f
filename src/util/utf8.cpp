/*
 * Encodes code points as UTF-8 and checks bytes against the well-formed UTF-8 rules; isValidUtf8
 * steps through the text with decodeUtf8At.
 */
#include "util/utf8.h"

namespace quib {

// The byte count follows from cp: one byte below 0x80, two below 0x800, three below 0x10000,
// otherwise four.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

size_t decodeUtf8At(std::string_view text, size_t i, char32_t& cp) {
    // byte() reads without bounds checks, so i must be below text.size().
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    // C0, C1 and lone continuation bytes 80-BF get length 0; F5 and above fall into the three-byte
    // case but are rejected on the next line.
    size_t len = b0 >= 0xF0 && b0 <= 0xF4 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC2 && b0 < 0xE0 ? 2 : 0;
    if (b0 >= 0xF5 || len == 0 || i + len > text.size()) return 0;
    // 0x7F >> len keeps the lead's payload bits, 0x1F for two bytes, 0x0F for three and 0x07 for
    // four; E2 82 AC builds 0x2, then 0x82, then 0x20AC.
    char32_t value = b0 & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        value = (value << 6) | (byte(i + k) & 0x3F);
    }
    // Two-byte overlong forms are already excluded by the C2 lower bound.
    bool overlong = (len == 3 && value < 0x800) || (len == 4 && value < 0x10000);
    bool invalid = value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF);
    if (overlong || invalid) return 0;
    cp = value;
    return len;
}

bool isValidUtf8(std::string_view text) {
    char32_t cp = 0;
    for (size_t i = 0; i < text.size();) {
        size_t len = decodeUtf8At(text, i, cp);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

}  // namespace quib
