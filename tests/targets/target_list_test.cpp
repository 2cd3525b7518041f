// The target folder list in the settings file, shared by several windows.
#include "targets/target_list.h"

#include <gtest/gtest.h>

#include "settings/ini_file.h"
#include "support/temp_dir.h"

namespace quib {

namespace {

TEST(TargetList, two_windows_share_the_list_and_each_change_reads_it_first) {
    test::TempDir dir;
    const std::string path = dir.file("quIb.ini");
    test::writeFile(path, "[StartUp]\ndefTarget=/a\n[targets]\n/a=\n");
    IniFile iniA, iniB;
    iniA.load(path);
    iniB.load(path);
    TargetList a(iniA, path), b(iniB, path);
    a.ini_readTargets();
    b.ini_readTargets();
    int index = -1;
    EXPECT_EQ(a.addTargetFolder("/data/b/", index), TargetList::AddResult::Added);
    EXPECT_EQ(index, 1);
    // B adds its own without knowing A's: A's entry is kept.
    EXPECT_EQ(b.addTargetFolder("/data/c", index), TargetList::AddResult::Added);
    EXPECT_EQ(b.entries(), (std::vector<std::string>{"/a", "/data/b", "/data/c"}));
    EXPECT_EQ(b.addTargetFolder("/data/c", index), TargetList::AddResult::AlreadyListed);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(a.remove("/data/b"), 1);
    IniFile disk;
    disk.load(path);
    EXPECT_EQ(disk.sectionKeys("targets"), (std::vector<std::string>{"/a", "/data/c"}));
    // The other keys of the file stay as they were.
    EXPECT_EQ(disk.readString("StartUp", "defTarget", ""), "/a");
    // The window's own copy follows, so that its own saving writes the same list.
    EXPECT_EQ(iniA.sectionKeys("targets"), disk.sectionKeys("targets"));
}

TEST(TargetList, keeps_roots_and_drops_trailing_delimiters) {
    EXPECT_EQ(TargetList::normalised("/"), "/");
    EXPECT_EQ(TargetList::normalised("C:\\"), "C:\\");
    EXPECT_EQ(TargetList::normalised("/data/"), "/data");
    EXPECT_EQ(TargetList::normalised("C:\\x\\"), "C:\\x");
}

}  // namespace
}  // namespace quib
