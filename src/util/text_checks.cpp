/*
 * Small tests and changes on byte strings, each byte taken as unsigned so that bytes above 127
 * never reach the <cctype> calls as negative values.
 */
#include "util/text_checks.h"

#include <algorithm>
#include <cctype>

namespace quib {

namespace {

template <typename Pred>
bool nonEmptyAll(const std::string& text, Pred pred) {
    // Empty text fails every one of these tests.
    return !text.empty() && std::all_of(text.begin(), text.end(), [&](char c) {
        return pred(static_cast<unsigned char>(c));
    });
}

}  // namespace

bool isHexText(const std::string& text) {
    return nonEmptyAll(text, [](unsigned char c) { return std::isxdigit(c) != 0; });
}

bool isDigitText(const std::string& text) {
    return nonEmptyAll(text, [](unsigned char c) { return c >= '0' && c <= '9'; });
}

bool isDigitOrUnderscoreText(const std::string& text) {
    return nonEmptyAll(text, [](unsigned char c) { return (c >= '0' && c <= '9') || c == '_'; });
}

std::string sanitizeControlChars(const std::string& text, bool strict) {
    std::string out = text;
    size_t odd = 0;
    for (char& ch : out) {
        auto c = static_cast<unsigned char>(ch);
        // Control bytes become spaces, and controls together with bytes above 128 are counted as
        // odd.
        if (c < 32) ch = ' ';
        if (c < 32 || c > 128) ++odd;
    }
    // In strict mode, 3 odd bytes in 10 give 12 > 10, so the result is empty.
    if (strict && odd * 4 > text.size()) out.clear();
    return out;
}

std::string doubleAmpersands(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        // Each '&' is doubled, so "A&B" becomes "A&&B".
        if (c == '&') out += '&';
    }
    return out;
}

std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = lowerAsciiChar(c);
    return out;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    // Texts of different lengths are unequal at once.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lowerAsciiChar(a[i]) != lowerAsciiChar(b[i])) return false;
    return true;
}

bool startsWithIgnoreCase(std::string_view text, std::string_view start) {
    // "File:x" starts with "file:".
    return text.size() >= start.size() && equalsIgnoreCase(text.substr(0, start.size()), start);
}

std::string trimmed(const std::string& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
    // Spaces and control bytes are trimmed from both ends; text made only of them gives an empty
    // string.
    return text.substr(begin, end - begin);
}

}  // namespace quib
