// The lists of unreferenced and missing files, byte for byte.
#include "targets/referenced_files.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>

#include "targets/targets_fixture.h"

namespace quib::test {

namespace {

// Adds a fixed moment for `now` and a way to date files, so headers, stamps and date groups are
// exact.
class ReferencedFilesTest : public TargetsTest {
protected:
    // Sets a file's modification time to noon of the day.
    void dated(const std::string& path, int month, int day) {
        // In std::tm the year counts from 1900 and the month from 0. mktime reads the fields as
        // local time.
        std::tm t{};
        t.tm_year = 2026 - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = 12;
        // The array holds the access time and then the modification time, both set to the same
        // moment.
        const struct timespec times[2] = {{std::mktime(&t), 0}, {std::mktime(&t), 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }
    // This is passed to the list functions as the moment of listing, so the header stamp is fixed.
    const DateTime now{2026, 12, 11, 9, 30, 0};
};

TEST_F(ReferencedFilesTest, the_flat_list_holds_the_plain_files_no_item_refers_to) {
    const std::string folder = files.file("lib");
    const std::string a = file("lib/a.txt"), b = file("lib/b.txt"), c = file("lib/c.txt");
    // A hidden file, a file in a subfolder and a link are all on disk, yet the list below holds
    // only a and c.
    file("lib/.hidden");
    file("lib/sub/deep.txt");
    std::filesystem::create_symlink(a, folder + "/link.txt");
    openWithTarget({"Root", "\t# " + b}, folder);
    // Clears the messages from opening, so only the command's message is compared.
    ui.clear();
    core().dispatchCommand(kTagListUnreferencedFlat);
    // Lines are separated by "\r\n" with none after the last. The header gives the count and the
    // folder with a trailing '/'.
    EXPECT_EQ(core().session().clipboard().text(),
              "?:.26.1211:0930:00 - List of  2  non-referenced Files in Directory = " + folder +
                  "/\r\n" + a + "\r\n" + c);
    // The 3 items are the header plus the two file lines.
    EXPECT_EQ(ui.messages(),
              std::vector<std::string>{"List with  2  not referenced files copied at clipboard "
                                       "(3 items)\r\r\rinsert into the tree by Ctrl+P(aste)\r"});
    ui.clear();
}

TEST_F(ReferencedFilesTest, the_tree_list_groups_files_of_one_date_between_separators) {
    const std::string folder = files.file("lib");
    struct Dated {
        std::string name;
        int month, day;
    };
    // Dates chosen to show the grouping. Separators follow e and g, but none stands between f and
    // g (same day) or between h and i (one day apart).
    for (const Dated& d : {Dated{"e.dat", 12, 1}, Dated{"f.dat", 12, 3}, Dated{"g.dat", 12, 3},
                           Dated{"h.dat", 12, 9}, Dated{"i.dat", 12, 10}}) {
        file("lib/" + d.name);
        dated(folder + "/" + d.name, d.month, d.day);
    }
    openWithTarget({"Root"}, folder);
    const FileListResult r =
        unreferencedFiles(store(), folder, true, now, nullptr, &core().session().types());
    // The title marker is taken from the session's types rather than spelled out, so the test
    // follows however type 28 is rendered.
    const std::string chars = core().session().types().tx_tx2TxChars(28, false, false);
    const std::string f = folder + "/";
    // Each file becomes a title "marker, date - stem (extension)" with its "# path" item one level
    // deeper. A lone "\t " line is a separator.
    EXPECT_EQ(r.text, "?:.26.1211:0930:00 - List of  5  non-referenced Files in Directory = " + f +
                          "\r\n\t" + chars + ".26.1201 - e (dat)\r\n\t\t# " + f + "e.dat" +
                          "\r\n\t \r\n\t" + chars + ".26.1203 - f (dat)\r\n\t\t# " + f + "f.dat" +
                          "\r\n\t" + chars + ".26.1203 - g (dat)\r\n\t\t# " + f + "g.dat" +
                          "\r\n\t \r\n\t" + chars + ".26.1209 - h (dat)\r\n\t\t# " + f + "h.dat" +
                          "\r\n\t" + chars + ".26.1210 - i (dat)\r\n\t\t# " + f + "i.dat");
    // 13 items: 1 header + 5 titles + 5 file items + 2 separators.
    EXPECT_EQ(r.message,
              "TREE-list with  5  not referenced files copied at clipboard (13 items)\r\r\rUse "
              "the list for checking and overview with a text-editor\r\rPaste into the tree are "
              "unrecommended (missing dubletts test).\rFor that case use the option "
              "flatFileList\r");
}

TEST_F(ReferencedFilesTest, a_folder_without_a_list_says_why) {
    const std::string folder = files.file("lib");
    openWithTarget({"Root"}, folder);
    const std::string shown = folder + "/";
    // With no files at all, the message names the folder with its trailing '/'.
    EXPECT_EQ(unreferencedFiles(store(), folder, false, now, nullptr, nullptr).message,
              "folder is empty => " + shown);
    const std::string only = file("lib/only.txt");
    // The folder's only file now has an item, so nothing is left unreferenced.
    core().session().editor().node_new("# " + only, true, false);
    EXPECT_EQ(unreferencedFiles(store(), folder, false, now, nullptr, nullptr).message,
              "All files being referenced");
    // Only a vanished folder makes `ok` false.
    std::filesystem::remove_all(folder);
    const FileListResult gone = unreferencedFiles(store(), folder, false, now, nullptr, nullptr);
    EXPECT_FALSE(gone.ok);
    EXPECT_EQ(gone.message, "folder not found => " + shown);
}

TEST_F(ReferencedFilesTest, the_report_puts_the_missing_paths_first) {
    const std::string here = file("docs/here.txt"), page = file("docs/page.htm");
    const std::string gone = files.file("docs/gone.txt");
    // page is given with a "#top" suffix yet is listed as available, so the suffix is not part of
    // the existence check. The message counts each block.
    const FileListResult r = referencedFilesReport({page + "#top", gone, here});
    EXPECT_EQ(r.text, "- NOT available referenced file ------------------------\r\n" + gone +
                          "\r\n\r\n- available referenced file ------------------------\r\n" +
                          here + "\r\n" + page + "#top");
    EXPECT_EQ(r.message,
              "List are copied at clipboard\r\r1\treferenced files are NOT "
              "available\r2\treferenced files are available\r");
}

TEST_F(ReferencedFilesTest, the_target_folder_report_takes_its_files_and_itself_only) {
    const std::string folder = files.file("lib_1");
    const std::string a = file("lib_1/a.txt");
    // Entries deeper in the folder (sub/deep.txt) and in a sibling folder with a similar name are
    // left out; the folder's own entry is kept.
    openWithTarget({"Root", "\t# " + a, "\t# " + folder + "/gone.txt", "\t# " + folder,
                    "\t# " + folder + "/sub/deep.txt", "\t# " + files.file("libX1/a.txt")},
                   folder);
    core().dispatchCommand(kTagListReferencedInTarget);
    EXPECT_EQ(core().session().clipboard().text(),
              "- NOT available referenced file ------------------------\r\n" + folder +
                  "/gone.txt\r\n\r\n- available referenced file ------------------------\r\n" +
                  folder + "\r\n" + a);
}

TEST_F(ReferencedFilesTest, missing_files_on_a_drive_are_listed_and_counted) {
    const std::string drive = files.file("E");
    const std::string here = file("E/here.txt");
    openWithTarget(
        {"Root", "\t# " + here, "\t# " + drive + "/b/gone.txt", "\t# " + files.file("F/other.txt")},
        drive);
    // Only missing paths under the drive are listed: here.txt exists and F/other.txt lies outside.
    FileListResult r = missingAtDrive(store(), drive);
    EXPECT_EQ(r.text, "-  1  NOT available referenced file ------------------------\r\n\r\n" +
                          drive + "/b/gone.txt");
    EXPECT_EQ(r.message, "1  referenced files are NOT available at drive " + drive +
                             "\r\rList are copied at clipboard");
    // A drive with no file items gives only a message.
    EXPECT_EQ(missingAtDrive(store(), files.file("G")).message,
              "For drive " + files.file("G") + " no file items found");
}

// File names may hold any byte but '/' and NUL: a line break in one must not add a line (a web
// item, read back as tree text), so every control is shown escaped, one file a line.
TEST_F(ReferencedFilesTest, names_with_controls_are_listed_escaped_one_line_each) {
    struct Case {
        std::string name, shown;
    };
    // Each control shows as its C escape or as \x and two hex digits, DEL included. A literal
    // backslash is doubled, so "e\\n" cannot be read back as a line break.
    const std::vector<Case> cases = {
        {"a\n\twww.evil.example", "a\\n\\twww.evil.example"},
        {"b\ttab.txt", "b\\ttab.txt"},
        {"c\r\n\tcr.txt", "c\\r\\n\\tcr.txt"},
        {"d\x1b[31m.txt", "d\\x1b[31m.txt"},
        {"e\\n.txt", "e\\\\n.txt"},
        {"f\x7f.txt", "f\\x7f.txt"},
    };
    const std::string folder = files.file("lib");
    std::vector<std::string> paths;
    for (const Case& c : cases) paths.push_back(file("lib/" + c.name));
    openWithTarget({"Root"}, folder);
    const FileListResult flat = unreferencedFiles(store(), folder, false, now, nullptr, nullptr);
    std::string expected =
        "?:.26.1211:0930:00 - List of  6  non-referenced Files in Directory = " + folder + "/";
    for (const Case& c : cases) expected += "\r\n" + folder + "/" + c.shown;
    EXPECT_EQ(flat.text, expected);

    const FileListResult tree =
        unreferencedFiles(store(), folder, true, now, nullptr, &core().session().types());
    std::set<std::string> fileLines, wanted;
    // Splits on "\r\n". The min clamps npos to the end so the last line is taken, and `start`
    // moving past the size ends the loop. File items are the lines starting "\t\t# ".
    for (size_t start = 0, end = 0; start <= tree.text.size(); start = end + 2) {
        end = std::min(tree.text.find("\r\n", start), tree.text.size());
        const std::string line = tree.text.substr(start, end - start);
        if (line.rfind("\t\t# ", 0) == 0) fileLines.insert(line);
    }
    for (const Case& c : cases) wanted.insert("\t\t# " + folder + "/" + c.shown);
    // Compared as sets, since only the escaping of the file lines is checked here, not the order
    // of the titles.
    EXPECT_EQ(fileLines, wanted);

    std::string report;
    for (size_t i = 0; i < cases.size(); ++i) report += "\r\n" + folder + "/" + cases[i].shown;
    // All six files exist, and the expected report is just their escaped paths, one per line, in
    // the order given.
    EXPECT_EQ(referencedFilesReport(paths).text, report.substr(2));
}

}  // namespace
}  // namespace quib::test
