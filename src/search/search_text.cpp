/*
 * Text rules for single-byte Windows-1252 strings. lowerCp1252 maps each byte in place and lowers
 * character references only when "&#" appears, so a folded text keeps the length of the original.
 * likePattern hands the store a pattern that its LIKE can match, leaving umlauts and cased
 * references open as one-character wildcards that callers check in memory. replaceAllText and
 * termRanges scan left to right without overlaps.
 */
#include "search/search_text.h"

#include "html/text_conversions.h"
#include "search/reference_case.h"
#include "util/cp1252.h"

namespace quib {

std::string lowerCp1252(std::string text) {
    for (char& c : text) {
        const auto b = static_cast<unsigned char>(c);
        // Each byte maps to one byte, so offsets found in a folded text are valid in the original.
        if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7))
            c = static_cast<char>(b + 0x20);
        else if (b == 0x8A || b == 0x8C || b == 0x8E)
            c = static_cast<char>(b + 0x10);
        else if (b == 0x9F)
            c = '\xFF';
    }
    // The reference pass runs only when a reference can be present.
    if (text.find("&#") != std::string::npos) lowerReferences(text);
    return text;
}

bool isSearchUmlaut(char c) {
    switch (static_cast<unsigned char>(c)) {
        case 0x9F:
        case 0xC4:
        case 0xCB:
        case 0xCF:
        case 0xD6:
        case 0xDC:
        case 0xE4:
        case 0xEB:
        case 0xEF:
        case 0xF6:
        case 0xFC:
        case 0xFF:
            return true;
        default:
            return false;
    }
}

std::string likePattern(const std::string& term, int& umlauts) {
    // The count starts again with each call.
    umlauts = 0;
    std::string pattern;
    pattern.reserve(term.size() + 4);
    char32_t cp = 0;
    for (size_t i = 0; i < term.size(); ++i) {
        const char c = term[i];
        // A letter kept as a reference whose other case is another reference of the same
        // length: its digits are any digits here, the case is checked in memory later.
        if (const size_t length = c == '&' ? referenceAt(term, i, cp) : 0; length && hasCase(cp)) {
            // The reference keeps its frame and its digits become '_': a 7-byte reference gives
            // "&#____;", so either case's reference of the same length matches.
            pattern += "&#" + std::string(length - 3, '_') + ";";
            ++umlauts;
            i += length - 1;
            continue;
        }
        // '!' is the escape, so a typed "50%" becomes "50!%" and matches only a literal percent
        // sign.
        if (c == '_' || c == '%' || c == '!') {
            pattern += '!';
            pattern += c;
        } else if (isSearchUmlaut(c)) {
            // The engine folds ASCII only: any one character here, checked in memory later.
            pattern += '_';
            ++umlauts;
        } else {
            pattern += c;
        }
    }
    return pattern;
}

std::string normaliseSearchBoxText(const std::string& text) {
    // Tabs are replaced first because the repair removes control characters, and a tab would be
    // lost.
    return repairChars(replaceAllText(text, "\t", " |> "), false, true);
}

std::string replaceAllText(const std::string& text, const std::string& from,
                           const std::string& to) {
    // An empty `from` would match at every position and never advance, so the text comes back
    // unchanged.
    if (from.empty()) return text;
    std::string out;
    size_t pos = 0;
    // "aaa" with "aa" replaced by "b" gives "ba": the scan resumes after each match.
    for (size_t hit; (hit = text.find(from, pos)) != std::string::npos; pos = hit + from.size())
        out.append(text, pos, hit - pos).append(to);
    return out.append(text, pos, std::string::npos);
}

std::vector<TextRange> termRanges(const std::string& text, const std::string& term,
                                  bool caseSensitive) {
    std::vector<TextRange> ranges;
    if (term.empty()) return ranges;
    const std::string haystack = caseSensitive ? text : lowerCp1252(text);
    const std::string needle = caseSensitive ? term : lowerCp1252(term);
    // Resuming after the whole needle prevents overlaps: "aa" in "aaaa" is found at 0 and 2.
    for (size_t pos = haystack.find(needle); pos != std::string::npos;
         pos = haystack.find(needle, pos + needle.size()))
        ranges.push_back({pos, needle.size()});
    return ranges;
}

}  // namespace quib
