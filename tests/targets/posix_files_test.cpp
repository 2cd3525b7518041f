// The shell's file operations on a real temp folder.
#include "platform/posix_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "support/temp_dir.h"
#include "util/file_helpers.h"

namespace quib {

namespace fs = std::filesystem;

namespace {

TEST(MovePath, never_replaces_and_crosses_disks_by_copying_with_the_times_kept) {
    test::TempDir dir;
    test::writeFile(dir.file("a.txt"), "alpha");
    test::writeFile(dir.file("b.txt"), "beta");
    // The target name is taken, so the move fails and b keeps its bytes rather than being
    // replaced.
    EXPECT_FALSE(movePath(dir.file("a.txt"), dir.file("b.txt")));
    EXPECT_EQ(test::readFile(dir.file("b.txt")), "beta");

    struct stat before {};
    ::stat(dir.file("a.txt").c_str(), &before);
    // The first field is the errno the rename is made to fail with. EXDEV makes movePath fall back
    // to a copy, and false lets that copy finish.
    FileFaults otherDisk{EXDEV, false};
    ::mkdir(dir.file("sub").c_str(), 0755);
    EXPECT_TRUE(movePath(dir.file("a.txt"), dir.file("sub/a.txt"), &otherDisk));
    EXPECT_EQ(test::readFile(dir.file("sub/a.txt")), "alpha");
    EXPECT_FALSE(fs::exists(dir.file("a.txt")));
    struct stat after {};
    ::stat(dir.file("sub/a.txt").c_str(), &after);
    // The copy carries the source's modification time over, at least to the second.
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    // Exactly one entry is in sub, so the copy left no temporary file beside a.txt.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.file("sub")), {}), 1);
}

TEST(MovePath, without_the_no_replace_flag_a_taken_name_is_still_never_replaced) {
    test::TempDir dir;
    test::writeFile(dir.file("a.txt"), "alpha");
    test::writeFile(dir.file("b.txt"), "beta");
    FileFaults oldFileSystem;
    oldFileSystem.noReplaceFlag = true;
    // With noReplaceFlag set, a taken name must still be refused. Free names still move, for files
    // and folders alike.
    EXPECT_FALSE(movePath(dir.file("a.txt"), dir.file("b.txt"), &oldFileSystem));
    EXPECT_EQ(test::readFile(dir.file("a.txt")), "alpha");
    EXPECT_EQ(test::readFile(dir.file("b.txt")), "beta");
    EXPECT_TRUE(movePath(dir.file("a.txt"), dir.file("c.txt"), &oldFileSystem));
    EXPECT_EQ(test::readFile(dir.file("c.txt")), "alpha");
    EXPECT_FALSE(fs::exists(dir.file("a.txt")));
    ::mkdir(dir.file("folder").c_str(), 0755);
    EXPECT_TRUE(movePath(dir.file("folder"), dir.file("moved"), &oldFileSystem));
    EXPECT_TRUE(fs::is_directory(dir.file("moved")));
}

TEST(MovePath, a_link_moves_as_the_link_also_across_disks) {
    test::TempDir dir;
    test::writeFile(dir.file("target.txt"), "t");
    fs::create_symlink(dir.file("target.txt"), dir.file("link"));
    FileFaults otherDisk{EXDEV, false};
    // The loop runs once with the plain rename (null faults) and once with a forced EXDEV copy.
    // Each pass moves the link back the other way.
    for (const FileFaults* faults :
         {static_cast<const FileFaults*>(nullptr), static_cast<const FileFaults*>(&otherDisk)}) {
        // symlink_status looks at the link itself, so this finds where the link is now even though
        // its target exists in both passes.
        const std::string from =
            fs::exists(fs::symlink_status(dir.file("link"))) ? "link" : "moved";
        const std::string to = from == "link" ? "moved" : "link";
        EXPECT_TRUE(movePath(dir.file(from), dir.file(to), faults));
        EXPECT_TRUE(fs::is_symlink(dir.file(to)));
        // The moved entry is still a link with the same target path, not a copy of the file it
        // points to.
        EXPECT_EQ(fs::read_symlink(dir.file(to)), dir.file("target.txt"));
        EXPECT_EQ(test::readFile(dir.file("target.txt")), "t");
    }
}

TEST(MovePath, a_copy_that_breaks_off_leaves_the_source_and_no_part) {
    test::TempDir dir;
    test::writeFile(dir.file("a.bin"), std::string(5000, 'x'));
    ::mkdir(dir.file("sub").c_str(), 0755);
    // EXDEV forces the copy, and true makes that copy break off partway.
    FileFaults full{EXDEV, true};
    EXPECT_FALSE(movePath(dir.file("a.bin"), dir.file("sub/a.bin"), &full));
    // After the failed copy the source is whole and sub holds no partial file.
    EXPECT_EQ(test::readFile(dir.file("a.bin")), std::string(5000, 'x'));
    EXPECT_TRUE(fs::is_empty(dir.file("sub")));
    FileFaults denied{EACCES, false};  // not a disk change: no copy is tried
    EXPECT_FALSE(movePath(dir.file("a.bin"), dir.file("sub/a.bin"), &denied));
    EXPECT_TRUE(fs::is_empty(dir.file("sub")));
}

TEST(FreedesktopTrash, keeps_both_entries_of_one_name_with_their_origin) {
    test::TempDir dir;
    const std::string data = dir.file("data");
    for (const char* bytes : {"one", "two"}) {
        test::writeFile(dir.file("my file.txt"), bytes);
        // The same name is trashed twice, so the second entry gets ".2" on both its file and its
        // info name.
        EXPECT_TRUE(moveToFreedesktopTrash(dir.file("my file.txt"), data, "2026-12-11T09:30:00"));
    }
    EXPECT_EQ(test::readFile(data + "/Trash/files/my file.txt"), "one");
    EXPECT_EQ(test::readFile(data + "/Trash/files/my file.txt.2"), "two");
    EXPECT_EQ(
        test::readFile(data + "/Trash/info/my file.txt.2.trashinfo"),
        "[Trash Info]\nPath=" + dir.path() + "/my%20file.txt\nDeletionDate=2026-12-11T09:30:00\n");
    // A missing source fails and writes no info file, so only the two earlier entries remain.
    EXPECT_FALSE(moveToFreedesktopTrash(dir.file("gone"), data, "2026-12-11T09:30:00"));
    EXPECT_EQ(std::distance(fs::directory_iterator(data + "/Trash/info"), {}), 2);
}

TEST(RemoveFolderTree, removes_links_inside_without_following_them) {
    test::TempDir dir;
    test::writeFile(dir.file("outside/keep.txt"), "keep");
    test::writeFile(dir.file("gone/deep/a.txt"), "a");
    // A directory link inside the doomed tree points out of it.
    fs::create_directory_symlink(dir.file("outside"), dir.file("gone/deep/link"));
    EXPECT_TRUE(removeFolderTree(dir.file("gone")));
    EXPECT_FALSE(fs::exists(dir.file("gone")));
    // The tree is gone, but the folder the link pointed at keeps its file: the link was removed,
    // not followed.
    EXPECT_EQ(test::readFile(dir.file("outside/keep.txt")), "keep");
}

}  // namespace
}  // namespace quib
