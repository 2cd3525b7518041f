#include "backup/backup_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

namespace quib {

namespace {

int64_t time100ns(const struct timespec& t) {
    return static_cast<int64_t>(t.tv_sec) * 10000000 + t.tv_nsec / 100;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A name in `folder` for the bytes on their way; the caller creates it exclusively and asks
// again when it was taken.
std::string temporaryName(const std::string& folder) {
    static const int pid = static_cast<int>(::getpid());
    static unsigned counter = 0;
    char name[64];
    std::snprintf(name, sizeof name, ".quib-backup-%d-%u.part", pid, ++counter);
    return joinPath(folder, name);
}

// rename(2), but never over something when `replace` is off.
bool renameInto(const std::string& from, const std::string& to, bool replace) {
    if (replace) return ::rename(from.c_str(), to.c_str()) == 0;
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    if (errno != ENOENT) return false;
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// The bytes of `in` into `out`: in the kernel where it can, else through a buffer. A read
// error is the source's fault, a write error the target's.
CopyResult copyBytes(int in, int out, int64_t size) {
    int64_t left = size;
    bool kernel = true;
    while (kernel && left > 0) {
        const ssize_t n = ::copy_file_range(
            in, nullptr, out, nullptr, static_cast<size_t>(std::min<int64_t>(left, 1 << 30)), 0);
        if (n > 0) {
            left -= n;
        } else if (n == 0) {
            break;  // the file got shorter: the rest is read below, to its real end
        } else if (errno == EINTR) {
            continue;
        } else if (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP) {
            kernel = false;
        } else {
            return errno == EIO ? CopyResult::SourceUnreadable : CopyResult::TargetFailed;
        }
    }
    // Whatever the kernel did not copy, and anything the file grew by meanwhile.
    // One buffer for all files: a run copies tens of thousands of them.
    static thread_local std::vector<char> buffer(128 << 10);
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return CopyResult::SourceUnreadable;
        if (n == 0) return CopyResult::Ok;
        if (!writeAll(out, buffer.data(), static_cast<size_t>(n))) return CopyResult::TargetFailed;
    }
}

CopyResult copyLink(const std::string& source, const std::string& target, bool replace) {
    std::string pointsTo(4096, '\0');
    const ssize_t n = ::readlink(source.c_str(), pointsTo.data(), pointsTo.size());
    struct stat st {};
    if (n < 0 || static_cast<size_t>(n) >= pointsTo.size() || ::lstat(source.c_str(), &st) != 0)
        return CopyResult::SourceUnreadable;
    pointsTo.resize(static_cast<size_t>(n));
    std::string temp;
    bool made = false;
    for (int tries = 0; !made && tries < 100; ++tries) {
        temp = temporaryName(folderOf(target));
        if (::symlink(pointsTo.c_str(), temp.c_str()) == 0)
            made = true;
        else if (errno != EEXIST)
            break;
    }
    if (!made) return CopyResult::TargetFailed;
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (::utimensat(AT_FDCWD, temp.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0 ||
        !renameInto(temp, target, replace)) {
        ::unlink(temp.c_str());
        return CopyResult::TargetFailed;
    }
    return CopyResult::Ok;
}

}  // namespace

std::string joinPath(const std::string& folder, const std::string& rel) {
    if (rel.empty()) return folder;
    if (folder.empty()) return rel;
    if (folder.back() == '/') return folder + rel;
    return folder + "/" + rel;
}

TreeScan scanTree(const std::string& osBase, const std::string& skipOsFolder) {
    TreeScan scan;
    struct stat base {};
    if (::stat(osBase.c_str(), &base) != 0 || !S_ISDIR(base.st_mode)) return scan;
    scan.folders.push_back("");
    // The folder list is the queue: each folder is listed once, in the order it was found.
    for (size_t next = 0; next < scan.folders.size(); ++next) {
        const std::string rel = scan.folders[next];
        const std::string path = joinPath(osBase, rel);
        DIR* dir = ::opendir(path.c_str());
        if (!dir) {
            scan.unreadable = path;
            return scan;
        }
        const int fd = ::dirfd(dir);
        // Sorted by name, so that the folders, the batches and the report keep one order.
        std::vector<std::pair<std::string, struct stat>> entries;
        errno = 0;
        while (dirent* e = ::readdir(dir)) {
            const std::string name = e->d_name;
            if (name == "." || name == "..") continue;
            struct stat st {};
            if (::fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
                scan.unreadable = joinPath(path, name);
                ::closedir(dir);
                return scan;
            }
            entries.emplace_back(name, st);
            errno = 0;
        }
        const bool failed = errno != 0;
        ::closedir(dir);
        if (failed) {
            scan.unreadable = path;
            return scan;
        }
        std::sort(entries.begin(), entries.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [name, st] : entries) {
            const std::string relPath = rel.empty() ? name : rel + "/" + name;
            if (S_ISDIR(st.st_mode)) {
                if (joinPath(osBase, relPath) != skipOsFolder) scan.folders.push_back(relPath);
            } else if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) {
                scan.files.push_back({rel, name, time100ns(st.st_mtim), st.st_size, 0});
            } else {
                scan.specials.push_back(relPath);
            }
        }
    }
    return scan;
}

CopyResult copyEntry(const std::string& osSource, const std::string& osTarget, bool replace) {
    struct stat st {};
    if (::lstat(osSource.c_str(), &st) != 0) return CopyResult::SourceUnreadable;
    if (S_ISLNK(st.st_mode)) return copyLink(osSource, osTarget, replace);
    // O_NOFOLLOW and O_NONBLOCK: a file swapped for a link or a pipe since the scan is
    // neither followed nor waited on.
    const int in = ::open(osSource.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) return CopyResult::SourceUnreadable;
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return CopyResult::SourceUnreadable;
    }
    std::string temp;
    int out = -1;
    for (int tries = 0; out < 0 && tries < 100; ++tries) {
        temp = temporaryName(folderOf(osTarget));
        out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (out < 0 && errno != EEXIST) break;
    }
    if (out < 0) {
        ::close(in);
        return CopyResult::TargetFailed;
    }
    CopyResult result = copyBytes(in, out, st.st_size);
    // The copy keeps the source's time, or every later run would find it changed.
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (result == CopyResult::Ok &&
        (::fchmod(out, st.st_mode & 07777) != 0 || ::futimens(out, times) != 0))
        result = CopyResult::TargetFailed;
    if (::close(out) != 0 && result == CopyResult::Ok) result = CopyResult::TargetFailed;
    ::close(in);
    if (result == CopyResult::Ok && !renameInto(temp, osTarget, replace))
        result = CopyResult::TargetFailed;
    if (result != CopyResult::Ok) ::unlink(temp.c_str());
    return result;
}

bool makeFolders(const std::string& osFolder) {
    std::error_code ec;
    std::filesystem::create_directories(osFolder, ec);
    return std::filesystem::is_directory(osFolder, ec);
}

bool moveAside(const std::string& osSource, const std::string& osFolder, std::string& movedTo) {
    if (!makeFolders(osFolder)) return false;
    const size_t slash = osSource.find_last_of('/');
    const std::string name = slash == std::string::npos ? osSource : osSource.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    const bool hasExt = dot != std::string::npos && dot > 0;
    const std::string stem = hasExt ? name.substr(0, dot) : name;
    const std::string ext = hasExt ? name.substr(dot) : std::string();
    for (int n = 1; n < 10000; ++n) {
        const std::string candidate =
            joinPath(osFolder, n == 1 ? name : stem + " (" + std::to_string(n) + ")" + ext);
        if (renameInto(osSource, candidate, false)) {
            movedTo = candidate;
            return true;
        }
        if (errno != EEXIST && errno != ENOTEMPTY) return false;
    }
    return false;
}

}  // namespace quib
