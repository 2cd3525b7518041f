#pragma once
// A source tree and a backup root in one temp folder, made to look like two volumes.
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "backup/backup_copy.h"
#include "platform/volumes.h"
#include "support/temp_dir.h"
#include "support/test_ui.h"

namespace quib::test {

// 4 kB blocks, 4,096,000,000 bytes of which half are free.
inline VolumeInfo volume(uint64_t device, const std::string& fileSystem,
                         uint64_t freeBytes = 2048000000) {
    VolumeInfo v;
    v.known = true;
    v.blockSize = 4096;
    v.totalBytes = 4096000000;
    v.freeBytes = v.availableBytes = freeBytes;
    v.fileSystem = fileSystem;
    v.device = device;
    return v;
}

// Sets a file's (or link's) modification time, in seconds since 1970.
inline void setTime(const std::string& path, int64_t seconds) {
    const struct timespec times[2] = {{static_cast<time_t>(seconds), 0},
                                      {static_cast<time_t>(seconds), 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

inline int64_t timeOf(const std::string& path) {
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return st.st_mtim.tv_sec;
}

class BackupTest : public testing::Test {
protected:
    void SetUp() override {
        source = dir.file("data/Projects/X");
        root = dir.file("bk");
        std::filesystem::create_directories(source);
        std::filesystem::create_directories(root);
        useVolumes("ext4", "ext4");
        volumes.setComputerName("host");
    }
    void useVolumes(const std::string& sourceFs, const std::string& targetFs,
                    uint64_t targetFree = 2048000000) {
        VolumeInfo s = volume(1, sourceFs);
        s.mountPoint = dir.file("data");
        s.label = "DATA";
        s.serial = "1A2B-3C4D";
        volumes.set(dir.file("data"), s);
        volumes.set(root, volume(2, targetFs, targetFree));
    }
    // The backup of `rel` below the source.
    std::string backupOf(const std::string& rel) const { return root + source + "/" + rel; }
    std::string sourceOf(const std::string& rel) const { return source + "/" + rel; }
    void put(const std::string& path, const std::string& bytes, int64_t seconds) {
        writeFile(path, bytes);
        setTime(path, seconds);
    }

    TempDir dir;
    std::string source, root;
    SettableVolumes volumes;
    TestUi ui;
    DateTime now{2026, 12, 13, 9, 50, 0};
};

}  // namespace quib::test
