/*
 * Loads text files into UTF-8 with "\n" line ends and writes them back in the form they came in.
 * loadTextFile records the file's size and nanosecond modification time, its first line end and
 * its encoding (UTF-8 with or without BOM, else Windows-1252). encodeText reverses the line-end
 * and encoding steps. saveTextFile writes the result and then refreshes the size and time, so that
 * changedOnDisk compares against the program's own last write. The LoadedText filled here is what
 * the later calls read and update.
 */
#include "files/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "util/cp1252.h"
#include "util/file_helpers.h"

namespace quib {

namespace {

// The lead byte fixes the number of continuation bytes, one to three; 0x80 to 0xBF or 0xF8 and up
// as a lead byte fails.
bool validUtf8(const std::string& bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        int follow = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            follow = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            follow = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            follow = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the data fails.
        if (i + static_cast<size_t>(follow) >= bytes.size()) return false;
        for (int k = 1; k <= follow; ++k) {
            const auto f = static_cast<unsigned char>(bytes[i + static_cast<size_t>(k)]);
            if ((f & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (f & 0x3F);
        }
        // Overlong forms, surrogates and code points past Unicode are not UTF-8.
        static const char32_t least[] = {0, 0x80, 0x800, 0x10000};
        // least[follow] is the smallest code point that needs that length: C0 80 decodes to 0 and
        // fails as overlong, ED A0 80 gives 0xD800, F4 90 80 80 gives 0x110000.
        if (cp < least[follow] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
        i += static_cast<size_t>(follow) + 1;
    }
    return true;
}

std::string firstLineEnd(const std::string& bytes) {
    const size_t at = bytes.find_first_of("\r\n");
    // A file without any line break gets "\r\n" for the lines added to it.
    if (at == std::string::npos) return "\r\n";
    if (bytes[at] == '\n') return "\n";
    // A "\r" that is the last byte counts as a lone "\r".
    return at + 1 < bytes.size() && bytes[at + 1] == '\n' ? "\r\n" : "\r";
}

// Every "\r\n" and lone "\r" becomes "\n".
std::string unifiedLines(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            // "a\r\nb\rc" becomes "a\nb\nc"; the pair is consumed as one break.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool statOf(const std::string& path, int64_t& size, int64_t& modifiedNs) {
    struct stat st {};
    if (stat(toOsPath(path).c_str(), &st) != 0) return false;
    size = static_cast<int64_t>(st.st_size);
    // Seconds and nanoseconds are merged into one count, so a single comparison shows any change
    // of the time.
    modifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}

// Whether every character of the UTF-8 text has a Windows-1252 byte.
bool fitsCp1252(const std::string& utf8) {
    size_t i = 0;
    while (i < utf8.size()) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The length comes from the lead byte alone, and the loop stops at the end of the data;
        // codePointToCp1252 gives a negative value for a character with no byte in the code page.
        const int length = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
        char32_t cp = c & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
        for (int k = 1; k < length && i + static_cast<size_t>(k) < utf8.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]) & 0x3F);
        if (codePointToCp1252(cp) < 0) return false;
        i += static_cast<size_t>(length);
    }
    return true;
}

}  // namespace

bool loadTextFile(const std::string& path, LoadedText& out) {
    std::string bytes;
    if (!statOf(path, out.size, out.modifiedNs) || !readWholeFile(path, bytes)) return false;
    // The line end is read from the raw bytes: CR and LF are the same bytes in all three
    // encodings.
    out.lineEnd = firstLineEnd(bytes);
    // The BOM is dropped only when the rest is valid UTF-8; otherwise the whole file fails the
    // next test too and is decoded as Windows-1252, BOM bytes included.
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0 && validUtf8(bytes.substr(3))) {
        out.encoding = TextEncoding::Utf8Bom;
        out.utf8 = unifiedLines(bytes.substr(3));
    } else if (validUtf8(bytes)) {
        out.encoding = TextEncoding::Utf8;
        out.utf8 = unifiedLines(bytes);
    } else {
        out.encoding = TextEncoding::Windows1252;
        out.utf8 = unifiedLines(cp1252ToUtf8(bytes));
    }
    return true;
}

std::string encodeText(const std::string& utf8, const std::string& lineEnd,
                       TextEncoding& encoding) {
    std::string text;
    // The extra sixteenth leaves room for "\n" growing into "\r\n".
    text.reserve(utf8.size() + utf8.size() / 16);
    for (char c : utf8) {
        if (c == '\n')
            text += lineEnd;
        else
            text += c;
    }
    if (encoding == TextEncoding::Windows1252) {
        if (fitsCp1252(text)) return utf8ToCp1252(text);
        // The fallback writes plain UTF-8 without BOM; the caller learns of it through `encoding`.
        encoding = TextEncoding::Utf8;
    }
    return encoding == TextEncoding::Utf8Bom ? "\xEF\xBB\xBF" + text : text;
}

bool saveTextFile(const std::string& path, const std::string& utf8, LoadedText& text) {
    TextEncoding encoding = text.encoding;
    if (!writeFileAtomically(path, encodeText(utf8, text.lineEnd, encoding))) return false;
    // The encoding is stored only after the write succeeded, so a failed save leaves `text` as
    // loaded.
    text.encoding = encoding;
    text.utf8 = utf8;
    // The new size and time keep changedOnDisk from flagging this write; when the stat fails, the
    // old values stay.
    statOf(path, text.size, text.modifiedNs);
    return true;
}

bool changedOnDisk(const std::string& path, const LoadedText& text) {
    int64_t size = -1, modified = 0;
    // A file that is gone has no newer version to protect.
    if (!statOf(path, size, modified)) return false;
    return size != text.size || modified != text.modifiedNs;
}

}  // namespace quib
