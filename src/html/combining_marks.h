#pragma once
// The combining accents the character repair folds into a precomposed Windows-1252 letter.
#include <cstring>
#include <string>

namespace quib {

// A combining mark (second byte after CC), the letters it composes with, their precomposed
// Windows-1252 forms, and the spacing accent written when there is no such letter before it.
struct CombiningMark {
    unsigned char code;
    const char* bases;
    const char* composed;
    char spacing;
};

inline constexpr CombiningMark kCombiningMarks[] = {
    {0x80, "AEIOUaeiou", "\xC0\xC8\xCC\xD2\xD9\xE0\xE8\xEC\xF2\xF9", '`'},
    {0x81, "AEIOUYaeiouy", "\xC1\xC9\xCD\xD3\xDA\xDD\xE1\xE9\xED\xF3\xFA\xFD", '\xB4'},
    {0x82, "AEIOUaeiou", "\xC2\xCA\xCE\xD4\xDB\xE2\xEA\xEE\xF4\xFB", '\x88'},
    {0x83, "ANan", "\xC3\xD1\xE3\xF1", '\x98'},
    {0x88, "AEIOUaeiouyY", "\xC4\xCB\xCF\xD6\xDC\xE4\xEB\xEF\xF6\xFC\xFF\x9F", '\xA8'},
};

inline const CombiningMark* findCombiningMark(unsigned char code) {
    for (const CombiningMark& mark : kCombiningMarks)
        if (mark.code == code) return &mark;
    return nullptr;
}

// Puts the mark on the letter `out` ends with; false when that letter has no precomposed form.
inline bool composeMark(const CombiningMark& mark, std::string& out) {
    if (out.empty() || out.back() == '\0') return false;
    const char* hit = std::strchr(mark.bases, out.back());
    if (!hit) return false;
    out.back() = mark.composed[hit - mark.bases];
    return true;
}

}  // namespace quib
