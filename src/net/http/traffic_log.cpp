#include "net/http/traffic_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>

#include "util/cp1252.h"
#include "util/text_checks.h"

namespace quib {

namespace {

// The end of the host part that starts at `from`: the first character that cannot belong to
// "user:password@host:port".
size_t authorityEnd(const std::string& text, size_t from) {
    size_t i = from;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '/' || c == '?' || c == '#' || c == '"' || c == '\'' || c == '<' || c == '>' ||
            std::isspace(static_cast<unsigned char>(c)))
            break;
        ++i;
    }
    return i;
}

std::string redactAuthority(const std::string& text, size_t from) {
    const size_t end = authorityEnd(text, from);
    const size_t at = text.rfind('@', end == 0 ? 0 : end - 1);
    if (at == std::string::npos || at < from || at >= end) return text;
    return text.substr(0, from) + "***" + text.substr(at);
}

}  // namespace

std::string redactAddresses(const std::string& input) {
    std::string text = input;
    // An address without scheme, as the fetch callers pass it, starts with its host.
    if (text.find("://") == std::string::npos) return redactAuthority(text, 0);
    size_t pos = 0;
    while ((pos = text.find("://", pos)) != std::string::npos) {
        pos += 3;
        text = redactAuthority(text, pos);
    }
    return text;
}

std::string redactHeaderLine(const std::string& line) {
    // The cookie engine names every cookie it takes, value and all.
    for (const char* note : {"Added cookie", "Replaced cookie"})
        if (startsWithIgnoreCase(line, note)) return std::string(note) + " [removed]";
    for (const char* name : {"Cookie:", "Set-Cookie:", "Authorization:", "Proxy-Authorization:"})
        if (startsWithIgnoreCase(line, name))
            return std::string(line, 0, std::string(name).size()) + " [removed]";
    return redactAddresses(line);
}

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
