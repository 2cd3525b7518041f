#include <cstring>
#include <string>

#include "html/text_conversions.h"

namespace quib {

namespace {

// A combining mark (second byte after CC), the letters it composes with, their precomposed
// Windows-1252 forms, and the spacing accent written when there is no such letter before it.
struct CombiningMark {
    unsigned char code;
    const char* bases;
    const char* composed;
    char spacing;
};

constexpr CombiningMark kMarks[] = {
    {0x80, "AEIOUaeiou", "\xC0\xC8\xCC\xD2\xD9\xE0\xE8\xEC\xF2\xF9", '`'},
    {0x81, "AEIOUYaeiouy", "\xC1\xC9\xCD\xD3\xDA\xDD\xE1\xE9\xED\xF3\xFA\xFD", '\xB4'},
    {0x82, "AEIOUaeiou", "\xC2\xCA\xCE\xD4\xDB\xE2\xEA\xEE\xF4\xFB", '\x88'},
    {0x83, "ANan", "\xC3\xD1\xE3\xF1", '\x98'},
    {0x88, "AEIOUaeiouyY", "\xC4\xCB\xCF\xD6\xDC\xE4\xEB\xEF\xF6\xFC\xFF\x9F", '\xA8'},
};

const CombiningMark* findMark(unsigned char code) {
    for (const CombiningMark& mark : kMarks)
        if (mark.code == code) return &mark;
    return nullptr;
}

// Puts the mark on the letter just written when it has a precomposed form.
void applyMark(const CombiningMark& mark, bool letterBefore, std::string& out) {
    if (letterBefore && !out.empty()) {
        const char* hit = std::strchr(mark.bases, out.back());
        if (out.back() != '\0' && hit) {
            out.back() = mark.composed[hit - mark.bases];
            return;
        }
    }
    out += mark.spacing;
}

std::string foldCombiningMarks(const std::string& text, bool removeControls) {
    std::string out;
    out.reserve(text.size());
    bool letterBefore = false;  // the last byte of `out` was copied from the text
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c == 0xCC && i + 1 < text.size()) {
            auto next = static_cast<unsigned char>(text[i + 1]);
            if (const CombiningMark* mark = findMark(next)) {
                applyMark(*mark, letterBefore, out);
                letterBefore = false;
                ++i;
                continue;
            }
        }
        if (removeControls && c <= 13) {
            if (c != '\r') continue;
            c = ' ';
        }
        out += static_cast<char>(c);
        letterBefore = true;
    }
    return out;
}

void simplifyTypography(std::string& text) {
    for (char& ch : text) {
        switch (static_cast<unsigned char>(ch)) {
            case 96:
            case 130:
            case 145:
            case 146:
            case 180:
                ch = '\'';
                break;
            case 132:
            case 147:
            case 148:
                ch = '"';
                break;
            case 150:
            case 151:
                ch = '-';
                break;
            default:
                break;
        }
    }
}

}  // namespace

std::string repairChars(const std::string& text, bool skipDecoding, bool removeControls) {
    std::string out =
        foldCombiningMarks(skipDecoding ? text : decodeUtf8Latin1(text), removeControls);
    simplifyTypography(out);
    return out;
}

}  // namespace quib
