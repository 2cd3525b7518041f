// Sizes, path pieces, drives and the file search walk.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "files/file_paths.h"
#include "files/file_search.h"
#include "files/size_text.h"
#include "support/temp_dir.h"

namespace quib::test {
namespace {

// In a format, the first string groups thousands and the second marks decimals. Below 1024 the
// size stays in Byte. 1536 scaled gives "1.5 kB", plus the exact count when withBytes is set.
// 1048576 * 5 / 2 = 2621440 gives "2,5 MB" in the German format. 2 × 1099511627776 is 2048 GB,
// because no unit above GB is used.
TEST(SizeText, bytes_scaled_and_with_bytes) {
    const NumberFormat english{",", "."};
    const NumberFormat german{".", ","};
    struct Case {
        int64_t bytes;
        bool scaled, withBytes;
        NumberFormat format;
        std::string text;
    };
    const std::vector<Case> cases = {
        {0, true, true, english, "0 Byte"},
        {1023, true, true, english, "1,023 Byte"},
        {1024, true, false, english, "1.0 kB"},
        {1536, true, true, english, "1.5 kB (1,536 Byte)"},
        {1536, false, true, english, "1,536 Byte"},
        {1048576 * 5 / 2, true, true, german, "2,5 MB (2.621.440 Byte)"},
        {1073741824LL * 3, true, false, english, "3.0 GB"},
        // A tebibyte and more stays in GB.
        {1099511627776LL * 2, true, false, english, "2048.0 GB"},
        {123456789, false, false, german, "123.456.789 Byte"},
        // Two digits before the first separator.
        {25276018688LL, false, false, english, "25,276,018,688 Byte"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sizeText(c.bytes, c.scaled, c.withBytes, c.format), c.text) << c.bytes;
}

// withoutAnchor drops "#" and what follows only from a last name part with an extension before it,
// so "/a/noext#x" and a "#" in a folder stay. fileNamePart keeps the anchor. isPanelText ignores
// case and takes ".xml" only when its second argument is true. ".webm" plays but is not audio for
// focus.
TEST(FilePaths, anchors_extensions_and_parts) {
    EXPECT_EQ(withoutAnchor("/a/page.htm#sec-2"), "/a/page.htm");
    EXPECT_EQ(withoutAnchor("/a#b/page.htm"), "/a#b/page.htm");  // a "#" in a folder stays
    EXPECT_EQ(withoutAnchor("/a/noext#x"), "/a/noext#x");
    EXPECT_EQ(lowerExtension("/a/B.JPEG"), ".jpeg");
    EXPECT_EQ(lowerExtension("/a.d/readme"), "");
    EXPECT_EQ(folderPart("/x.txt"), "/");
    EXPECT_EQ(folderPart("C:\\d\\f.txt"), "C:\\d");
    EXPECT_EQ(fileNamePart("C:\\d\\f.txt#a"), "f.txt#a");
    EXPECT_TRUE(isPanelText(".LOG", false));
    EXPECT_FALSE(isPanelText(".xml", false));
    EXPECT_TRUE(isPanelText(".xml", true));
    EXPECT_TRUE(isPlayableMedia(".webm"));
    EXPECT_FALSE(isAudioForFocus(".webm"));
}

// A path's drive is its letter, or the longest mount point matching whole name parts, so
// "/homework" falls to "/". Paths under /media/<user>/<name>, /run/media/<user>/<name> and
// /mnt/<name> keep that drive even when it is not in mounts. A relative path has none.
// replaceDrive swaps only the drive, so "/" under "/etc/x" becomes "/srv/data/etc/x".
TEST(FilePaths, the_drive_is_the_letter_or_the_mount_point) {
    const std::vector<std::string> mounts = {"/", "/home", "/media/ann/STICK", "/srv/data"};
    struct Case {
        std::string path, drive;
    };
    const std::vector<Case> cases = {
        {"c:\\docs\\a.txt", "c:"},
        {"/home/ann/a.txt", "/home"},
        {"/homework/a.txt", "/"},
        {"/srv/data/x", "/srv/data"},
        // Removable media keep their drive while unplugged.
        {"/media/ann/OTHER/docs/a.txt", "/media/ann/OTHER"},
        {"/run/media/ann/CARD/a.jpg", "/run/media/ann/CARD"},
        {"/mnt/backup/a", "/mnt/backup"},
        {"relative/a.txt", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(pathDrive(c.path, mounts), c.drive) << c.path;
    EXPECT_EQ(replaceDrive("/media/ann/OTHER/docs/a.txt", "/media/ann/STICK", mounts),
              "/media/ann/STICK/docs/a.txt");
    EXPECT_EQ(replaceDrive("D:\\docs\\a.txt", "E:", mounts), "E:\\docs\\a.txt");
    EXPECT_EQ(replaceDrive("/etc/x", "/srv/data", mounts), "/srv/data/etc/x");
}

// The name must match whole but in any case, so "report.txt.bak" is no hit. The link to "outside"
// is not followed, so the copy there is not found.
TEST(FileSearch, finds_names_in_any_case_below_the_roots_without_following_links) {
    TempDir dir;
    writeFile(dir.file("a/one/Report.TXT"), "1");
    writeFile(dir.file("a/two/deeper/report.txt"), "2");
    writeFile(dir.file("b/report.txt.bak"), "no");
    writeFile(dir.file("outside/report.txt"), "3");
    std::filesystem::create_directory_symlink(dir.file("outside"), dir.file("a/link"));
    // A link back up would make a walk that follows links endless.
    std::filesystem::create_directory_symlink(dir.path(), dir.file("a/two/loop"));
    const FileSearchResult result =
        searchFiles("report.txt", {dir.file("a"), dir.file("b")}, nullptr);
    EXPECT_EQ(result.hits, (std::vector<std::string>{dir.file("a/one/Report.TXT"),
                                                     dir.file("a/two/deeper/report.txt")}));
    EXPECT_FALSE(result.cancelled);
}

// The callback gets the count of folders visited, and a true result stops the walk: it stops at 5.
// The root is one of those five and holds no x.txt, so four hits are left.
TEST(FileSearch, cancel_stops_the_walk_between_folders) {
    TempDir dir;
    for (int i = 0; i < 20; ++i) writeFile(dir.file("f" + std::to_string(i) + "/x.txt"), "x");
    int asked = 0;
    const FileSearchResult result = searchFiles("x.txt", {dir.path()}, [&](int visited) {
        ++asked;
        return visited >= 5;
    });
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(result.foldersVisited, 5);
    EXPECT_EQ(result.hits.size(), 4u);  // the root holds none
    // searchNameOf takes the last name part, after either kind of slash, and drops a trailing
    // slash first.
    EXPECT_EQ(searchNameOf("/a/b/"), "b");
    EXPECT_EQ(searchNameOf("C:\\x\\y.txt"), "y.txt");
}

}  // namespace
}  // namespace quib::test
