/*
 * Captures a store file's identity and change state for later comparison: one read-only open
 * yields fstat's device, inode, size and nanosecond modification time, and a pread of the first 28
 * header bytes yields the change counter.
 */
#include "store/store_file_state.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace quib {

bool readStoreFileState(const std::string& osPath, StoreFileState& state) {
    const int fd = ::open(osPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    unsigned char header[28];
    const bool read = ::fstat(fd, &info) == 0 &&
                      ::pread(fd, header, sizeof header, 0) == static_cast<ssize_t>(sizeof header);
    ::close(fd);
    // The 16-byte compare includes the magic's terminating zero; on any failure `state` is left
    // untouched.
    if (!read || std::memcmp(header, "SQLite format 3", 16) != 0) return false;
    state.path = osPath;
    state.device = static_cast<uint64_t>(info.st_dev);
    state.inode = static_cast<uint64_t>(info.st_ino);
    state.size = static_cast<int64_t>(info.st_size);
    state.modifiedNs =
        static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    // The header keeps the counter big-endian at offset 24.
    state.changeCounter = (uint32_t{header[24]} << 24) | (uint32_t{header[25]} << 16) |
                          (uint32_t{header[26]} << 8) | uint32_t{header[27]};
    return true;
}

}  // namespace quib
