#include "exchange/text_file_lines.h"

#include <algorithm>
#include <cstring>

#include "util/cp1252.h"

namespace quib {

namespace {

constexpr size_t kBlockSize = 1 << 20;
// No stored text is longer than 250 characters and no tree is 64,000 levels deep, so a line
// is cut here while it is read: a file without line breaks must not fill the memory.
constexpr size_t kMaxLineBytes = 64 * 1024;

// Control bytes that turn up in real text files: tab, line breaks, form feed, the old
// end-of-file mark and escape.
bool isTextControl(unsigned char c) {
    return c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == 0x1A || c == 0x1B;
}

std::FILE* openForReading(const std::string& path) {
    return std::fopen(toOsPath(path).c_str(), "rb");
}

// Counts lines the way TextLineReader splits them.
class LineCounter {
public:
    void feed(const unsigned char* bytes, size_t size, TextFileFacts& facts) {
        for (size_t i = 0; i < size; ++i) {
            const unsigned char c = bytes[i];
            if (c == '\n' && m_afterCr) {
                m_afterCr = false;
                continue;
            }
            m_afterCr = c == '\r';
            if (c == '\r' || c == '\n') checkUtf8(c);
            if (c == '\r' || c == '\n') {
                endLine(facts);
                continue;
            }
            checkUtf8(c);
            if (m_lineLength++ == 0 && facts.lines == 0) facts.firstLineTabbed = c == '\t';
            if (c == 0) m_nul = true;
            if (c < 0x20 && !isTextControl(c)) ++m_controls;
        }
    }

    void finish(TextFileFacts& facts) {
        endLine(facts);
        // A few stray control bytes happen in text; this many mean the file is something else.
        facts.binary = m_nul || m_controls * 20 > static_cast<uint64_t>(facts.bytes);
        facts.utf8 = m_nonAscii && !m_notUtf8 && m_pending == 0;
    }

private:
    // Follows the UTF-8 sequences; any byte out of place makes the file Windows-1252.
    void checkUtf8(unsigned char c) {
        if (m_pending > 0) {
            if ((c & 0xC0) == 0x80) --m_pending;
            else m_notUtf8 = true, m_pending = 0;
            return;
        }
        if (c < 0x80) return;
        m_nonAscii = true;
        if (c >= 0xC2 && c <= 0xDF) m_pending = 1;
        else if (c >= 0xE0 && c <= 0xEF) m_pending = 2;
        else if (c >= 0xF0 && c <= 0xF4) m_pending = 3;
        else m_notUtf8 = true;
    }

    void endLine(TextFileFacts& facts) {
        if (m_lineLength > 0) ++facts.lines;
        m_lineLength = 0;
    }

    bool m_afterCr = false;
    bool m_nul = false;
    bool m_nonAscii = false;
    bool m_notUtf8 = false;
    int m_pending = 0;  // continuation bytes still expected
    uint64_t m_controls = 0;
    size_t m_lineLength = 0;
};

}  // namespace

TextFileFacts scanTextFile(const std::string& path) {
    TextFileFacts facts;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(openForReading(path), &std::fclose);
    if (!file) return facts;
    std::vector<unsigned char> block(kBlockSize);
    LineCounter counter;
    size_t got = 0;
    while ((got = std::fread(block.data(), 1, block.size(), file.get())) > 0) {
        facts.bytes += static_cast<int64_t>(got);
        counter.feed(block.data(), got, facts);
    }
    if (std::ferror(file.get())) return facts;
    counter.finish(facts);
    facts.readable = true;
    return facts;
}

TextLineReader::TextLineReader() : m_buffer(kBlockSize) {}

bool TextLineReader::open(const std::string& path) {
    m_file.reset(openForReading(path));
    m_pos = m_end = 0;
    m_eof = m_failed = m_skipLf = false;
    return static_cast<bool>(m_file);
}

bool TextLineReader::fill() {
    if (m_eof || !m_file) return false;
    // Keep the unread part, then read behind it; a line longer than the buffer grows it.
    if (m_pos > 0) {
        std::memmove(m_buffer.data(), m_buffer.data() + m_pos, m_end - m_pos);
        m_end -= m_pos;
        m_pos = 0;
    }
    if (m_buffer.size() - m_end < kBlockSize / 2) m_buffer.resize(m_buffer.size() + kBlockSize);
    const size_t got =
        std::fread(m_buffer.data() + m_end, 1, m_buffer.size() - m_end, m_file.get());
    m_end += got;
    if (got == 0) {
        m_eof = true;
        m_failed = std::ferror(m_file.get()) != 0;
    }
    return got > 0;
}

// Drops the rest of an overlong line up to its line break (kept for the next call).
bool TextLineReader::skipRestOfLine() {
    for (;;) {
        for (size_t i = m_pos; i < m_end; ++i) {
            if (m_buffer[i] == '\r' || m_buffer[i] == '\n') {
                m_pos = i;
                return true;
            }
        }
        m_pos = m_end;
        if (!fill()) return false;
    }
}

bool TextLineReader::next(std::string_view& line) {
    for (;;) {
        if (m_cutLine) {
            m_cutLine = false;
            if (!skipRestOfLine() && (m_failed || m_pos == m_end)) return false;
            // The line break of the cut line ends nothing more.
            if (m_buffer[m_pos] == '\r') m_skipLf = true;
            ++m_pos;
        }
        if (m_skipLf) {
            if (m_pos == m_end && fill()) continue;
            if (m_pos < m_end && m_buffer[m_pos] == '\n') ++m_pos;
            m_skipLf = false;
        }
        for (size_t i = m_pos; i < m_end; ++i) {
            const char c = m_buffer[i];
            if (c != '\r' && c != '\n') continue;
            line = std::string_view(m_buffer.data() + m_pos, std::min(i - m_pos, kMaxLineBytes));
            m_pos = i + 1;
            if (c == '\r') {
                if (m_pos < m_end) {
                    if (m_buffer[m_pos] == '\n') ++m_pos;
                } else {
                    m_skipLf = true;
                }
            }
            return true;
        }
        // No line break in what is buffered: read more, or hand out the last line.
        if (m_end - m_pos >= kMaxLineBytes) {
            line = std::string_view(m_buffer.data() + m_pos, kMaxLineBytes);
            m_pos += kMaxLineBytes;
            m_cutLine = true;
            return true;
        }
        if (fill()) continue;
        if (m_failed || m_pos == m_end) return false;
        line = std::string_view(m_buffer.data() + m_pos, m_end - m_pos);
        m_pos = m_end;
        return true;
    }
}

}  // namespace quib
