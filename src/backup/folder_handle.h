#pragma once
// Folders of a backup reached one name at a time from a folder already open, so that a
// symbolic link placed anywhere inside the source or the backup tree is never followed out
// of it: a link where a folder is expected stops the caller, who names it.
#include <string>

namespace quib {

// An open folder descriptor; closed with the object. Moves, never copies.
class FolderHandle {
public:
    FolderHandle() = default;
    explicit FolderHandle(int fd) : m_fd(fd) {}
    FolderHandle(FolderHandle&& other) noexcept : m_fd(other.release()) {}
    FolderHandle& operator=(FolderHandle&& other) noexcept;
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;
    ~FolderHandle();

    int fd() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    int release() {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd = -1;
};

struct OpenedFolder {
    enum Status { Opened, Missing, NotAFolder, Failed };
    FolderHandle handle;
    Status status = Failed;
    std::string stopAt;  // relative: the part that is missing, a link or no folder, or failed
};

// Opens the folder `path` itself (the root the user named; it may be a link).
FolderHandle openFolder(const std::string& osPath);

// Opens `rel` ("a/b/c", "" for `base` itself) below the open folder `base`, never following
// a link; with `create`, missing folders are made on the way.
OpenedFolder openBelow(int base, const std::string& rel, bool create);

}  // namespace quib
