/*
 * Lowers references to capitals of three scripts by fixed code point offsets and pairings.
 * lowerReferences rewrites a reference only when the lowered one has the same length, and hasCase
 * reverses the offsets to recognise small letters.
 */
#include "search/reference_case.h"

#include "util/cp1252.h"

namespace quib {

namespace {

bool even(char32_t cp) {
    return cp % 2 == 0;
}

// Latin Extended-A pairs a capital with the small letter after it, from an even or an odd
// start depending on the block.
char32_t lowerLatinExtendedA(char32_t cp) {
    const bool evenPairs = (cp >= 0x100 && cp <= 0x12F) || (cp >= 0x132 && cp <= 0x137) ||
                           (cp >= 0x14A && cp <= 0x177);
    const bool oddPairs = (cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E);
    // E.g. 0x100 (even, in an even block) gives 0x101, and 0x139 (odd, in an odd block) gives
    // 0x13A; the other member of each pair is returned as it is.
    if ((evenPairs && even(cp)) || (oddPairs && !even(cp))) return cp + 1;
    return cp;
}

char32_t lowerGreek(char32_t cp) {
    if (cp >= 0x391 && cp <= 0x3A9 && cp != 0x3A2) return cp + 0x20;
    if (cp == 0x386) return 0x3AC;
    if (cp >= 0x388 && cp <= 0x38A) return cp + 0x25;
    if (cp == 0x38C) return 0x3CC;
    if (cp == 0x38E || cp == 0x38F) return cp + 0x3F;
    return cp;
}

char32_t lowerCyrillic(char32_t cp) {
    if (cp >= 0x410 && cp <= 0x42F) return cp + 0x20;
    if (cp >= 0x400 && cp <= 0x40F) return cp + 0x50;
    const bool evenPairs = (cp >= 0x460 && cp <= 0x481) || (cp >= 0x48A && cp <= 0x4BF) ||
                           (cp >= 0x4D0 && cp <= 0x52F);
    const bool oddPairs = cp >= 0x4C1 && cp <= 0x4CE;
    if ((evenPairs && even(cp)) || (oddPairs && !even(cp))) return cp + 1;
    return cp;
}

}  // namespace

char32_t lowerLetter(char32_t cp) {
    if (cp >= 0x100 && cp <= 0x17F) return lowerLatinExtendedA(cp);
    if (cp >= 0x386 && cp <= 0x3A9) return lowerGreek(cp);
    if (cp >= 0x400 && cp <= 0x52F) return lowerCyrillic(cp);
    return cp;
}

bool hasCase(char32_t cp) {
    if (lowerLetter(cp) != cp) return true;
    // A small letter: one a capital lowers to.
    for (char32_t capital : {cp - 1, cp - 0x20, cp - 0x25, cp - 0x3F, cp - 0x50})
        if (capital < cp && lowerLetter(capital) == cp) return true;
    // 0x3AC and 0x3CC come from single mappings (from 0x386 and 0x38C, offsets 0x26 and 0x40) that
    // the offsets above do not cover.
    return cp == 0x3AC || cp == 0x3CC;
}

void lowerReferences(std::string& text) {
    char32_t cp = 0;
    for (size_t at = text.find("&#"); at != std::string::npos; at = text.find("&#", at + 1)) {
        const size_t length = referenceAt(text, at, cp);
        if (length == 0) continue;
        const char32_t lower = lowerLetter(cp);
        if (lower == cp) continue;
        std::string reference;
        appendReference(reference, lower);
        // Equal length keeps `at` and every later position valid and the text length fixed. E.g.
        // 1052 (0x41C) lowers by 0x20 to 1084 (0x43C), both four decimal digits.
        if (reference.size() == length) text.replace(at, length, reference);
    }
}

}  // namespace quib
