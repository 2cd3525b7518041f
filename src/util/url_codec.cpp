/*
 * Converts between Windows-1252 text and percent-escaped addresses. urlEscape walks the text byte
 * by byte and picks one form for each byte: a reference expanded to its UTF-8 escapes, a
 * single-byte escape, a UTF-8 escape, or the byte as it is. urlDecode first swaps the fixed
 * uppercase punctuation escapes in kPlain. It then scans for the remaining escapes, folding two-
 * and three-byte UTF-8 forms through foldTwoBytes and foldThreeBytes and handing lone escapes to
 * decodeSingle. fileUrlToPath builds on urlDecode in file mode, and percentEscapeBytes escapes raw
 * bytes on its own.
 */
#include "util/url_codec.h"

#include <utility>

#include "util/cp1252.h"
#include "util/text_checks.h"

namespace quib {

namespace {

const char* kHex = "0123456789ABCDEF";

// Writes c as "%" and two uppercase hex digits, high nibble first: 0xE9 gives "%E9".
void appendEscape(std::string& out, unsigned char c) {
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 15];
}

// The byte value of a "%XY" escape at text[i], or -1 when there is none.
int escapeAt(const std::string& text, size_t i) {
    // The '%' needs two more characters inside the text; either hex case is accepted, so "%e9" and
    // "%E9" both give 233.
    if (i + 2 >= text.size() || text[i] != '%') return -1;
    int hi = hexDigitValue(text[i + 1]), lo = hexDigitValue(text[i + 2]);
    return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        // pos moves past the inserted text, so a replacement is never searched again and the loop
        // always ends; "%25" becomes "%" once.
        pos += to.size();
    }
}

// One table row: the second byte of a UTF-8 form and the character it folds to.
struct Fold {
    int second;
    int result;
};

// Linear search where the first row whose second byte equals w wins; fallback comes back when no
// row matches.
int lookup(std::initializer_list<Fold> table, int w, int fallback) {
    for (const Fold& f : table)
        if (f.second == w) return f.result;
    return fallback;
}

// The character of a two-byte UTF-8 form v w, folded into the code page.
int foldTwoBytes(int v, int w) {
    switch (v) {
    // C2 with A0-BF keeps the second byte's value, and C3 with 80-BF adds 0x40, so C3 A9 gives
    // 0xE9; other second bytes give '?' under C2 and '+' under C3.
    case 0xC2: return w >= 0xA0 && w <= 0xBF ? w : '?';
    case 0xC3: return w >= 0x80 && w <= 0xBF ? w + 0x40 : '+';
    case 0xC4: {
        // Table rows map a second byte to a plain ASCII letter or to a code page byte value.
        int r = lookup({{0x82, 'A'}, {0x84, 'A'}, {0x83, 'a'}, {0x85, 'a'}, {0x86, 'C'},
                        {0x87, 'c'}, {0x98, 'E'}, {0x99, 'e'}, {0x9E, 'G'}, {0x9F, 'g'},
                        {0xB1, 'i'}}, w, -1);
        if (r >= 0) return r;
        return w >= 0x80 && w <= 0xBF ? w + 0x40 : '?';
    }
    case 0xC5:
        return lookup({{0x81, 'L'}, {0x82, 'l'}, {0x83, 'N'}, {0x84, 'n'}, {0x92, 140},
                       {0x93, 156}, {0x9A, 'S'}, {0x9E, 'S'}, {0x9B, 's'}, {0x9F, 's'},
                       {0xA0, 138}, {0xA1, 154}, {0xA2, 'T'}, {0xA3, 't'}, {0xB8, 159},
                       {0xB9, 'Z'}, {0xBB, 'Z'}, {0xBA, 'z'}, {0xBC, 'z'}, {0xBD, 142},
                       {0xBE, 158}}, w, '?');
    case 0xC6: return w == 0x92 ? 131 : '?';
    case 0xC8: return lookup({{0x98, 'S'}, {0x99, 's'}, {0x9A, 'T'}, {0x9B, 't'}}, w, '?');
    case 0xCB: return lookup({{0x86, 136}, {0x9C, 152}}, w, '?');
    }
    return '?';
}

// Lists exactly the leads that foldTwoBytes has a case for; an escape with any other lead reaches
// decodeSingle alone.
bool isTwoByteLead(int v) {
    return v == 0xC2 || v == 0xC3 || v == 0xC4 || v == 0xC5 || v == 0xC6 || v == 0xC8 ||
           v == 0xCB;
}

// E2 b c: the folded text of a three-byte form.
std::string foldThreeBytes(int b, int c) {
    // b and c are the already decoded second and third bytes; the caller has matched the E2 lead.
    if (b == 0x82 && c == 0xAC) return std::string(1, char(128));
    if (b == 0x84 && c == 0xA2) return std::string(1, char(153));
    if (b == 0x88 && c == 0x92) return "-";
    if (b == 0x80) {
        int r = lookup({{0x93, '-'}, {0x94, '-'}, {0x98, 145}, {0x99, 146}, {0x9A, 130},
                        {0x9C, '"'}, {0x9D, '"'}, {0x9E, '"'}, {0xA0, 134}, {0xA1, 135},
                        {0xA2, 149}, {0xA6, 133}, {0xB0, 137}, {0xB9, 139}, {0xBA, 155}},
                       c, '?');
        return std::string(1, char(r));
    }
    // Unlisted forms under these three second bytes become "?"; any other second byte returns the
    // three raw bytes unchanged.
    if (b == 0x82 || b == 0x84 || b == 0x88) return "?";
    return std::string{char(0xE2), char(b), char(c)};
}

// A lone escape: decoded, turned into '?', or kept as written (empty result).
std::string decodeSingle(int v, bool fileMode, const std::string& written) {
    // Bytes 0xA1-0xBF and 0xC0 upwards decode to themselves, and so do the listed punctuation
    // codes. kPlain has already replaced the uppercase escapes of most of these, so most of them
    // arrive here in lowercase, as in "%5b".
    if ((v >= 0xA1 && v <= 0xBF) || v >= 0xC0) return std::string(1, char(v));
    switch (v) {
    case 0x20: case 0x28: case 0x29: case 0x27: case 0x3B:
    case 0x25: case 0x23: case 0x5B: case 0x5D:
        return std::string(1, char(v));
    }
    // kPlain already turned an uppercase "%2F" into "/", so only "%2f" reaches the file-mode "_"
    // rule.
    if (v >= 0x7B && v <= 0xA0) return "?";
    if (fileMode && v == 0x2F) return "_";
    if (fileMode && v == 0x26) return "&";
    // Any other code, for example "%41" or "%0A", comes back in its written form and is not
    // decoded.
    return written;
}

}  // namespace

std::string urlEscape(const std::string& text, bool byteMode) {
    std::string out;
    out.reserve(text.size() * 2);
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        char32_t cp = 0;
        // A character kept as a reference goes as its UTF-8 bytes (a kept file name byte as
        // that byte), as the system names the file.
        if (const size_t reference = c == '&' ? referenceAt(text, i, cp) : 0; reference > 0) {
            for (unsigned char b : toOsPath(text.substr(i, reference))) appendEscape(out, b);
            // i stops on the reference's last byte, and the loop's ++i then steps past it.
            i += reference - 1;
        } else if (byteMode && c >= 192) {
            appendEscape(out, c);
        } else if (c == 128) {
            // Byte 128 goes as the three-byte form that foldThreeBytes(0x82, 0xAC) turns back into
            // 128.
            out += "%E2%82%AC";
        } else if (c == ' ' || c == '\'' || c == ';' || c == '#' || c == '[' || c == ']') {
            appendEscape(out, c);
        } else if (c >= 160 && c <= 191) {
            appendEscape(out, c);
        } else if (c >= 130 && c <= 159 && cp1252ToCodePoint(c) != c) {
            for (unsigned char b : cp1252ToUtf8(std::string(1, char(c)))) appendEscape(out, b);
        } else if (c >= 192) {
            // 192-255 are U+00C0-U+00FF, whose UTF-8 form is C3 followed by the byte minus 64:
            // 0xE9 gives "%C3%A9".
            out += "%C3";
            appendEscape(out, static_cast<unsigned char>(c - 64));
        } else {
            // Everything else is copied unchanged, ASCII and an "&" that starts no reference
            // included.
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string urlDecode(const std::string& input, bool fileMode, bool keepAsIs) {
    if (keepAsIs) return input;
    std::string text = input;
    static const std::pair<const char*, const char*> kPlain[] = {
        {"%21", "!"}, {"%2A", "*"}, {"%27", "'"}, {"%28", "("}, {"%29", ")"}, {"%3B", ";"},
        {"%3A", ":"}, {"%40", "@"}, {"%26", "&"}, {"%3D", "="}, {"%2B", "+"}, {"%24", "$"},
        {"%2C", ","}, {"%2F", "/"}, {"%3F", "?"}, {"%25", "%"}, {"%23", "#"}, {"%5B", "["},
        {"%5D", "]"}};
    // These replacements match uppercase hex only and run before the scan, so the scan never meets
    // these escapes in uppercase.
    for (const auto& [from, to] : kPlain) replaceAll(text, from, to);

    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        // A '%' with fewer than two characters after it is copied as a plain character.
        if (text[i] != '%' || i + 2 >= text.size()) {
            out += text[i++];
            continue;
        }
        int v = escapeAt(text, i);
        if (v < 0) {
            out += text[i++];
            continue;
        }
        // A two-byte lead folds only when another escape follows directly: "%C3%A9" gives 0xE9 and
        // uses six characters.
        if (isTwoByteLead(v) && i + 3 < text.size() && text[i + 3] == '%') {
            int w = escapeAt(text, i + 3);
            if (w < 0) {
                // When the second escape is malformed, only the '%' is copied and the scan goes on
                // one character later, so the lead's hex digits pass through as text.
                out += text[i++];
                continue;
            }
            out += static_cast<char>(foldTwoBytes(v, w));
            i += 6;
            continue;
        }
        // E2 needs two more valid escapes; without them it falls through to decodeSingle, which
        // returns byte 0xE2 alone.
        if (v == 0xE2) {
            int b = escapeAt(text, i + 3), c = escapeAt(text, i + 6);
            if (b >= 0 && c >= 0) {
                out += foldThreeBytes(b, c);
                i += 9;
                continue;
            }
        }
        // A two-byte lead without a following escape ends here too and gives its own byte value:
        // "%C3" alone gives 0xC3.
        out += decodeSingle(v, fileMode, text.substr(i, 3));
        i += 3;
    }
    return out;
}

std::string fileUrlToPath(const std::string& text) {
    // rfind at position 0 is a prefix test; text without the prefix comes back unchanged.
    if (text.rfind("file:///", 0) != 0) return text;
    // Only "file://" goes: the third slash is the root of a local path here.
    return "# " + urlDecode(text, true, false).substr(7);
}

// Each byte outside the kept set becomes its own "%XX", regardless of UTF-8 sequences: "a b/c"
// gives "a%20b%2Fc" without keepSlash and "a%20b/c" with it.
std::string percentEscapeBytes(const std::string& bytes, bool keepSlash) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size());
    for (unsigned char c : bytes) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~' ||
                           (keepSlash && c == '/');
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace quib
