#pragma once
// Reading tree text files: a first pass that tells whether a file is text and how many lines
// it holds, and a line reader that streams the lines in large blocks. A line ends at CR LF,
// LF or CR; the line break is not part of the line.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quib {

struct TextFileFacts {
    bool readable = false;
    int64_t bytes = 0;
    int lines = 0;                 // lines that are not empty
    bool binary = false;           // NUL bytes, or more control bytes than any text has
    bool firstLineTabbed = false;  // the first line that is not empty begins with a tab
    // The bytes are valid UTF-8 and not all ASCII (a byte order mark counts): the text was
    // written on a system whose texts are UTF-8, not in Windows-1252.
    bool utf8 = false;
};

// Reads the whole file once, keeping nothing of it. `path` is Windows-1252.
TextFileFacts scanTextFile(const std::string& path);

class TextLineReader {
public:
    TextLineReader();
    TextLineReader(const TextLineReader&) = delete;
    TextLineReader& operator=(const TextLineReader&) = delete;

    // `path` is Windows-1252. False when the file cannot be opened.
    bool open(const std::string& path);
    // The next line, empty ones included. The view stays valid until the next call. False at
    // the end of the file, and after a read error (failed() then tells). A line longer than
    // 64 KiB is handed out cut to that length; its rest is skipped, so memory stays bounded.
    bool next(std::string_view& line);
    bool failed() const { return m_failed; }

private:
    bool fill();
    bool skipRestOfLine();

    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, FileCloser> m_file;
    std::vector<char> m_buffer;
    size_t m_pos = 0;
    size_t m_end = 0;
    bool m_eof = false;
    bool m_failed = false;
    // The last line ended with a CR at the end of the data read so far: a LF that follows
    // belongs to it.
    bool m_skipLf = false;
    bool m_cutLine = false;  // the last line was cut: its rest is still to be skipped
};

}  // namespace quib
