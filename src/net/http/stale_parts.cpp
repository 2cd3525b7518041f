#include "net/http/stale_parts.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <ctime>

namespace quib {

namespace {

constexpr const char* kPartMark = ".part-";
constexpr size_t kRandomChars = 6;  // mkostemp's "XXXXXX"

struct Dir {
    DIR* d = nullptr;
    explicit Dir(const std::string& path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0 && !(d = ::fdopendir(fd))) ::close(fd);
    }
    ~Dir() {
        if (d) ::closedir(d);
    }
    Dir(const Dir&) = delete;
    Dir& operator=(const Dir&) = delete;
};

struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

bool oldEnough(const struct stat& st, std::chrono::seconds age) {
    return std::time(nullptr) - st.st_mtime >= age.count();
}

// Removes `name` when it is a leftover: checked again under its lock, on the same file.
bool removeIfStale(int dir, const char* name, std::chrono::seconds age) {
    struct stat before {};
    if (::fstatat(dir, name, &before, AT_SYMLINK_NOFOLLOW) != 0) return false;
    if (!S_ISREG(before.st_mode) || before.st_uid != ::geteuid() || !oldEnough(before, age))
        return false;
    Fd file{::openat(dir, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0 || ::flock(file.fd, LOCK_EX | LOCK_NB) != 0) return false;
    struct stat locked {};
    if (::fstat(file.fd, &locked) != 0 || locked.st_dev != before.st_dev ||
        locked.st_ino != before.st_ino || !oldEnough(locked, age))
        return false;
    return ::unlinkat(dir, name, 0) == 0;
}

}  // namespace

bool isPartFileName(const std::string& name) {
    if (name.size() < 2 + 6 + kRandomChars || name[0] != '.') return false;
    const size_t mark = name.size() - kRandomChars - 6;
    if (name.compare(mark, 6, kPartMark) != 0 || mark < 1) return false;
    for (size_t i = mark + 6; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

int removeStaleParts(const std::string& folder, std::chrono::seconds age) {
    Dir dir(folder);
    if (!dir.d) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir.d))
        if (isPartFileName(entry->d_name) && removeIfStale(::dirfd(dir.d), entry->d_name, age))
            ++removed;
    return removed;
}

}  // namespace quib
