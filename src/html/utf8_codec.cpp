#include <string>

#include "html/text_conversions.h"
#include "util/cp1252.h"

namespace quib {

namespace {

bool isContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// Latin Extended-A (U+0100..U+017F) without its accents. '*' marks the letters the code page
// has (Œ œ Š š Ÿ Ž ž) and the ligatures IJ and ij, which take other paths.
constexpr char kLatinExtendedA[] =
    "AaAaAaCcCcCcCcDd"
    "DdEeEeEeEeEeGgGg"
    "GgGgHhHhIiIiIiIi"
    "Ii**JjKkkLlLlLlL"
    "lLlNnNnNnnNnOoOo"
    "Oo**RrRrRrSsSsSs"
    "**TtTtTtUuUuUuUu"
    "UuUuWwYy*ZzZz**s";

void appendLatinExtendedA(char32_t cp, std::string& out) {
    int mapped = codePointToCp1252(cp);
    if (mapped >= 0) {
        out += static_cast<char>(mapped);
    } else if (cp == 0x132) {
        out += "IJ";
    } else if (cp == 0x133) {
        out += "ij";
    } else {
        out += kLatinExtendedA[cp - 0x100];
    }
}

// Appends the code page form of a two-byte sequence; false when the program does not know it.
bool decodeTwoBytes(unsigned char lead, unsigned char next, std::string& out) {
    char32_t cp = (char32_t(lead & 0x1F) << 6) | (next & 0x3F);
    switch (lead) {
        case 0xC2:
            if (next < 0xA0) return false;
            out += static_cast<char>(next);
            return true;
        case 0xC3:
            out += static_cast<char>(next + 64);
            return true;
        case 0xC4:
        case 0xC5:
            appendLatinExtendedA(cp, out);
            return true;
        case 0xC6:
            if (next != 0x92) return false;
            out += static_cast<char>(codePointToCp1252(cp));  // ƒ
            return true;
        case 0xC7:
            if (next != 0x80) return false;
            out += '|';
            return true;
        case 0xC8:
            if (next < 0x98 || next > 0x9B) return false;
            out += "SsTt"[next - 0x98];  // Ș ș Ț ț
            return true;
        case 0xCB:
            if (next == 0x86 || next == 0x9C) {
                out += static_cast<char>(codePointToCp1252(cp));  // ˆ ˜
            } else if (next == 0x9A) {
                out += '\xB0';  // ring above: the degree sign looks the same
            } else if (next == 0x9B) {
                out += '\xB8';  // ogonek: the cedilla is the nearest spacing mark
            } else {
                return false;
            }
            return true;
        default:
            return false;
    }
}

// General punctuation U+2000..U+203F.
void decodePunctuation(unsigned char third, std::string& out) {
    switch (third) {
        case 0x82:
        case 0x89:
            out += ' ';
            return;
        case 0x8B:
        case 0x8C:
        case 0x8E:
        case 0x8F:
            return;  // zero-width and direction marks
        case 0x93:
        case 0x94:
        case 0x95:
            out += '-';
            return;
        case 0x9C:
        case 0x9D:
        case 0x9E:
            out += '"';
            return;
        case 0xA8:
            out += '\r';
            return;
        default:
            break;
    }
    int mapped = codePointToCp1252(0x2000 + (third & 0x3F));
    if (mapped >= 0) {
        out += static_cast<char>(mapped);
        return;
    }
    // Unknown punctuation stays recognisable for the reader.
    out += "?=\xE2\x80+";
    out += std::to_string(third);
}

bool decodeThreeBytes(unsigned char second, unsigned char third, std::string& out) {
    char32_t cp = 0x2000 | (char32_t(second & 0x3F) << 6) | (third & 0x3F);
    switch (second) {
        case 0x80:
            decodePunctuation(third, out);
            return true;
        case 0x82:  // currency: only the euro sign is in the code page
        case 0x84:  // letterlike: only the trade mark sign
        {
            int mapped = codePointToCp1252(cp);
            out += mapped >= 0 ? static_cast<char>(mapped) : '?';
            return true;
        }
        case 0x86:
            if (third != 0x90) return false;
            out += "\x8B-- ";  // left arrow
            return true;
        case 0x88:
            out += third == 0xBC ? '~' : third == 0x92 ? '-' : '?';
            return true;
        default:
            return false;
    }
}

// The bytes the sequence at text[i] used, 0 when it is not a sequence the program knows.
size_t decodeSequence(const std::string& text, size_t i, std::string& out) {
    auto at = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = at(i);
    if (lead >= 0xC2 && lead <= 0xCB) {
        if (i + 1 >= text.size() || !isContinuation(at(i + 1))) return 0;
        return decodeTwoBytes(lead, at(i + 1), out) ? 2 : 0;
    }
    if (lead == 0xE2) {
        if (i + 2 >= text.size() || !isContinuation(at(i + 1)) || !isContinuation(at(i + 2)))
            return 0;
        return decodeThreeBytes(at(i + 1), at(i + 2), out) ? 3 : 0;
    }
    return 0;
}

}  // namespace

std::string decodeUtf8Latin1(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        size_t used = decodeSequence(text, i, out);
        if (used == 0) {
            out += text[i];
            used = 1;
        }
        i += used;
    }
    return out;
}

std::string encodeUtf8Latin1(const std::string& text) {
    return cp1252ToUtf8(text);
}

}  // namespace quib
