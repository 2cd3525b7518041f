#include "net/http/traffic_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "util/cp1252.h"

namespace quib {

TrafficLog::TrafficLog(std::string path, size_t capBytes)
    : m_path(std::move(path)), m_cap(capBytes) {}

void TrafficLog::write(const std::string& prefix, const std::string& text) {
    if (!m_enabled) return;
    std::string out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) out += prefix + redactHeaderLine(line) + "\n";
        start = end + 1;
    }
    if (out.empty()) return;
    const std::string path = toOsPath(m_path);
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && static_cast<size_t>(st.st_size) + out.size() > m_cap)
        ::rename(path.c_str(), (path + ".old").c_str());
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return;
    if (out.size() > m_cap) out.resize(m_cap);
    [[maybe_unused]] ssize_t written = ::write(fd, out.data(), out.size());
    ::close(fd);
}

}  // namespace quib
