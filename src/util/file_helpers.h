#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "util/file_writer.h"  // the writers that were declared here

namespace quib {

// Paths here are in the core's form (fromOsPath); every system call gets toOsPath of them.

// The folder of the running program, with a trailing '/'. Taken once and cached.
std::string programFolder();

// The first command-line argument as an absolute path (its links resolved when it exists), or
// empty when there is none.
std::string startParameter(int argc, const char* const* argv);

// `path` without an anchor ("#" and a name) inside its extension part, as a page item may
// carry ("page.htm#part"); unchanged when there is none. The file is the part before it.
std::string withoutAnchor(const std::string& path);

bool fileExists(const std::string& path);
bool folderExists(const std::string& path);
// True when the folder lists nothing; false too when it cannot be listed.
bool folderIsEmpty(const std::string& path);

// Opens a regular file for reading without ever waiting: a FIFO without a writer, a device or
// a socket would stop a check for good (or feed it endlessly), so anything that is not a
// regular file (after links) is not opened. The descriptor, which the caller closes, or -1.
int openRegularFile(const std::string& path);
// The same as a stdio stream for "rb"; null when it is not a regular file or cannot be opened.
FILE* openRegularStream(const std::string& path);

// True only when the file exists and another holder keeps a FileHold on it: a running
// instance that has the store open.
bool isFileInUse(const std::string& path);

// Marks a file as in use for as long as the object lives: an exclusive advisory lock that
// other processes see through isFileInUse, and that a second FileHold on the same file does
// not get (held() false). One writer per store: a window or a writing quib-cli holds it.
// Independent of SQLite's own locks on the same file.
class FileHold {
public:
    FileHold() = default;
    explicit FileHold(const std::string& path);
    ~FileHold();
    FileHold(const FileHold&) = delete;
    FileHold& operator=(const FileHold&) = delete;
    FileHold(FileHold&& other) noexcept;
    FileHold& operator=(FileHold&& other) noexcept;

    bool held() const { return m_fd >= 0; }
    void release();

private:
    int m_fd = -1;
};

// The size of a file in bytes (links followed), or -1 when there is none.
int64_t fileSizeOf(const std::string& path);
// Texts read whole (item tree files, files joined into a copy) are refused above this size:
// a stray multi-gigabyte file must not fill the memory.
inline constexpr int64_t kMaxWholeTextFile = 32 * 1024 * 1024;
inline std::string tooLargeText(const std::string& path) {
    return "File too large (more than 32 MB), not read:\r" + path;
}

// Reads a whole file into `out`; false when it cannot be read.
bool readWholeFile(const std::string& path, std::string& out);
}  // namespace quib
