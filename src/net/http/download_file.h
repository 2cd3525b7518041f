#pragma once
// The file a download is written into: a fresh temporary file in the target's folder, made
// without following links, that becomes the target only by commit(). Until then, and when
// the object dies uncommitted, the target is untouched and the temporary file is removed.
// The temporary file is locked while the object holds it, so that the clean-up of leftovers
// (stale_parts.h), which open() runs in the folder first, never takes a live download's file.
#include <cstddef>
#include <string>

namespace quib {

class DownloadFile {
public:
    DownloadFile() = default;
    ~DownloadFile();
    DownloadFile(const DownloadFile&) = delete;
    DownloadFile& operator=(const DownloadFile&) = delete;

    // `target` is Windows-1252. False (see error()) when no file can be made in its folder.
    bool open(const std::string& target);
    bool write(const char* data, size_t length);
    // Gives the complete file the target's name. Without `replace` a name that is taken (by
    // anything, a link too, also one that appeared while the download ran) is left alone:
    // false with nameTaken() true, and the file stays ready for another commit. Any other
    // failure (see error()) discards the file.
    bool commit(bool replace = false);
    bool nameTaken() const { return m_nameTaken; }
    // The last system error, for the message.
    const std::string& error() const { return m_error; }

private:
    void discard();
    // rename(2) that refuses a taken name, -1 with errno set when it fails.
    int renameNoReplace();

    int m_fd = -1;
    std::string m_temp;    // OS spelling
    std::string m_target;  // OS spelling
    std::string m_error;
    bool m_nameTaken = false;
};

}  // namespace quib
