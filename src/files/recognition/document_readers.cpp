// Default names, PDF document information and mail headers.
#include <cctype>
#include <cstdio>

#include "files/file_paths.h"
#include "files/recognition/file_readers.h"
#include "files/recognition/read_head.h"
#include "html/text_conversions.h"
#include "util/cp1252.h"
#include "util/text_checks.h"

namespace quib {

std::string defaultItemText(const std::string& path) {
    const std::string name = fileNamePart(withoutAnchor(path));
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return name;
    return name.substr(0, dot) + " (" + name.substr(dot + 1) + ")";
}

std::string ExtractFileNameNoExt(const std::string& path) {
    const std::string name = fileNamePart(path);
    const size_t from = name.size() > 5 ? name.size() - 5 : 0;
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot < from) return name;
    return name.substr(0, dot);
}

std::string personName(const std::string& raw) {
    std::string name = trimmed(raw.substr(0, 150));
    const size_t blank = name.rfind(' ');
    if (name.find('@') == std::string::npos && name.find(',') == std::string::npos &&
        blank != std::string::npos)
        name = name.substr(blank + 1) + ", " + trimmed(name.substr(0, blank));
    if (name.size() > 55) name = name.substr(0, 55) + " ...";
    return name;
}

// --- PDF ------------------------------------------------------------------------------------

namespace {

constexpr size_t kPdfBefore = 500;
constexpr size_t kPdfWindow = 1500;
// Where a trailer (or a cross-reference stream's dictionary) stands: at the end, and for a
// linearized file also near the start.
constexpr size_t kPdfTrailerSpan = 64 << 10;

// An "/Encrypt" entry: the strings of the document information are cipher bytes then.
bool namesEncryption(const std::string& bytes) {
    for (size_t at = bytes.find("/Encrypt"); at != std::string::npos;
         at = bytes.find("/Encrypt", at + 1)) {
        const size_t after = at + 8;
        // "/EncryptMetadata" lives in the encryption dictionary itself: encrypted as well.
        if (after >= bytes.size() || !std::isalpha(static_cast<unsigned char>(bytes[after])) ||
            bytes.compare(after, 8, "Metadata") == 0)
            return true;
    }
    return false;
}

std::string encryptedText(const std::string& path) {
    return "[encrypted file:] - " + defaultItemText(path);
}

// The literal string value after `key` inside the window; `hex` tells a hex string.
bool pdfValue(const std::string& window, const char* key, std::string& value, bool& hex) {
    hex = false;
    const size_t at = window.find(key);
    if (at == std::string::npos) return false;
    size_t n = at + std::char_traits<char>::length(key);
    while (n < window.size() && (window[n] == ' ' || window[n] == '\r' || window[n] == '\n')) ++n;
    if (n >= window.size()) return false;
    if (window[n] == '<') {
        hex = true;
        return false;
    }
    if (window[n] != '(') return false;
    std::string raw;
    int depth = 1;
    for (++n; n < window.size(); ++n) {
        const char c = window[n];
        if (c == '\\' && n + 1 < window.size()) {
            const char next = window[n + 1];
            if (next >= '0' && next <= '7') {
                int code = 0, digits = 0;
                while (digits < 3 && n + 1 < window.size() && window[n + 1] >= '0' &&
                       window[n + 1] <= '7')
                    code = code * 8 + (window[++n] - '0'), ++digits;
                raw += static_cast<char>(code & 0xFF);
            } else {
                raw += next;  // the backslash goes, the escaped character stays
                ++n;
            }
            continue;
        }
        if (c == '(') ++depth;
        if (c == ')' && --depth == 0) break;
        raw += c;
    }
    if (raw.size() >= 2 && static_cast<uint8_t>(raw[0]) == 0xFE &&
        static_cast<uint8_t>(raw[1]) == 0xFF) {
        std::string narrow;
        for (size_t i = 3; i < raw.size(); i += 2)
            narrow += static_cast<uint8_t>(raw[i]) < 32 ? ' ' : raw[i];
        raw = narrow;
    }
    value = trimmed(raw);
    return !value.empty();
}

std::string pdfWindowText(const std::string& window, const std::string& path) {
    std::string title, author;
    bool hexTitle = false, hexAuthor = false;
    pdfValue(window, "/Title", title, hexTitle);
    if (hexTitle) return encryptedText(path);
    if (pdfValue(window, "/Author", author, hexAuthor)) author = personName(author);
    if (title.size() > 100) title = title.substr(0, 100) + " ...";
    if (title.empty() && author.empty()) return defaultItemText(path);
    return (title.empty() ? "[no titel]" : title) + "   /// " +
           (author.empty() ? "[anonym]" : author);
}

std::string windowAround(const std::string& data, size_t mark) {
    const size_t from = mark > kPdfBefore ? mark - kPdfBefore : 0;
    return data.substr(from, kPdfWindow);
}

}  // namespace

std::string pdfTextFromData(const std::string& data, const std::string& path) {
    const size_t tail = data.size() > kPdfTrailerSpan ? data.size() - kPdfTrailerSpan : 0;
    if (namesEncryption(data.substr(0, kPdfTrailerSpan)) || namesEncryption(data.substr(tail)))
        return encryptedText(path);
    size_t mark = data.find("/ModDate");
    if (mark == std::string::npos) mark = data.find("/CreationDate");
    if (mark == std::string::npos) return defaultItemText(path);
    return pdfWindowText(windowAround(data, mark), path);
}

std::string pdf_itemText(const std::string& path) {
    FILE* file = openRegularStream(path);
    if (!file) return {};
    // The first "/ModDate" of the whole file, else its first "/CreationDate", found chunk by
    // chunk; the chunks overlap by a key's length so a key across a border is found once.
    constexpr size_t kChunk = 1 << 20;
    constexpr size_t kOverlap = 13;
    uint64_t modDate = UINT64_MAX, creationDate = UINT64_MAX;
    uint64_t offset = 0;
    std::string chunk;
    while (modDate == UINT64_MAX && readAt(file, offset, kChunk, chunk)) {
        const size_t m = chunk.find("/ModDate");
        if (m != std::string::npos) modDate = offset + m;
        if (creationDate == UINT64_MAX) {
            const size_t c = chunk.find("/CreationDate");
            if (c != std::string::npos) creationDate = offset + c;
        }
        if (chunk.size() < kChunk) break;
        offset += kChunk - kOverlap;
    }
    // The head and the tail hold the trailers: one naming an encryption makes the strings
    // cipher bytes, which are no title.
    std::string head, tail;
    readAt(file, 0, kPdfTrailerSpan, head);
    const uint64_t end =
        std::fseek(file, 0, SEEK_END) == 0 ? static_cast<uint64_t>(std::ftell(file)) : 0;
    if (end > kPdfTrailerSpan) readAt(file, end - kPdfTrailerSpan, kPdfTrailerSpan, tail);
    const bool encrypted = namesEncryption(head) || namesEncryption(tail);
    const uint64_t mark = modDate != UINT64_MAX ? modDate : creationDate;
    std::string window;
    if (!encrypted && mark != UINT64_MAX) {
        const uint64_t from = mark > kPdfBefore ? mark - kPdfBefore : 0;
        readAt(file, from, kPdfWindow, window);
    }
    std::fclose(file);
    if (encrypted) return encryptedText(path);
    return mark == UINT64_MAX ? defaultItemText(path) : pdfWindowText(window, path);
}

// --- Mail -----------------------------------------------------------------------------------

namespace {

constexpr size_t kMailLines = 100;
constexpr size_t kMailBytes = 256 * 1024;

std::string cutHeader(const std::string& text) {
    return text.size() > 55 ? std::string(cutBeforeReference(text, 53)) + "..." : text;
}

}  // namespace

std::string mailTextFromData(const std::string& data) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (lines.size() < kMailLines && at < data.size()) {
        size_t end = data.find('\n', at);
        if (end == std::string::npos) end = data.size();
        std::string line = data.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        at = end + 1;
    }
    std::string subject, sender;
    bool haveSubject = false, haveSender = false;
    // A header goes on in every next line that begins with a blank (a folded header).
    auto valueAt = [&](size_t n, size_t from) {
        std::string value = lines[n].size() > from ? lines[n].substr(from) : std::string();
        while (n + 1 < lines.size() && !lines[n + 1].empty() &&
               (lines[n + 1][0] == ' ' || lines[n + 1][0] == '\t'))
            value += lines[++n];
        return value;
    };
    for (size_t n = 0; n < lines.size() && !(haveSubject && haveSender); ++n) {
        const std::string lower = lowerAscii(lines[n].substr(0, 8));
        if (!haveSubject && lower.compare(0, 8, "subject:") == 0) {
            subject = cutHeader(decodeMimeWords(valueAt(n, 9), false));
            haveSubject = true;
        } else if (!haveSender && lower.compare(0, 5, "from:") == 0) {
            sender = cutHeader(decodeMimeWords(valueAt(n, 6), true));
            haveSender = true;
        }
    }
    return "eMail: - " + (subject.empty() ? std::string("no subject") : subject) + " // " +
           (sender.empty() ? std::string("no sender (from)") : sender);
}

std::string mail_itemText(const std::string& path) {
    std::string head;
    if (!readHead(path, kMailBytes, head)) return {};
    return mailTextFromData(head);
}

}  // namespace quib
