#pragma once
// The one writer of files. Every file the program writes (pages, settings, tree text, notes,
// copies) goes through here, so that each keeps the same promises:
//  - the bytes go to a temporary file in the folder of the file finally written and replace
//    it by a rename only when complete and synced: a crash or a full disk leaves the old file;
//  - a symbolic link is written through: its final target gets the new bytes, the link stays;
//  - a replaced file keeps its permission bits and its owner and group (a private file stays
//    private); a new file gets the mode the user's umask gives;
//  - a device, FIFO or socket, and "-" (the standard output), are written as a stream;
//  - with Replace::No nothing that stands at the name (a link included) is replaced or
//    followed, not even what appears while writing (rename without replace).
#include <string>
#include <string_view>

namespace quib {

// Writes all `size` bytes to `fd`, going on after a signal; false on any other failure.
bool writeAll(int fd, const char* data, size_t size);

class FileWriter {
public:
    enum class Replace { Yes, No };

    FileWriter() = default;
    // Discards what was written unless commit() succeeded.
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // `path` is Windows-1252. `newFileMode` is the mode a new file asks for (the umask still
    // applies). False when nothing can be written: error() says why.
    bool open(const std::string& path, Replace replace = Replace::Yes, int newFileMode = 0666);
    // Buffered; a write error is kept and reported by commit().
    void write(std::string_view bytes);
    // Flushes, syncs and puts the file in place. False after any error: error() says why, and
    // the old file (if any) is as it was.
    bool commit();
    // Drops what was written; the old file stays.
    void discard();

    // Why the last open() or commit() failed, in English; empty after success.
    const std::string& error() const { return m_error; }

private:
    bool flush();
    bool fail(int err);
    bool openTemp(int mode);

    int m_fd = -1;
    bool m_stream = false;  // writing straight into a device, pipe or the standard output
    bool m_ownsFd = true;   // false for the standard output
    Replace m_replace = Replace::Yes;
    std::string m_target;  // the final target, as the OS spells it
    std::string m_temp;    // as the OS spells it
    std::string m_buffer;
    std::string m_error;
    int m_writeErrno = 0;
};

// The whole of `bytes` written by a FileWriter. False when it failed; `error` (when given)
// gets the reason.
bool writeFileAtomically(const std::string& path, const std::string& bytes,
                         std::string* error = nullptr);
// A new file that replaces nothing: false (with `error` "File exists") when the name is taken.
bool writeNewFile(const std::string& path, const std::string& bytes, std::string* error = nullptr);
// Copies a regular file through a FileWriter: a failed copy (a vanished source, a full disk)
// leaves the old target as it was. A new target gets the source's permission bits.
bool copyFileAtomically(const std::string& source, const std::string& target,
                        FileWriter::Replace replace = FileWriter::Replace::Yes);

}  // namespace quib
