#include "platform/posix_files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "util/cp1252.h"
#include "util/file_writer.h"
#include "util/url_codec.h"

namespace quib {

namespace fs = std::filesystem;

namespace {

bool lstatOf(const std::string& osPath, struct stat& st) {
    return ::lstat(osPath.c_str(), &st) == 0;
}

bool taken(const std::string& osPath) {
    struct stat st {};
    return lstatOf(osPath, st) || errno != ENOENT;
}

// rename(2) that never replaces: the kernel's no-replace flag where the file system has it,
// else a check right before the rename.
int renameNoReplace(const std::string& from, const std::string& to, const FileFaults* faults) {
    if (faults && faults->renameErrno) {
        errno = faults->renameErrno;
        return -1;
    }
    errno = EINVAL;
    int rc = faults && faults->noReplaceFlag
                 ? -1
                 : ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    if (rc == 0 || (errno != EINVAL && errno != ENOSYS)) return rc;
    // A file system without the flag: a hard link fails on a taken name as the flag would.
    struct stat st {};
    if (::lstat(from.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) &&
        ::link(from.c_str(), to.c_str()) == 0)
        return ::unlink(from.c_str());
    if (errno == EEXIST) return -1;
    // A folder, or a file system without hard links: the check is the best left.
    if (taken(to)) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(from.c_str(), to.c_str());
}

// Copies a regular file to another file system: into a temporary file beside the target, with
// its size checked against the source's before it takes the target's name (by link(2), which
// refuses a taken name). Nothing of a failed copy stays.
bool copyAcross(const std::string& from, const std::string& to, const struct stat& st,
                const FileFaults* faults) {
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (in < 0) return false;
    std::string pattern = to + ".quib-move-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int out = ::mkostemp(name.data(), O_CLOEXEC);
    if (out < 0) {
        ::close(in);
        return false;
    }
    const std::string temp(name.data());
    const off_t limit = faults && faults->copyStopsHalfway ? st.st_size / 2 : st.st_size;
    std::vector<char> buffer(1 << 20);
    off_t copied = 0;
    bool ok = true;
    while (copied < limit) {
        const size_t want = static_cast<size_t>(std::min<off_t>(limit - copied, buffer.size()));
        ssize_t n = ::read(in, buffer.data(), want);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        if (!writeAll(out, buffer.data(), static_cast<size_t>(n))) {
            ok = false;
            break;
        }
        copied += n;
    }
    ::close(in);
    struct stat written {};
    ok = ok && ::fsync(out) == 0 && ::fstat(out, &written) == 0 && written.st_size == st.st_size;
    if (ok) {
        ::fchmod(out, st.st_mode & 07777);
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        ::futimens(out, times);
    }
    ok = ::close(out) == 0 && ok;
    ok = ok && ::link(temp.c_str(), to.c_str()) == 0;
    ::unlink(temp.c_str());
    return ok;
}

}  // namespace

PathKind pathKind(const std::string& path) {
    struct stat st {};
    if (!lstatOf(toOsPath(path), st)) return PathKind::Missing;
    if (S_ISDIR(st.st_mode)) return PathKind::Folder;
    if (S_ISREG(st.st_mode)) return PathKind::File;
    if (S_ISLNK(st.st_mode)) return PathKind::Link;
    return PathKind::Other;
}

bool movePath(const std::string& source, const std::string& target, const FileFaults* faults) {
    const std::string from = toOsPath(source);
    const std::string to = toOsPath(target);
    struct stat st {};
    if (!lstatOf(from, st) || taken(to)) return false;
    if (renameNoReplace(from, to, faults) == 0) return true;
    if (errno != EXDEV) return false;
    if (S_ISLNK(st.st_mode)) {
        std::vector<char> pointsTo(static_cast<size_t>(st.st_size) + 1 + 4096);
        ssize_t n = ::readlink(from.c_str(), pointsTo.data(), pointsTo.size() - 1);
        if (n < 0) return false;
        pointsTo[static_cast<size_t>(n)] = '\0';
        if (::symlink(pointsTo.data(), to.c_str()) != 0) return false;
    } else if (!S_ISREG(st.st_mode) || !copyAcross(from, to, st, faults)) {
        return false;
    }
    if (::unlink(from.c_str()) == 0) return true;
    ::unlink(to.c_str());  // the source could not go: one file, not two
    return false;
}

bool makeSymbolicLink(const std::string& target, const std::string& linkPath) {
    return ::symlink(toOsPath(target).c_str(), toOsPath(linkPath).c_str()) == 0;
}

bool moveToFreedesktopTrash(const std::string& path, const std::string& dataHome,
                            const std::string& deletionDate, const FileFaults* faults) {
    if (dataHome.empty() || pathKind(path) == PathKind::Missing) return false;
    const std::string trash = toOsPath(dataHome) + "/Trash";
    std::error_code ec;
    fs::create_directories(trash + "/files", ec);
    fs::create_directories(trash + "/info", ec);
    std::string osPath = toOsPath(path);
    if (!osPath.empty() && osPath[0] != '/') osPath = fs::absolute(osPath, ec).string();
    while (osPath.size() > 1 && osPath.back() == '/') osPath.pop_back();
    const std::string base = fs::path(osPath).filename().string();
    // The info file is made first and exclusively: it reserves the name.
    for (int n = 1; n < 10000; ++n) {
        const std::string name = n == 1 ? base : base + "." + std::to_string(n);
        const std::string info = trash + "/info/" + name + ".trashinfo";
        int fd = ::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        const std::string text = "[Trash Info]\nPath=" + percentEscapeBytes(osPath, true) +
                                 "\nDeletionDate=" + deletionDate + "\n";
        const bool written = writeAll(fd, text.data(), text.size());
        ::close(fd);
        if (written && movePath(path, fromOsPath(trash + "/files/" + name), faults)) return true;
        ::unlink(info.c_str());
        return false;
    }
    return false;
}

std::string trashDate(const DateTime& m) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", m.year, m.month, m.day,
                  m.hour, m.minute, m.second);
    return text;
}

bool removeFolderTree(const std::string& path) {
    const fs::path root(toOsPath(path));
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(root, ec))) return false;
    // Listed first, removed deepest first: the walk never follows a link out of the folder.
    std::vector<fs::path> entries;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(it->path());
    if (ec) return false;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) fs::remove(*it, ec);
    fs::remove(root, ec);
    return !ec && !fs::exists(fs::symlink_status(root, ec));
}

}  // namespace quib
