/*
 * Opens folders one name at a time below an already open folder, so that no link is followed,
 * optionally making the missing ones. openBelow reports where it stopped and why. FolderHandle
 * owns each descriptor and closes it when replaced or destroyed.
 */
#include "backup/folder_handle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace quib {

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept {
    if (this != &other) {
        // The handle's own descriptor is closed before it takes over the other's; a self-move
        // leaves it untouched.
        if (m_fd >= 0) ::close(m_fd);
        m_fd = other.release();
    }
    return *this;
}

FolderHandle::~FolderHandle() {
    if (m_fd >= 0) ::close(m_fd);
}

FolderHandle openFolder(const std::string& osPath) {
    return FolderHandle(::open(osPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

OpenedFolder stop(OpenedFolder::Status status, const std::string& rel, size_t end) {
    OpenedFolder result;
    result.status = status;
    result.stopAt = rel.substr(0, end);
    return result;
}

}  // namespace

OpenedFolder openBelow(int base, const std::string& rel, bool create) {
    OpenedFolder result;
    // A duplicate, so the result owns its descriptor and `base` stays open for the caller; an
    // empty `rel` yields the base itself as Opened.
    result.handle = FolderHandle(::fcntl(base, F_DUPFD_CLOEXEC, 0));
    if (!result.handle.valid()) return stop(OpenedFolder::Failed, rel, 0);
    size_t start = 0;
    while (start < rel.size()) {
        size_t end = rel.find('/', start);
        if (end == std::string::npos) end = rel.size();
        const std::string name = rel.substr(start, end - start);
        // Empty parts and "." are skipped, so "a//b/." opens a/b.
        if (!name.empty() && name != ".") {
            // ".." would climb out of the base, so it is treated as a non-folder.
            if (name == "..") return stop(OpenedFolder::NotAFolder, rel, end);
            const int at = result.handle.fd();
            int fd = ::openat(at, name.c_str(), kFolderFlags);
            if (fd < 0 && errno == ENOENT && create) {
                // Made here or by someone else meanwhile: either way it is opened below.
                if (::mkdirat(at, name.c_str(), 0777) != 0 && errno != EEXIST)
                    return stop(OpenedFolder::Failed, rel, end);
                fd = ::openat(at, name.c_str(), kFolderFlags);
            }
            if (fd < 0) {
                // O_NOFOLLOW on a link gives ELOOP; a file where a folder is expected ENOTDIR.
                if (errno == ENOENT) return stop(OpenedFolder::Missing, rel, end);
                if (errno == ELOOP || errno == ENOTDIR)
                    return stop(OpenedFolder::NotAFolder, rel, end);
                return stop(OpenedFolder::Failed, rel, end);
            }
            // The assignment closes the parent's descriptor, so only the deepest folder stays
            // open.
            result.handle = FolderHandle(fd);
        }
        // For "a/b/c" with a link at b, end is 3, and stopAt becomes "a/b".
        start = end + 1;
    }
    result.status = OpenedFolder::Opened;
    return result;
}

}  // namespace quib
