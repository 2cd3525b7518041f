#include <string>
#include <string_view>
#include <vector>

#include "html/text_conversions.h"
#include "util/charset.h"
#include "util/cp1252.h"
#include "util/text_checks.h"
#include "util/utf8.h"

namespace quib {

namespace {

int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    return c == '+' ? 62 : c == '/' ? 63 : -1;
}

std::string decodeQ(std::string_view word) {
    std::string out;
    for (size_t i = 0; i < word.size(); ++i) {
        int high = i + 2 < word.size() && word[i] == '=' ? hexDigitValue(word[i + 1]) : -1;
        int low = high >= 0 ? hexDigitValue(word[i + 2]) : -1;
        if (low >= 0) {
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += word[i] == '_' ? ' ' : word[i];
        }
    }
    return out;
}

std::string decodeB(std::string_view word) {
    std::string out;
    unsigned bits = 0;
    int count = 0;
    for (char c : word) {
        int value = base64Value(c);
        if (value < 0) continue;  // padding
        bits = (bits << 6) | static_cast<unsigned>(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    return out;
}

// One encoded word "=?charset?Q?text?=" (or ?B?) found in a header.
struct EncodedWord {
    size_t start = 0;
    size_t end = 0;  // past "?="
    std::string charset;
    std::string bytes;
};

bool isTokenChar(char c) {
    return c > ' ' && c < 127 && c != '?' && c != '=';
}

// The encoded word at text[at] ("=?" there); false when the bytes there are not one.
bool readWord(const std::string& text, size_t at, EncodedWord& word) {
    size_t q1 = at + 2;
    while (q1 < text.size() && isTokenChar(text[q1])) ++q1;
    if (q1 == at + 2 || q1 + 3 > text.size() || text[q1] != '?' || text[q1 + 2] != '?')
        return false;
    const char encoding = lowerAsciiChar(text[q1 + 1]);
    const size_t close = text.find("?=", q1 + 3);
    if ((encoding != 'q' && encoding != 'b') || close == std::string::npos) return false;
    const std::string_view body = std::string_view(text).substr(q1 + 3, close - q1 - 3);
    if (body.find_first_of(" \t") != std::string_view::npos) return false;
    word = {at, close + 2, lowerAscii(std::string_view(text).substr(at + 2, q1 - at - 2)),
            encoding == 'q' ? decodeQ(body) : decodeB(body)};
    // RFC 2231 allows a language after '*': "utf-8*de".
    word.charset = word.charset.substr(0, word.charset.find('*'));
    return true;
}

std::vector<EncodedWord> encodedWords(const std::string& text) {
    std::vector<EncodedWord> words;
    EncodedWord word;
    for (size_t at = text.find("=?"); at != std::string::npos; at = text.find("=?", at + 1)) {
        if (!readWord(text, at, word)) continue;
        words.push_back(word);
        at = word.end - 1;
    }
    return words;
}

// The bytes of a word in the core's form; false when the charset is not known.
bool toCore(const std::string& charset, const std::string& bytes, std::string& out) {
    if (charset == "iso-8859-1" || charset == "iso-8859-15" || charset == "windows-1252" ||
        charset == "us-ascii") {
        out += bytes;
        return true;
    }
    std::string utf8;
    if (charset == "utf-8" || charset == "utf8")
        utf8 = bytes;
    else if (!charsetToUtf8(bytes, charset, utf8))
        return false;
    out += utf8ToCp1252(utf8);
    return true;
}

// Text outside encoded words: 8-bit UTF-8 as many mailers send it, or the code page.
std::string plainToCore(std::string_view text) {
    return isValidUtf8(text) ? utf8ToCp1252(text) : std::string(text);
}

bool onlyBlanks(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

void stripFirstQuotes(std::string& text) {
    if (text.empty() || text[0] != '"') return;
    text.erase(0, 1);
    size_t next = text.find('"');
    if (next != std::string::npos) text.erase(next, 1);
}

}  // namespace

std::string decodeMimeWords(const std::string& text, bool stripQuotes) {
    const std::vector<EncodedWord> words = encodedWords(text);
    std::string out;
    size_t pos = 0;
    for (size_t w = 0; w < words.size(); ++w) {
        const EncodedWord& word = words[w];
        const std::string_view between = std::string_view(text).substr(pos, word.start - pos);
        // Blanks between two encoded words only fold the header line; they are not text.
        if (w == 0 || !onlyBlanks(between)) out += plainToCore(between);
        // A character may be split over two words of the same charset: join their bytes.
        std::string bytes = word.bytes;
        size_t last = w;
        while (last + 1 < words.size() && words[last + 1].charset == word.charset &&
               onlyBlanks(std::string_view(text).substr(words[last].end,
                                                        words[last + 1].start - words[last].end)))
            bytes += words[++last].bytes;
        if (!toCore(word.charset, bytes, out))
            out.append(text, word.start, words[last].end - word.start);
        w = last;
        pos = words[last].end;
    }
    out += plainToCore(std::string_view(text).substr(pos));
    if (stripQuotes) stripFirstQuotes(out);
    return out;
}

}  // namespace quib
