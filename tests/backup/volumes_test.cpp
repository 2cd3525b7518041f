// The volume figures: the system's own for real folders, a test's for the folders it set.
#include "platform/volumes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/temp_dir.h"

namespace quib::test {

namespace {

TEST(VolumeFigures, the_system_measures_the_temp_folder_on_its_own_device) {
    TempDir dir;
    PosixVolumes volumes;
    const VolumeInfo v = volumes.volumeOf(dir.path());
    ASSERT_TRUE(v.known);
    struct stat st {};
    ASSERT_EQ(::stat(dir.path().c_str(), &st), 0);
    EXPECT_EQ(v.device, static_cast<uint64_t>(st.st_dev));
    EXPECT_GT(v.blockSize, 0u);
    EXPECT_GE(v.totalBytes, v.freeBytes);
    EXPECT_GE(v.freeBytes, v.availableBytes);
    EXPECT_FALSE(v.fileSystem.empty());
    // The mount point lies above the folder, on the same device.
    EXPECT_EQ(dir.path().rfind(v.mountPoint == "/" ? "/" : v.mountPoint + "/", 0), 0u);
    EXPECT_FALSE(v.label.empty());
    EXPECT_FALSE(volumes.volumeOf(dir.file("missing")).known);
    EXPECT_LE(volumes.computerName().size(), 16u);
}

TEST(VolumeFigures, a_set_folder_wins_over_the_system_and_the_longest_one_over_its_parent) {
    TempDir dir;
    SettableVolumes volumes;
    VolumeInfo stick;
    stick.known = true;
    stick.fileSystem = "vfat";
    stick.device = 7;
    VolumeInfo inner = stick;
    inner.fileSystem = "ext4";
    inner.device = 8;
    volumes.set(dir.file("stick"), stick);
    volumes.set(dir.file("stick/inner"), inner);
    struct Case {
        std::string path;
        uint64_t device;
    };
    struct stat st {};
    ASSERT_EQ(::stat(dir.path().c_str(), &st), 0);
    const Case cases[] = {
        {dir.file("stick"), 7},
        {dir.file("stick/a/b"), 7},
        {dir.file("stick/inner/c"), 8},
        {dir.file("sticky"), 0},  // a name that only starts alike is not inside
        {dir.path(), static_cast<uint64_t>(st.st_dev)},
    };
    for (const Case& c : cases) {
        const VolumeInfo v = volumes.volumeOf(c.path);
        EXPECT_EQ(v.device, c.device) << c.path;
    }
    EXPECT_TRUE(volumes.volumeOf(dir.file("stick/x")).isFat());
    EXPECT_EQ(volumes.volumeOf(dir.file("stick/x")).mountPoint, dir.file("stick"));
}

}  // namespace

}  // namespace quib::test
