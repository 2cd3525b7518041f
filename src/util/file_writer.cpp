#include "util/file_writer.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

#include "util/cp1252.h"
#include "util/file_helpers.h"

namespace quib {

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

namespace {

constexpr size_t kBlockSize = 1 << 20;

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a link finally names (the path itself when it is no link): the bytes go there and
// the link stays. A link to a name not there yet names the file to make. -1 with errno for a
// loop of links.
bool finalTarget(std::string path, std::string& out) {
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            out = path;
            return true;
        }
        std::vector<char> buffer(PATH_MAX + 1);
        const ssize_t n = ::readlink(path.c_str(), buffer.data(), PATH_MAX);
        if (n <= 0) return false;
        std::string link(buffer.data(), static_cast<size_t>(n));
        path = link[0] == '/' ? link : folderOf(path) + "/" + link;
    }
    errno = ELOOP;
    return false;
}

// rename(2) that never replaces: the kernel's no-replace flag, or where the file system lacks
// it a hard link (which refuses a taken name) and the removal of the temporary name.
int renameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    if (::link(from.c_str(), to.c_str()) != 0) return -1;
    ::unlink(from.c_str());
    return 0;
}

}  // namespace

FileWriter::~FileWriter() {
    discard();
}

bool FileWriter::fail(int err) {
    m_error = std::strerror(err);
    return false;
}

bool FileWriter::openTemp(int mode) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        m_temp = m_target + ".quib-" + std::to_string(::getpid()) + "-" +
                 std::to_string(counter.fetch_add(1));
        // O_EXCL: never into a file someone else made or linked; the umask applies.
        m_fd = ::open(m_temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                      static_cast<mode_t>(mode & 07777));
        if (m_fd >= 0) return true;
        if (errno != EEXIST) break;
    }
    const int err = errno;
    m_temp.clear();
    return fail(err);
}

bool FileWriter::open(const std::string& path, Replace replace, int newFileMode) {
    discard();
    m_error.clear();
    m_writeErrno = 0;
    m_replace = replace;
    m_buffer.reserve(kBlockSize);
    if (path == "-") {
        m_fd = STDOUT_FILENO;
        m_stream = true;
        m_ownsFd = false;
        return true;
    }
    if (replace == Replace::No) {
        // A new file takes a free name only: whatever stands there, a link included (which
        // could lead out of the folder), stays.
        struct stat st {};
        m_target = toOsPath(path);
        if (::lstat(m_target.c_str(), &st) == 0) return fail(EEXIST);
        return openTemp(newFileMode);
    }
    if (!finalTarget(toOsPath(path), m_target)) return fail(errno);
    struct stat st {};
    const bool exists = ::stat(m_target.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) return fail(EISDIR);
    if (exists && !S_ISREG(st.st_mode)) {
        // A device or pipe takes the bytes as they come; there is nothing to replace.
        m_fd = ::open(m_target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (m_fd < 0) return fail(errno);
        m_stream = true;
        return true;
    }
    if (!openTemp(exists ? 0600 : newFileMode)) return false;
    if (exists) {
        // The replaced file's owner first: chown clears the set-id bits the mode then restores.
        const bool ownerKept = (st.st_uid == ::geteuid() && st.st_gid == ::getegid()) ||
                               ::fchown(m_fd, st.st_uid, st.st_gid) == 0;
        if (!ownerKept || ::fchmod(m_fd, st.st_mode & 07777) != 0) {
            const int err = errno;
            discard();
            m_error =
                std::string("cannot keep the owner and mode of the file: ") + std::strerror(err);
            return false;
        }
    }
    return true;
}

void FileWriter::write(std::string_view bytes) {
    if (m_fd < 0 || m_writeErrno) return;
    m_buffer.append(bytes);
    if (m_buffer.size() >= kBlockSize) flush();
}

bool FileWriter::flush() {
    if (!m_writeErrno && !writeAll(m_fd, m_buffer.data(), m_buffer.size()))
        m_writeErrno = errno ? errno : EIO;
    m_buffer.clear();
    return !m_writeErrno;
}

bool FileWriter::commit() {
    if (m_fd < 0) return fail(EBADF);
    bool ok = flush();
    if (m_stream) {
        const int err = m_writeErrno;
        if (m_ownsFd) ::close(m_fd);
        m_fd = -1;
        m_stream = false;
        return ok ? true : fail(err);
    }
    int err = m_writeErrno;
    if (ok && ::fsync(m_fd) != 0) ok = false, err = errno;
    if (::close(m_fd) != 0 && ok) ok = false, err = errno;
    m_fd = -1;
    if (ok) {
        const int rc = m_replace == Replace::Yes ? ::rename(m_temp.c_str(), m_target.c_str())
                                                 : renameNoReplace(m_temp, m_target);
        if (rc != 0) ok = false, err = errno;
    }
    if (ok) m_temp.clear();
    discard();
    return ok ? (m_error.clear(), true) : fail(err);
}

void FileWriter::discard() {
    if (m_fd >= 0 && m_ownsFd) ::close(m_fd);
    m_fd = -1;
    m_stream = false;
    m_ownsFd = true;
    if (!m_temp.empty()) ::unlink(m_temp.c_str());
    m_temp.clear();
    m_buffer.clear();
}

bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string* error) {
    FileWriter writer;
    bool ok = writer.open(path);
    if (ok) {
        writer.write(bytes);
        ok = writer.commit();
    }
    if (error) *error = writer.error();
    return ok;
}

bool writeNewFile(const std::string& path, const std::string& bytes, std::string* error) {
    FileWriter writer;
    bool ok = writer.open(path, FileWriter::Replace::No);
    if (ok) {
        writer.write(bytes);
        ok = writer.commit();
    }
    if (error) *error = writer.error();
    return ok;
}

bool copyFileAtomically(const std::string& source, const std::string& target,
                        FileWriter::Replace replace) {
    const int in = openRegularFile(source);
    if (in < 0) return false;
    struct stat st {};
    FileWriter writer;
    if (::fstat(in, &st) != 0 || !writer.open(target, replace, st.st_mode & 0777)) {
        ::close(in);
        return false;
    }
    std::vector<char> buffer(kBlockSize);
    bool read = true;
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) read = false;
        if (n <= 0) break;
        writer.write(std::string_view(buffer.data(), static_cast<size_t>(n)));
    }
    ::close(in);
    return read && writer.commit();
}

}  // namespace quib
