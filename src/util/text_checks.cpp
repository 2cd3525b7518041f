#include "util/text_checks.h"

#include <algorithm>
#include <cctype>

namespace quib {

namespace {

template <typename Pred>
bool nonEmptyAll(const std::string& text, Pred pred) {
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
        if (c < 32) ch = ' ';
        if (c < 32 || c > 128) ++odd;
    }
    if (strict && odd * 4 > text.size()) out.clear();
    return out;
}

std::string doubleAmpersands(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        if (c == '&') out += '&';
    }
    return out;
}

std::string lowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool equalsIgnoreCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && lowerAscii(a) == lowerAscii(b);
}

std::string trimmed(const std::string& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
    return text.substr(begin, end - begin);
}

}  // namespace quib
