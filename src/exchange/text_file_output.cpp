/*
 * Buffers writes in memory, hands each full megabyte to writeAll, and on commit flushes, syncs,
 * closes and renames the temporary file onto the target; discard closes and unlinks it instead.
 * open must come first; after commit or discard the object can be opened again.
 */
#include "exchange/text_file_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "util/cp1252.h"

namespace quib {

namespace {

constexpr size_t kBlockSize = 1 << 20;

// ::write may take fewer bytes than asked or be interrupted, so it loops until all are written.
bool writeAll(int fd, const char* bytes, size_t size) {
    while (size > 0) {
        const ssize_t done = ::write(fd, bytes, size);
        if (done < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += done;
        size -= static_cast<size_t>(done);
    }
    return true;
}

}  // namespace

TextFileOutput::~TextFileOutput() {
    discard();
}

bool TextFileOutput::open(const std::string& path) {
    discard();
    m_target = toOsPath(path);
    // O_EXCL on a name of our own: never into a file someone else made, and the mode follows
    // the user's umask like any saved file.
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        // Names are target.part-<pid>-<attempt>; only EEXIST moves on to the next attempt, and any
        // other error ends the loop.
        m_tempPath =
            m_target + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        m_fd = ::open(m_tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd < 0 && errno != EEXIST) break;
    }
    if (m_fd < 0) {
        m_tempPath.clear();
        return false;
    }
    m_buffer.reserve(kBlockSize);
    m_failed = false;
    return true;
}

void TextFileOutput::write(std::string_view bytes) {
    if (m_fd < 0 || m_failed) return;
    m_buffer.append(bytes);
    if (m_buffer.size() >= kBlockSize) flush();
}

bool TextFileOutput::flush() {
    if (!m_failed && !writeAll(m_fd, m_buffer.data(), m_buffer.size())) m_failed = true;
    m_buffer.clear();
    return !m_failed;
}

bool TextFileOutput::commit() {
    if (m_fd < 0) return false;
    bool ok = flush() && ::fsync(m_fd) == 0;
    // The file is closed even when flush or fsync failed, and renamed only when all three worked.
    ok = ::close(m_fd) == 0 && ok;
    m_fd = -1;
    if (ok) ok = ::rename(m_tempPath.c_str(), m_target.c_str()) == 0;
    // Cleared so the discard that follows unlinks nothing.
    if (ok) m_tempPath.clear();
    discard();
    return ok;
}

void TextFileOutput::discard() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    if (!m_tempPath.empty()) ::unlink(m_tempPath.c_str());
    m_tempPath.clear();
    m_buffer.clear();
}

}  // namespace quib
