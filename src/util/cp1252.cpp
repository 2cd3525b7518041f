/*
 * Converts between the Windows-1252 core form and UTF-8. Characters the code page lacks, and file
 * name bytes outside UTF-8, are carried as decimal numeric references. referenceAt recognises them
 * on the way in and appendReference writes them on the way out. fromOsPath and toOsPath let file
 * names round-trip.
 */
#include "util/cp1252.h"

#include "util/utf8.h"

namespace quib {

namespace {

// Code points of the bytes 0x80..0x9F; zero marks the five bytes the code page leaves free.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// A kept file name byte b is stored as code point 0xDC00 + b, so isKeptByte accepts exactly
// 0xDC00..0xDCFF.
constexpr char32_t kKeptByteBase = 0xDC00;

bool isKeptByte(char32_t cp) {
    return cp >= kKeptByteBase && cp < kKeptByteBase + 0x100;
}

// One code point of a reference as `kept` wants it in UTF-8.
void appendConverted(std::string& out, std::string_view reference, char32_t cp, KeptBytes kept) {
    if (!isKeptByte(cp)) return appendUtf8(out, cp);
    auto byte = static_cast<unsigned char>(cp - kKeptByteBase);
    // Keep copies the reference unchanged. Restore writes the raw byte. Replace writes the byte
    // only below 0x80 and U+FFFD otherwise. A kept 0xA9 ("&#56489;") thus becomes the reference,
    // 0xA9, or U+FFFD.
    if (kept == KeptBytes::Keep)
        out += reference;
    else if (kept == KeptBytes::Restore || byte < 0x80)
        out += static_cast<char>(byte);
    else
        appendUtf8(out, 0xFFFD);
}

// The code page byte of `cp`, or its reference when the code page has none.
void appendCodePoint(std::string& out, char32_t cp) {
    int mapped = codePointToCp1252(cp);
    if (mapped < 0)
        appendReference(out, cp);
    else
        out += static_cast<char>(mapped);
}

}  // namespace

char32_t cp1252ToCodePoint(unsigned char byte) {
    if (byte < 0x80 || byte >= 0xA0) return byte;
    char32_t cp = kHighControls[byte - 0x80];
    return cp ? cp : byte;
}

int codePointToCp1252(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i) {
        // A free slot compares as 0x80 + i, the inverse of cp1252ToCodePoint's fallback, so those
        // bytes map back to themselves.
        char32_t mapped = kHighControls[i] ? kHighControls[i] : char32_t(0x80 + i);
        if (mapped == cp) return 0x80 + i;
    }
    return -1;
}

size_t referenceAt(std::string_view text, size_t i, char32_t& cp) {
    if (text.compare(i, 2, "&#") != 0) return 0;
    size_t k = i + 2;
    char32_t value = 0;
    // At most eight digits are read. Eight digits make k - i ten and fail the test below, so up to
    // seven count, enough for "&#1114111;".
    while (k < text.size() && k - i < 10 && text[k] >= '0' && text[k] <= '9')
        value = value * 10 + static_cast<char32_t>(text[k++] - '0');
    bool digits = k > i + 2 && k - i <= 9;
    if (!digits || k >= text.size() || text[k] != ';') return 0;
    // Zero, values above U+10FFFF and code points the code page has are refused: "&#1044;" returns
    // 7, "&#65;" returns 0.
    if (value == 0 || value > 0x10FFFF || codePointToCp1252(value) >= 0) return 0;
    cp = value;
    return k + 1 - i;
}

std::string_view cutBeforeReference(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    char32_t cp = 0;
    // A reference is at most ten bytes long ("&#1114111;").
    for (size_t back = 1; back < 10 && back <= maxBytes; ++back) {
        const size_t at = maxBytes - back;
        // Example: in "ab&#1044;c" with maxBytes 5, the '&' at 2 starts a 7-byte reference that
        // ends past 5, so "ab" is returned.
        if (text[at] == '&' && at + referenceAt(text, at, cp) > maxBytes) return text.substr(0, at);
    }
    return text.substr(0, maxBytes);
}

void appendReference(std::string& out, char32_t cp) {
    out += "&#";
    out += std::to_string(static_cast<unsigned long>(cp));
    out += ';';
}

std::string cp1252ToUtf8(std::string_view text, KeptBytes kept) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = 0;
        size_t len = text[i] == '&' ? referenceAt(text, i, cp) : 0;
        if (len == 0) {
            appendUtf8(out, cp1252ToCodePoint(static_cast<unsigned char>(text[i])));
            continue;
        }
        appendConverted(out, text.substr(i, len), cp, kept);
        i += len - 1;
    }
    return out;
}

std::string utf8ToCp1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        char32_t cp = 0;
        size_t len = decodeUtf8At(text, i, cp);
        if (len == 0) {
            // A byte that does not decode as UTF-8 is copied as is, so it reads back as its own
            // Windows-1252 character.
            out += text[i++];
            continue;
        }
        appendCodePoint(out, cp);
        i += len;
    }
    return out;
}

std::string fromOsPath(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    size_t i = 0;
    while (i < path.size()) {
        char32_t cp = 0;
        size_t len = decodeUtf8At(path, i, cp);
        // A byte outside UTF-8, and the '&' of a name that spells a reference, are kept as
        // references so that the way back gives the same bytes.
        bool spellsReference = len == 1 && cp == '&' && referenceAt(path, i, cp) > 0;
        if (len == 0 || spellsReference) {
            // Example: byte 0xFF becomes "&#56575;". A name spelling "&#1044;" gets its '&' kept
            // as "&#56358;", so toOsPath gives back the literal text and not a Cyrillic letter.
            appendReference(out, kKeptByteBase + static_cast<unsigned char>(path[i++]));
            continue;
        }
        appendCodePoint(out, cp);
        i += len;
    }
    return out;
}

}  // namespace quib
