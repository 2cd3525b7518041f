#pragma once
// A text file written in large blocks to a temporary file beside its target and put in place
// only when complete: a cancelled or failed save never leaves half a file under the
// target's name, and an older file of that name stays until the new one is whole.
#include <string>
#include <string_view>

namespace quib {

class TextFileOutput {
public:
    TextFileOutput() = default;
    // Removes the temporary file unless commit() succeeded.
    ~TextFileOutput();
    TextFileOutput(const TextFileOutput&) = delete;
    TextFileOutput& operator=(const TextFileOutput&) = delete;

    // `path` is Windows-1252. False when the temporary file cannot be created.
    bool open(const std::string& path);
    // Buffered; a write error is kept and reported by commit().
    void write(std::string_view bytes);
    // Flushes, syncs and renames the file over the target. False after any error.
    bool commit();
    // Drops what was written.
    void discard();

private:
    bool flush();

    int m_fd = -1;
    std::string m_target;    // as the OS spells it
    std::string m_tempPath;  // as the OS spells it
    std::string m_buffer;
    bool m_failed = false;
};

}  // namespace quib
