#include "net/http/download_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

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
    m_target = toOsPath(target);
    const size_t slash = m_target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : m_target.substr(0, slash);
    const std::string name = slash == std::string::npos ? m_target : m_target.substr(slash + 1);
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

bool DownloadFile::commit() {
    if (m_fd < 0) return false;
    const bool closed = ::close(m_fd) == 0;
    m_fd = -1;
    if (!closed || ::rename(m_temp.c_str(), m_target.c_str()) != 0) {
        m_error = std::strerror(errno);
        discard();
        return false;
    }
    m_temp.clear();
    return true;
}

}  // namespace quib
