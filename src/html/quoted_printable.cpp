#include <string>
#include <string_view>

#include "html/text_conversions.h"
#include "util/text_checks.h"

namespace quib {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The byte of "=XX" at text[i], or -1.
int escapedByte(const std::string& text, size_t i) {
    if (i + 2 >= text.size() || text[i] != '=') return -1;
    int high = hexValue(text[i + 1]);
    int low = hexValue(text[i + 2]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

// The start of the next ISO-8859-1 or -15 "Q" encoded word at or after `from`, and the length
// of its opener.
size_t findEncodedWord(const std::string& text, size_t from, size_t& openerLength) {
    for (size_t pos = text.find("=?", from); pos != std::string::npos;
         pos = text.find("=?", pos + 1)) {
        for (const char* opener : {"=?iso-8859-1?q?", "=?iso-8859-15?q?"}) {
            const std::string_view word = opener;
            if (startsWithIgnoreCase(std::string_view(text).substr(pos), word)) {
                openerLength = word.size();
                return pos;
            }
        }
    }
    return std::string::npos;
}

std::string decodeQ(const std::string& word) {
    std::string out;
    for (size_t i = 0; i < word.size(); ++i) {
        int byte = escapedByte(word, i);
        if (byte >= 0) {
            out += static_cast<char>(byte);
            i += 2;
        } else {
            out += word[i] == '_' ? ' ' : word[i];
        }
    }
    return out;
}

bool onlyBlanks(const std::string& text, size_t from, size_t to) {
    for (size_t k = from; k < to; ++k)
        if (text[k] != ' ' && text[k] != '\t' && text[k] != '\r' && text[k] != '\n') return false;
    return true;
}

void stripFirstQuotes(std::string& text) {
    if (text.empty() || text[0] != '"') return;
    text.erase(0, 1);
    size_t next = text.find('"');
    if (next != std::string::npos) text.erase(next, 1);
}

}  // namespace

std::string decodeQuotedPrintableLine(const std::string& line) {
    std::string out;
    out.reserve(line.size());
    for (size_t i = 0; i < line.size(); ++i) {
        int byte = escapedByte(line, i);
        if (byte < 0 || byte == 0x20) {
            out += line[i];
            continue;
        }
        int second = (byte & 0xF0) == 0xC0 ? escapedByte(line, i + 3) : -1;
        if ((second & 0xC0) == 0x80) {
            out += repairChars(std::string{static_cast<char>(byte), static_cast<char>(second)});
            i += 5;
        } else {
            out += static_cast<char>(byte);
            i += 2;
        }
    }
    return out;
}

std::string decodeMimeWords(const std::string& text, bool stripQuotes) {
    std::string out;
    size_t pos = 0;
    size_t lastWordEnd = std::string::npos;
    size_t openerLength = 0;
    for (size_t start = findEncodedWord(text, 0, openerLength); start != std::string::npos;
         start = findEncodedWord(text, pos, openerLength)) {
        size_t end = text.find("?=", start + openerLength);
        if (end == std::string::npos) break;
        // Blanks between two encoded words only fold the header line; they are not text.
        if (lastWordEnd != pos || !onlyBlanks(text, pos, start)) out.append(text, pos, start - pos);
        out += decodeQ(text.substr(start + openerLength, end - start - openerLength));
        pos = end + 2;
        lastWordEnd = pos;
    }
    out.append(text, pos, std::string::npos);
    if (stripQuotes) stripFirstQuotes(out);
    return out;
}

}  // namespace quib
