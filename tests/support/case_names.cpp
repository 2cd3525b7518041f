/*
 * Turns a case's text into a GoogleTest name byte by byte. Letters and digits are kept, other
 * bytes are spelled in hex, and one '_' goes between words.
 */
#include "support/case_names.h"

namespace quib::test {

namespace {

// Names longer than this stop being readable in ctest's list.
constexpr std::size_t kLongest = 40;

bool isWordChar(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isPrintable(unsigned char c) {
    return c >= 0x20 && c < 0x7F;
}

}  // namespace

std::string testName(std::string_view text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string name;
    bool inHex = false;
    const auto separate = [&name] {
        // A name never starts with '_' and never has two in a row.
        if (!name.empty() && name.back() != '_') name += '_';
    };
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (!isPrintable(c)) {
            // A run of bytes reads as one hex word: "\xC3\xA4" is xC3A4.
            if (!inHex) {
                separate();
                name += 'x';
            }
            name += kHex[c >> 4];
            name += kHex[c & 0xF];
            inHex = true;
            continue;
        }
        // A printable byte after a hex run starts a new word, so "ab", then the bytes E4 E5, then
        // "c" gives ab_xE4E5_c.
        if (inHex) separate();
        inHex = false;
        if (isWordChar(c)) {
            name += static_cast<char>(c);
        } else {
            separate();
        }
        // The length is checked only for printable bytes, so a hex run can pass 40; the resize
        // below cuts the name back.
        if (name.size() >= kLongest) break;
    }
    if (name.size() > kLongest) name.resize(kLongest);
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name.empty() ? "empty" : name;
}

}  // namespace quib::test
