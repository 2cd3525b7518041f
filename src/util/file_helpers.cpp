/*
 * Wraps the POSIX file calls the core uses: each core-form path goes through toOsPath before a
 * call, and results come back through fromOsPath. openRegularFile is the single way in for
 * reading, and openRegularStream, readWholeFile, isFileInUse and FileHold all open through it, so
 * none of them opens anything but a regular file. isFileInUse and FileHold share one convention,
 * an exclusive non-blocking flock: FileHold keeps it until release or destruction, while
 * isFileInUse only tries it and lets it go.
 */
#include "util/file_helpers.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "util/cp1252.h"

namespace quib {

std::string programFolder() {
    // The static local runs the lambda on the first call only; later calls return the cached copy.
    static const std::string folder = [] {
        char buf[PATH_MAX + 1] = {};
        ssize_t n = ::readlink("/proc/self/exe", buf, PATH_MAX);
        if (n <= 0) return std::string("./");
        std::string exe(buf, static_cast<size_t>(n));
        // Cutting after the last '/' keeps the trailing slash, as "/opt/quib/quib" gives
        // "/opt/quib/".
        return fromOsPath(exe.substr(0, exe.rfind('/') + 1));
    }();
    return folder;
}

std::string startParameter(int argc, const char* const* argv) {
    // An empty first argument counts as no argument.
    if (argc < 2 || !argv[1] || !*argv[1]) return {};
    std::string given = argv[1];
    // realpath succeeds only for a name that exists, and it returns memory from malloc, which is
    // freed here.
    if (char* resolved = ::realpath(argv[1], nullptr)) {
        given = resolved;
        std::free(resolved);
    } else if (given.front() != '/') {
        // A name that does not exist is still given back whole, so that the start can say so.
        char cwd[PATH_MAX + 1] = {};
        // When getcwd fails, the relative name is given back as it came.
        if (::getcwd(cwd, PATH_MAX)) given = std::string(cwd) + "/" + given;
    }
    return fromOsPath(given);
}

bool fileExists(const std::string& path) {
    struct stat st{};
    // stat follows links, so a link to a regular file counts as a file.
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

int openRegularFile(const std::string& path) {
    const std::string os = toOsPath(path);
    // stat first: opening a device can itself act (a tape rewinds).
    struct stat st {};
    if (::stat(os.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    // O_NONBLOCK keeps the open from waiting, and O_NOCTTY keeps a terminal from becoming the
    // controlling one.
    const int fd = ::open(os.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    // The name may have been swapped for a FIFO between the two looks.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

FILE* openRegularStream(const std::string& path) {
    const int fd = openRegularFile(path);
    if (fd < 0) return nullptr;
    // On success the stream owns the descriptor and fclose closes it; on failure it is closed
    // here.
    FILE* stream = ::fdopen(fd, "rb");
    if (!stream) ::close(fd);
    return stream;
}

bool isFileInUse(const std::string& path) {
    int fd = openRegularFile(path);
    if (fd < 0) return false;
    // The probe uses a fresh descriptor of its own, so any failing flock counts as in use, and the
    // lock it gets is dropped by the close.
    bool inUse = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return inUse;
}

FileHold::FileHold(const std::string& path) {
    m_fd = openRegularFile(path);
    // When the lock is refused, the descriptor is closed at once, so held() is false.
    if (m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) != 0) release();
}

FileHold::~FileHold() { release(); }

// The moved-from hold is left at -1, so exactly one object closes the descriptor.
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

int64_t fileSizeOf(const std::string& path) {
    struct stat st {};
    // stat follows links and accepts any kind of file, not only regular ones.
    if (::stat(toOsPath(path).c_str(), &st) != 0) return -1;
    return static_cast<int64_t>(st.st_size);
}

bool readWholeFile(const std::string& path, std::string& out) {
    const int fd = openRegularFile(path);
    if (fd < 0) return false;
    // On an open failure `out` keeps what it had; a later read error leaves the bytes read so far.
    out.clear();
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A read interrupted by a signal is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

std::string withoutAnchor(const std::string& path) {
    // An anchor is cut only after a dot in the last name: "docs/page.htm#part" gives
    // "docs/page.htm", while "v1.2#x/readme" and "notes#1" come back unchanged.
    const size_t delimiter = path.find_last_of("/\\");
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || (delimiter != std::string::npos && dot < delimiter))
        return path;
    const size_t hash = path.find('#', dot);
    return hash == std::string::npos ? path : path.substr(0, hash);
}

}  // namespace quib
