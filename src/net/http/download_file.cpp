#include "net/http/download_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "net/http/stale_parts.h"
#include "util/cp1252.h"

namespace quib {

DownloadFile::~DownloadFile() {
    discard();
}

void DownloadFile::discard() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    if (!m_temp.empty()) ::unlink(m_temp.c_str());
    m_temp.clear();
}

bool DownloadFile::open(const std::string& target) {
    discard();
    m_nameTaken = false;
    m_target = toOsPath(target);
    const size_t slash = m_target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : m_target.substr(0, slash);
    const std::string name = slash == std::string::npos ? m_target : m_target.substr(slash + 1);
    removeStaleParts(folder);
    // A hidden name, so that a file manager showing the folder does not offer a half file.
    std::string pattern = folder + "/." + name.substr(0, 200) + ".part-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    m_fd = ::mkostemp(buffer.data(), O_CLOEXEC);
    if (m_fd < 0) {
        m_error = std::strerror(errno);
        return false;
    }
    m_temp = buffer.data();
    // Held until the file is committed or discarded; a file system without locks still has
    // the age rule of the clean-up.
    ::flock(m_fd, LOCK_EX | LOCK_NB);
    // The downloaded file is the user's document, readable like the others they save.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(m_fd, 0666 & ~mask);
    return true;
}

bool DownloadFile::write(const char* data, size_t length) {
    while (length > 0) {
        const ssize_t n = ::write(m_fd, data, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            m_error = std::strerror(n < 0 ? errno : ENOSPC);
            return false;
        }
        data += n;
        length -= static_cast<size_t>(n);
    }
    return true;
}

int DownloadFile::renameNoReplace() {
    if (::renameat2(AT_FDCWD, m_temp.c_str(), AT_FDCWD, m_target.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    // A file system without the no-replace rename: link(2) refuses a taken name just as well.
    if (::link(m_temp.c_str(), m_target.c_str()) != 0) return -1;
    ::unlink(m_temp.c_str());
    return 0;
}

bool DownloadFile::commit(bool replace) {
    if (m_fd < 0) return false;
    m_nameTaken = false;
    // On the disk before it takes the name: a crash must not leave an empty file there.
    if (::fsync(m_fd) != 0 && errno != EINVAL) {
        m_error = std::strerror(errno);
        discard();
        return false;
    }
    const int renamed = replace ? ::rename(m_temp.c_str(), m_target.c_str()) : renameNoReplace();
    if (renamed != 0 && errno == EEXIST) {
        m_nameTaken = true;
        m_error = std::strerror(errno);
        return false;
    }
    if (renamed != 0) {
        m_error = std::strerror(errno);
        discard();
        return false;
    }
    m_temp.clear();
    const bool closed = ::close(m_fd) == 0;
    m_fd = -1;
    if (!closed) m_error = std::strerror(errno);
    return closed;
}

}  // namespace quib
