#pragma once
// The file a download is written into: a fresh temporary file in the target's folder, made
// without following links, that becomes the target only by commit(). Until then, and when
// the object dies uncommitted, the target is untouched and the temporary file is removed.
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
    // Renames the complete file over the target. False (see error()) when that fails.
    bool commit();
    // The last system error, for the message.
    const std::string& error() const { return m_error; }

private:
    void discard();

    int m_fd = -1;
    std::string m_temp;    // OS spelling
    std::string m_target;  // OS spelling
    std::string m_error;
};

}  // namespace quib
