#include <string>

#include "html/combining_marks.h"
#include "html/text_conversions.h"
#include "util/cp1252.h"
#include "util/utf8.h"

namespace quib {

namespace {

// Appends the code page form of a two-byte sequence the repair maps; false for any other.
// Letters of Latin Extended-A the code page lacks have no mapping: they are kept as references.
bool decodeTwoBytes(unsigned char lead, unsigned char next, std::string& out) {
    char32_t cp = (char32_t(lead & 0x1F) << 6) | (next & 0x3F);
    int mapped = codePointToCp1252(cp);
    switch (lead) {
        case 0xC2:
            // U+0080..U+009F are the typographic bytes of text that went through the code page
            // once too often.
            out += static_cast<char>(next);
            return true;
        case 0xC3:
            out += static_cast<char>(next + 64);
            return true;
        case 0xC4:
        case 0xC5:
        case 0xC6:
            if (mapped < 0) return false;
            out += static_cast<char>(mapped);  // Œ œ Š š Ÿ Ž ž ƒ
            return true;
        case 0xC7:
            if (next != 0x80) return false;
            out += '|';
            return true;
        case 0xCB:
            if (next == 0x86 || next == 0x9C) {
                out += static_cast<char>(mapped);  // ˆ ˜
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
bool decodePunctuation(unsigned char third, std::string& out) {
    switch (third) {
        case 0x82:
        case 0x89:
            out += ' ';
            return true;
        case 0x8B:
        case 0x8C:
        case 0x8E:
        case 0x8F:
            return true;  // zero-width and direction marks
        case 0x93:
        case 0x94:
        case 0x95:
            out += '-';
            return true;
        case 0x9C:
        case 0x9D:
        case 0x9E:
            out += '"';
            return true;
        case 0xA8:
            out += '\r';
            return true;
        default:
            break;
    }
    int mapped = codePointToCp1252(0x2000 + (third & 0x3F));
    if (mapped < 0) return false;
    out += static_cast<char>(mapped);
    return true;
}

bool decodeThreeBytes(unsigned char second, unsigned char third, std::string& out) {
    char32_t cp = 0x2000 | (char32_t(second & 0x3F) << 6) | (third & 0x3F);
    switch (second) {
        case 0x80:
            return decodePunctuation(third, out);
        case 0x82:  // currency: only the euro sign is in the code page
        case 0x84:  // letterlike: only the trade mark sign
        {
            int mapped = codePointToCp1252(cp);
            if (mapped < 0) return false;
            out += static_cast<char>(mapped);
            return true;
        }
        case 0x86:
            if (third != 0x90) return false;
            out += "\x8B-- ";  // left arrow
            return true;
        case 0x88:
            if (third != 0xBC && third != 0x92) return false;
            out += third == 0xBC ? '~' : '-';
            return true;
        default:
            return false;
    }
}

// Appends the mapping of the well-formed sequence text[i, i + len); false when it has none.
bool decodeMapped(const std::string& text, size_t i, size_t len, std::string& out) {
    auto at = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    if (len == 2) return decodeTwoBytes(at(i), at(i + 1), out);
    if (len == 3 && at(i) == 0xE2) return decodeThreeBytes(at(i + 1), at(i + 2), out);
    return false;
}

// A combining accent goes onto the letter before it when the code page has the pair.
bool composeAt(const std::string& text, size_t i, bool letterBefore, std::string& out) {
    if (!letterBefore || static_cast<unsigned char>(text[i]) != 0xCC) return false;
    const CombiningMark* mark = findCombiningMark(static_cast<unsigned char>(text[i + 1]));
    return mark && composeMark(*mark, out);
}

bool isCombiningMark(char32_t cp) {
    return cp >= 0x300 && cp <= 0x36F;
}

}  // namespace

std::string decodeUtf8Latin1(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    bool letterBefore = false;  // the last byte of `out` is a letter of the text, not a mark
    size_t i = 0;
    while (i < text.size()) {
        char32_t cp = 0;
        size_t len = decodeUtf8At(text, i, cp);
        if (len <= 1) {
            out += text[i++];  // ASCII, or a byte of a broken sequence kept as it is
            letterBefore = true;
            continue;
        }
        bool mark = isCombiningMark(cp);
        bool done = mark ? composeAt(text, i, letterBefore, out) : decodeMapped(text, i, len, out);
        if (!done) appendReference(out, cp);
        letterBefore = !mark;
        i += len;
    }
    return out;
}

std::string encodeUtf8Latin1(const std::string& text) {
    return cp1252ToUtf8(text);
}

}  // namespace quib
