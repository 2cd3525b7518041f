#include "backup/backup_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "backup/folder_handle.h"
#include "util/file_writer.h"

namespace quib {

namespace {

int64_t time100ns(const struct timespec& t) {
    return static_cast<int64_t>(t.tv_sec) * 10000000 + t.tv_nsec / 100;
}

// A name for the bytes on their way; the caller creates it exclusively and asks again when
// it was taken.
std::string temporaryName() {
    static const int pid = static_cast<int>(::getpid());
    static unsigned counter = 0;
    char name[64];
    std::snprintf(name, sizeof name, ".quib-backup-%d-%u.part", pid, ++counter);
    return name;
}

// renameat(2), but never over something when `replace` is off.
bool renameInto(int fromDir, const std::string& from, int toDir, const std::string& to,
                bool replace) {
    if (replace) return ::renameat(fromDir, from.c_str(), toDir, to.c_str()) == 0;
    if (::renameat2(fromDir, from.c_str(), toDir, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    struct stat st {};
    if (::fstatat(toDir, to.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        errno = EEXIST;
        return false;
    }
    if (errno != ENOENT) return false;
    return ::renameat(fromDir, from.c_str(), toDir, to.c_str()) == 0;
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

CopyResult copyLink(int fromDir, const std::string& source, int toDir, const std::string& target,
                    bool replace) {
    std::string pointsTo(4096, '\0');
    const ssize_t n = ::readlinkat(fromDir, source.c_str(), pointsTo.data(), pointsTo.size());
    struct stat st {};
    if (n < 0 || static_cast<size_t>(n) >= pointsTo.size() ||
        ::fstatat(fromDir, source.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return CopyResult::SourceUnreadable;
    pointsTo.resize(static_cast<size_t>(n));
    std::string temp;
    bool made = false;
    for (int tries = 0; !made && tries < 100; ++tries) {
        temp = temporaryName();
        if (::symlinkat(pointsTo.c_str(), toDir, temp.c_str()) == 0)
            made = true;
        else if (errno != EEXIST)
            break;
    }
    if (!made) return CopyResult::TargetFailed;
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (::utimensat(toDir, temp.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0 ||
        !renameInto(toDir, temp, toDir, target, replace)) {
        ::unlinkat(toDir, temp.c_str(), 0);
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

TreeScan scanTree(int base, const struct stat* skip) {
    TreeScan scan;
    if (base < 0) return scan;
    scan.folders.push_back("");
    // The folder list is the queue: each folder is listed once, in the order it was found.
    for (size_t next = 0; next < scan.folders.size(); ++next) {
        const std::string rel = scan.folders[next];
        OpenedFolder opened = openBelow(base, rel, false);
        if (opened.status == OpenedFolder::NotAFolder) {
            scan.link = opened.stopAt;
            return scan;
        }
        DIR* dir =
            opened.status == OpenedFolder::Opened ? ::fdopendir(opened.handle.fd()) : nullptr;
        if (!dir) {
            scan.unreadable = rel;
            return scan;
        }
        opened.handle.release();  // the stream owns it now
        const int fd = ::dirfd(dir);
        // Sorted by name, so that the folders, the batches and the report keep one order.
        std::vector<std::pair<std::string, struct stat>> entries;
        errno = 0;
        while (dirent* e = ::readdir(dir)) {
            const std::string name = e->d_name;
            if (name == "." || name == "..") continue;
            struct stat st {};
            if (::fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
                scan.unreadable = joinPath(rel, name);
                ::closedir(dir);
                return scan;
            }
            entries.emplace_back(name, st);
            errno = 0;
        }
        const bool failed = errno != 0;
        ::closedir(dir);
        if (failed) {
            scan.unreadable = rel;
            return scan;
        }
        std::sort(entries.begin(), entries.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [name, st] : entries) {
            const std::string relPath = rel.empty() ? name : rel + "/" + name;
            if (S_ISDIR(st.st_mode)) {
                const bool skipped = skip && st.st_dev == skip->st_dev && st.st_ino == skip->st_ino;
                if (!skipped) scan.folders.push_back(relPath);
            } else if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) {
                scan.files.push_back({rel, name, time100ns(st.st_mtim), st.st_size, 0});
            } else {
                scan.specials.push_back(relPath);
            }
        }
    }
    return scan;
}

CopyResult copyEntry(int fromDir, const std::string& name, int toDir, const std::string& toName,
                     bool replace) {
    struct stat st {};
    if (::fstatat(fromDir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return CopyResult::SourceUnreadable;
    if (S_ISLNK(st.st_mode)) return copyLink(fromDir, name, toDir, toName, replace);
    // O_NOFOLLOW and O_NONBLOCK: a file swapped for a link or a pipe since the scan is
    // neither followed nor waited on.
    const int in = ::openat(fromDir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) return CopyResult::SourceUnreadable;
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return CopyResult::SourceUnreadable;
    }
    std::string temp;
    int out = -1;
    for (int tries = 0; out < 0 && tries < 100; ++tries) {
        temp = temporaryName();
        out = ::openat(toDir, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                       0600);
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
    // rename replaces a link at the target as a link: nothing is written through it.
    if (result == CopyResult::Ok && !renameInto(toDir, temp, toDir, toName, replace))
        result = CopyResult::TargetFailed;
    if (result != CopyResult::Ok) ::unlinkat(toDir, temp.c_str(), 0);
    return result;
}

bool moveAside(int fromDir, const std::string& name, int toDir, std::string& movedTo) {
    const size_t dot = name.find_last_of('.');
    const bool hasExt = dot != std::string::npos && dot > 0;
    const std::string stem = hasExt ? name.substr(0, dot) : name;
    const std::string ext = hasExt ? name.substr(dot) : std::string();
    for (int n = 1; n < 10000; ++n) {
        const std::string candidate = n == 1 ? name : stem + " (" + std::to_string(n) + ")" + ext;
        if (renameInto(fromDir, name, toDir, candidate, false)) {
            movedTo = candidate;
            return true;
        }
        if (errno != EEXIST && errno != ENOTEMPTY) return false;
    }
    return false;
}

}  // namespace quib
