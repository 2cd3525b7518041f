#include "util/file_helpers.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "util/cp1252.h"

namespace quib {

std::string programFolder() {
    static const std::string folder = [] {
        char buf[PATH_MAX + 1] = {};
        ssize_t n = ::readlink("/proc/self/exe", buf, PATH_MAX);
        if (n <= 0) return std::string("./");
        std::string exe(buf, static_cast<size_t>(n));
        return fromOsPath(exe.substr(0, exe.rfind('/') + 1));
    }();
    return folder;
}

std::string startParameter(int argc, const char* const* argv) {
    if (argc < 2 || !argv[1] || !*argv[1]) return {};
    char* resolved = ::realpath(argv[1], nullptr);
    if (!resolved) return {};
    std::string path = fromOsPath(resolved);
    std::free(resolved);
    return fileExists(path) ? path : std::string();
}

bool fileExists(const std::string& path) {
    struct stat st{};
    return ::stat(toOsPath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool folderExists(const std::string& path) {
    struct stat st{};
    return ::stat(toOsPath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool folderIsEmpty(const std::string& path) {
    DIR* dir = ::opendir(toOsPath(path).c_str());
    if (!dir) return false;
    bool empty = true;
    while (dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") {
            empty = false;
            break;
        }
    }
    ::closedir(dir);
    return empty;
}

bool isFileInUse(const std::string& path) {
    int fd = ::open(toOsPath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool inUse = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return inUse;
}

FileHold::FileHold(const std::string& path) {
    m_fd = ::open(toOsPath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) != 0) release();
}

FileHold::~FileHold() { release(); }

FileHold::FileHold(FileHold&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }

FileHold& FileHold::operator=(FileHold&& other) noexcept {
    if (this != &other) {
        release();
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

void FileHold::release() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

bool readWholeFile(const std::string& path, std::string& out) {
    std::ifstream in(toOsPath(path), std::ios::binary);
    if (!in) return false;
    std::ostringstream buf;
    buf << in.rdbuf();
    out = buf.str();
    return !in.bad();
}

bool writeFileAtomically(const std::string& path, const std::string& bytes) {
    std::string target = toOsPath(path);
    std::string temp = target + ".tmp" + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    bool ok = done == bytes.size() && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(temp.c_str(), target.c_str()) == 0) return true;
    ::unlink(temp.c_str());
    return false;
}

}  // namespace quib
