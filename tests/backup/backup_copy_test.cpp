// The backup engine on real trees in a temp folder, the volumes' figures set by the test.
#include <sys/stat.h>

#include <filesystem>

#include "backup/backup_run.h"
#include "backup_test_support.h"
#include "platform/headless_platform.h"

namespace quib::test {

namespace {

namespace fs = std::filesystem;

// Reports whether any entry below folder has a name starting with ".quib-backup-". rfind with
// position 0 only tests the prefix. The tests use it to check that no unfinished copy stays behind
// after a run or a break.
bool anyPartFile(const std::string& folder) {
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.path().filename().string().rfind(".quib-backup-", 0) == 0) return true;
    return false;
}

// The engine runs in three phases: setTargetDrive, then setSourceDIR, then runCopy. Each phase
// leaves a message and a style for the caller's question.
TEST_F(BackupTest, a_first_run_copies_everything_and_reports_it_line_for_line) {
    put(sourceOf("a.txt"), "alpha", 1700000000);
    put(sourceOf("sub/b.txt"), "beta", 1700000100);
    fs::create_directories(sourceOf("empty"));
    TBackupCopy engine(ui, volumes, now);
    ASSERT_TRUE(engine.setTargetDrive(root));
    EXPECT_EQ(engine.style(), BackupStyle::Question);
    ASSERT_TRUE(engine.setSourceDIR(source, false));
    EXPECT_EQ(engine.style(), BackupStyle::Question);
    // Two files and three folders are counted: the source, sub and empty. Each new file takes one
    // 4,096-byte cluster (512 × 8), so 8,192 bytes are added. The free space is 500,000 clusters ×
    // 4,096 = 2,048,000,000 bytes, shown as 1.9 GB in steps of 1,024.
    EXPECT_EQ(engine.message(),
              "backup source:  " + source + "\rbackup target:    " + root + source +
                  "\r\rtotal files:  2  -  total directories:  3\r\rnew files:  2  -  updates:  0"
                  "\r\r\rfree bytes:  1.9 GB (2,048,000,000 Byte)\radd bytes:  8.0 kB (8,192 Byte)"
                  "\r\r\r\rRun backup copy?\r\r");
    ASSERT_TRUE(engine.runCopy());
    EXPECT_EQ(engine.message(), "Backup successful finished.\r\rCopy report to clipboard?");
    EXPECT_EQ(engine.style(), BackupStyle::QuestionCancelPreset);
    const std::vector<std::string> expected = {
        "",
        "",
        "backupCopy start report at:  .26.1213:0950",
        "",
        "",
        "setTargetDrive  ____________",
        "",
        "drive " + root +
            "  =  512 sBytes * 8 s/c = 4096 cBytes and 500000 cluster free = "
            "1.9 GB (2,048,000,000 Byte)",
        "",
        "",
        "",
        "setSourceDIR  ____________",
        "",
        "backup source:  " + source,
        "backup target:    " + root + source,
        "",
        "total files:  2  -  total directories:  3",
        "",
        "new files:  2  -  updates:  0",
        "",
        "",
        "backup source:  " + dir.file("data") + " == host / DATA / 1A2B-3C4D",
        "backup target:    " + root + " == host / - / -",
        "",
        "",
        "free bytes:  1.9 GB (2,048,000,000 Byte)",
        "add bytes:  8.0 kB (8,192 Byte)",
        "",
        "",
        "",
        "",
        "runCopy  ____________",
        "",
        "cleanUp  =  false",
        "conditional  =  false",
        "",
        "runCopy - CopyFiles  =  2",
        "",
        "directory with updated or new files:",
        "",
        "0001  files to  " + root + source + "/",
        "0001  files to  " + root + source + "/sub/",
        "",
        "used source files:",
        "",
        sourceOf("a.txt"),
        sourceOf("sub/b.txt"),
        "",
        "",
        "Gen DIR:  " + backupOf("empty"),
    };
    // The report is a list of lines and its blank lines are empty strings. The message uses "\r"
    // between lines instead.
    EXPECT_EQ(engine.report(), expected);
    MemoryClipboard clipboard;
    engine.reportToClipboard(clipboard);
    std::string joined;
    // The clipboard text is the report joined with CRLF, with no separator after the last line.
    for (size_t i = 0; i < expected.size(); ++i) joined += (i ? "\r\n" : "") + expected[i];
    EXPECT_EQ(clipboard.text(), joined);
    // The copies carry the source's times, so that the next run finds them equal.
    EXPECT_EQ(readFile(backupOf("sub/b.txt")), "beta");
    // The copy keeps the source's modification time, so a second scan compares equal times.
    EXPECT_EQ(timeOf(backupOf("a.txt")), 1700000000);
    EXPECT_TRUE(fs::is_directory(backupOf("empty")));
    EXPECT_FALSE(anyPartFile(root));

    // A second engine with clean-up on finds nothing new, nothing changed and nothing unused.
    // setSourceDIR then returns false with the Information style, so false here means nothing to
    // do, not an error.
    TBackupCopy again(ui, volumes, now);
    ASSERT_TRUE(again.setTargetDrive(root));
    EXPECT_FALSE(again.setSourceDIR(source, true));
    EXPECT_EQ(again.style(), BackupStyle::Information);
    EXPECT_EQ(again.newFiles() + again.updatedFiles() + again.unusedFiles(), 0);
    EXPECT_TRUE(again.message().ends_with(
        "new files:  0  -  updates:  0\r\r\rThere is nothing to do ...\r"));
}

// Each case gives the source file a time sourceAhead seconds apart from its copy. With exactly one
// vfat side, 3,601 seconds counts as the one-hour shift plus 1 second, within the 2-second
// tolerance. 3,603 seconds is 3 past the hour and counts as an update. Between two ext4 sides, 2
// seconds counts as equal, while a copy 3 seconds newer counts as newer.
TEST_F(BackupTest, time_differences_count_as_equal_or_update_by_the_file_systems) {
    struct Case {
        const char* sourceFs;
        const char* targetFs;
        int64_t sourceAhead;  // seconds the source is newer than its copy
        int news, updates, newer;
    };
    const Case cases[] = {
        {"ext4", "vfat", 3601, 0, 0, 0},   // one FAT side: the DST hour is no change
        {"vfat", "ext4", -3601, 0, 0, 0},  // also the other way round
        {"ext4", "ext4", 3601, 0, 1, 0},   // two native sides: an update
        {"vfat", "vfat", 3601, 0, 1, 0},   // two FAT sides keep the same local time
        {"ext4", "vfat", 3603, 0, 1, 0},   // beyond the two seconds' tolerance
        {"ext4", "ext4", 2, 0, 0, 0},     {"ext4", "ext4", -3, 0, 0, 1},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sourceFs) + " / " + c.targetFs + " / " +
                     std::to_string(c.sourceAhead));
        // Every case gets its own source folder, so files from earlier cases are not counted
        // again.
        source = dir.file("data/case" + std::to_string(++n));
        useVolumes(c.sourceFs, c.targetFs);
        put(sourceOf("f.txt"), "new", 1700000000 + c.sourceAhead);
        put(backupOf("f.txt"), "old", 1700000000);
        TBackupCopy engine(ui, volumes, now);
        ASSERT_TRUE(engine.setTargetDrive(root));
        engine.setSourceDIR(source, false);
        EXPECT_EQ(engine.newFiles(), c.news);
        EXPECT_EQ(engine.updatedFiles(), c.updates);
        EXPECT_EQ(engine.newerFiles(), c.newer);
        // Only update cases are run. The overwritten copy must then carry the source's time,
        // including the hour offset.
        if (c.updates) {
            ASSERT_TRUE(engine.runCopy());
            EXPECT_EQ(readFile(backupOf("f.txt")), "new");
            EXPECT_EQ(timeOf(backupOf("f.txt")), 1700000000 + c.sourceAhead);
        }
    }
}

// A backup copy 3 seconds newer than its source, beyond the tolerance, is not replaced. It turns
// the style to Warning, while the new file is still copied.
TEST_F(BackupTest, a_newer_backup_file_is_kept_and_warned_about) {
    put(sourceOf("doc.txt"), "source", 1700000000);
    put(backupOf("doc.txt"), "edited in the backup", 1700000003);
    put(sourceOf("new.txt"), "n", 1700000000);
    TBackupCopy engine(ui, volumes, now);
    ASSERT_TRUE(engine.setTargetDrive(root));
    ASSERT_TRUE(engine.setSourceDIR(source, false));
    EXPECT_EQ(engine.style(), BackupStyle::Warning);
    EXPECT_TRUE(engine.message().ends_with(
        "\r\rW A R N I N G\r1 newer file versions found in target!\r\rMaybe this is the wrong "
        "backup direction ?\r\rThe newer target versions will NOT REPLACED !\rBut older and "
        "maybe obsolete (deleted) files will be reintegrated?\r\rIf you shure what you do, you "
        "can go on ...\r\rContinue ?\r\r\rRun backup copy?\r\r"));
    ASSERT_TRUE(engine.runCopy());
    EXPECT_EQ(readFile(backupOf("doc.txt")), "edited in the backup");
    EXPECT_EQ(readFile(backupOf("new.txt")), "n");
    // timeText takes the seconds times 10,000,000, so 1700000003 is written 17000000030000000. The
    // sizes 20 and 6 are the byte lengths of the two contents.
    const std::vector<std::string>& r = engine.report();
    const std::vector<std::string> newer = {
        "",
        "",
        "ERROR - 1 newer files at target",
        "",
        "NEWER =  " + TBackupCopy::timeText(17000000030000000) + "  -  Size =  20  -  " +
            backupOf("doc.txt"),
        "THEN    =  " + TBackupCopy::timeText(17000000000000000) + "  -  Size =  6  -  " +
            sourceOf("doc.txt"),
    };
    EXPECT_EQ(std::vector<std::string>(r.end() - 6, r.end()), newer);
}

// Sixty backup files are 100 seconds newer than their sources. The report lists fifty of them and
// counts the rest.
TEST_F(BackupTest, more_newer_files_than_listed_are_counted_in_full) {
    for (int i = 0; i < 60; ++i) {
        std::string name = std::to_string(100 + i);
        name += ".txt";
        put(sourceOf(name), "s", 1700000000);
        put(backupOf(name), "t", 1700000100);
    }
    put(sourceOf("zz.txt"), "new", 1700000000);
    TBackupCopy engine(ui, volumes, now);
    ASSERT_TRUE(engine.setTargetDrive(root));
    ASSERT_TRUE(engine.setSourceDIR(source, false));
    ASSERT_TRUE(engine.runCopy());
    const std::vector<std::string>& r = engine.report();
    const auto error = std::find(r.begin(), r.end(), "ERROR - 60 newer files at target");
    ASSERT_NE(error, r.end());
    // Fifty pairs, the break line, and the rest counted.
    ASSERT_EQ(r.end() - error, 2 + 100 + 3);
    EXPECT_EQ(*(r.end() - 3), "---  break report  ---  more files not listed ! ");
    EXPECT_EQ(r.back(), ".... and 10 more");
}

// Two new files need two 4,096-byte blocks plus a margin, 40,960 bytes in all. 36,864 bytes is one
// block short, so the run stops. Exactly 40,960 runs but leaves under 10 % free and adds the
// ATTENTION note, and 2,048,000,000 runs without it.
TEST_F(BackupTest, free_space_stops_the_run_or_warns_before_it) {
    struct Case {
        uint64_t free;
        bool runs;
        bool attention;
    };
    // Two new files need two blocks and the margin: 40,960 bytes.
    const Case cases[] = {{36864, false, false}, {40960, true, true}, {2048000000, true, false}};
    // runCopy is only called in the stopping case. No case leaves copies behind that would change
    // the next case's counts.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.free);
        put(sourceOf("a.txt"), "alpha", 1700000000);
        put(sourceOf("b.txt"), "beta", 1700000000);
        useVolumes("ext4", "ext4", c.free);
        TBackupCopy engine(ui, volumes, now);
        ASSERT_TRUE(engine.setTargetDrive(root));
        EXPECT_EQ(engine.setSourceDIR(source, false), c.runs);
        EXPECT_EQ(engine.message().find("ATTENTION\rRest free space will be less than 10 % (") !=
                      std::string::npos,
                  c.attention);
        if (!c.runs) {
            EXPECT_TRUE(engine.message().ends_with(
                " (8,192 Byte)\r\r\r\rS T O P  - Space not available at traget drive\r"));
            EXPECT_EQ(engine.style(), BackupStyle::Error);
            EXPECT_FALSE(engine.runCopy());
            EXPECT_FALSE(fs::exists(backupOf("a.txt")));
        }
    }
}

// With a block size of 0 the drive line shows 0 clusters and 0 cluster bytes but still the free
// bytes. The report ends with the INFO line. The file's plain 5,000 bytes (4.9 kB) are then
// counted and marked "(min.)".
TEST_F(BackupTest, without_a_block_size_the_plain_bytes_count_as_the_least_needed) {
    put(sourceOf("a.txt"), std::string(5000, 'a'), 1700000000);
    VolumeInfo unknown = volume(2, "ext4");
    unknown.blockSize = 0;
    volumes.set(root, unknown);
    TBackupCopy engine(ui, volumes, now);
    ASSERT_TRUE(engine.setTargetDrive(root));
    EXPECT_EQ(engine.message(), "drive " + root +
                                    "  =  512 sBytes * 0 s/c = 0 cBytes and 0 cluster free = "
                                    "1.9 GB (2,048,000,000 Byte)");
    const std::vector<std::string> info = {
        "", "INFO: cluster size not available (win98/ME case >2GB)", "", "", ""};
    EXPECT_EQ(std::vector<std::string>(engine.report().end() - 5, engine.report().end()), info);
    ASSERT_TRUE(engine.setSourceDIR(source, false));
    EXPECT_NE(engine.message().find("\radd bytes:  4.9 kB (5,000 Byte) (min.)\r\r"),
              std::string::npos);
}

TEST_F(BackupTest, unused_files_move_out_beside_an_earlier_one_only_after_the_question) {
    for (const Answer answer : {Answer::Cancel, Answer::Ok}) {
        SCOPED_TRACE(answer == Answer::Ok ? "moved" : "kept");
        put(sourceOf("keep.txt"), "k", 1700000000);
        put(backupOf("keep.txt"), "k", 1700000000);
        put(backupOf("sub/old.txt"), "unused", 1700000000);
        TBackupCopy engine(ui, volumes, now);
        ASSERT_TRUE(engine.setTargetDrive(root));
        // Unused files move to "_0~" plus the source path under the root. A file already there
        // with the same name is kept, and the moved one gets " (2)" before its extension.
        const std::string moveOut = root + "/_0~" + source;
        put(moveOut + "/sub/old.txt", "earlier", 1600000000);
        ASSERT_TRUE(engine.setSourceDIR(source, true));
        EXPECT_TRUE(engine.message().ends_with(
            "\r\rUNUSED FILES:\r1 unused file(s) in target detected\rThese file(s) will be moved "
            "out to target path:\r" +
            moveOut + "\r\r\rRun backup copy?\r\r"));
        // The move-out question is asked by runCopy after copying. runCopy returns true for either
        // answer, and only the report tells the outcomes apart.
        ui.answerNext(answer);
        ASSERT_TRUE(engine.runCopy());
        EXPECT_EQ(ui.questions().back(),
                  "Move out \r1 unused files?\r\r<!> This can not automatical undo\r      "
                  "(check first files listed by report)");
        const std::vector<std::string>& r = engine.report();
        auto has = [&r](const std::string& line) {
            return std::find(r.begin(), r.end(), line) != r.end();
        };
        EXPECT_EQ(readFile(moveOut + "/sub/old.txt"), "earlier");
        if (answer == Answer::Ok) {
            EXPECT_FALSE(fs::exists(backupOf("sub/old.txt")));
            EXPECT_EQ(readFile(moveOut + "/sub/old (2).txt"), "unused");
            EXPECT_TRUE(has("runCopy - moved out unused files  =  1"));
            EXPECT_TRUE(has("0001  files to  " + moveOut + "/sub/"));
            EXPECT_TRUE(has("Delete empty unused DIR:  " + backupOf("sub")));
        } else {
            EXPECT_EQ(readFile(backupOf("sub/old.txt")), "unused");
            EXPECT_TRUE(has("cleanup CANCELD by user"));
            EXPECT_TRUE(has("runCopy - N O T  moved out unused files  =  1"));
            EXPECT_TRUE(has("N O T  moved out unused target files:"));
            EXPECT_TRUE(has(backupOf("sub/old.txt")));
        }
    }
}

// Each bad root or folder fails in the phase that checks it. It leaves that phase's message and
// the Error style, and runCopy then refuses. setSourceDIR is only tried when the root was
// accepted.
TEST_F(BackupTest, bad_roots_and_folders_are_refused_with_their_message_and_touch_nothing) {
    put(sourceOf("a.txt"), "alpha", 1700000000);
    fs::create_directories(dir.file("data/empty"));
    struct Case {
        std::string root, folder, message;
    };
    const Case cases[] = {
        {"bk", source, "illegal drive char: bk"},
        {dir.file("nowhere"), source, "drive  " + dir.file("nowhere") + "  not found"},
        {root, dir.file("data/missing"), "directory not exists: " + dir.file("data/missing")},
        {root, dir.file("data/empty"), "no files found in: " + dir.file("data/empty")},
    };
    for (const Case& c : cases) {
        TBackupCopy engine(ui, volumes, now);
        if (engine.setTargetDrive(c.root)) {
            EXPECT_FALSE(engine.setSourceDIR(c.folder, true));
        }
        EXPECT_EQ(engine.message(), c.message);
        EXPECT_EQ(engine.style(), BackupStyle::Error);
        EXPECT_FALSE(engine.runCopy());
    }
    // Scanning a source before any root is set is refused on its own terms.
    TBackupCopy early(ui, volumes, now);
    EXPECT_FALSE(early.setSourceDIR(source, false));
    EXPECT_EQ(early.message(), "error: target drive must set at first");
    // The source on the backup's own volume.
    volumes.set(root, volume(1, "ext4"));
    TBackupCopy same(ui, volumes, now);
    ASSERT_TRUE(same.setTargetDrive(root));
    EXPECT_FALSE(same.setSourceDIR(source, false));
    EXPECT_EQ(same.message(), "source and target drive (" + root + ") must be different");
    EXPECT_TRUE(fs::is_empty(root));
}

// Six files of 70,000 bytes are split over two folders. Progress is cancelled after four steps.
TEST_F(BackupTest, cancel_stops_at_the_next_file_and_leaves_no_cut_off_copy) {
    for (int i = 0; i < 6; ++i)
        put(sourceOf((i < 3 ? "a/" : "b/") + std::to_string(i) + ".txt"), std::string(70000, 'x'),
            1700000000);
    TBackupCopy engine(ui, volumes, now);
    ASSERT_TRUE(engine.setTargetDrive(root));
    ASSERT_TRUE(engine.setSourceDIR(source, false));
    ui.cancelProgressAfter(4);
    EXPECT_FALSE(engine.runCopy());
    EXPECT_EQ(engine.message(), "BREAK by user or error");
    EXPECT_EQ(engine.report().back(), "#####  -  BREAK by user or error");
    EXPECT_GT(engine.copiedFiles(), 0);
    EXPECT_LT(engine.copiedFiles(), 6);
    // Every regular file under the root has the full 70,000 bytes, and their number equals
    // copiedFiles. The break therefore falls between files, never inside one.
    int copies = 0;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) {
            ++copies;
            EXPECT_EQ(e.file_size(), 70000u);
        }
    EXPECT_EQ(copies, engine.copiedFiles());
    EXPECT_FALSE(anyPartFile(root));
}

TEST_F(BackupTest, an_unreadable_source_file_breaks_the_run_and_is_named) {
    put(sourceOf("a.txt"), "alpha", 1700000000);
    put(sourceOf("b.txt"), "beta", 1700000000);
    TBackupCopy engine(ui, volumes, now);
    ASSERT_TRUE(engine.setTargetDrive(root));
    ASSERT_TRUE(engine.setSourceDIR(source, false));
    // Gone between the scan and the copy: it cannot be read.
    fs::remove(sourceOf("b.txt"));
    EXPECT_FALSE(engine.runCopy());
    EXPECT_EQ(engine.message(), "BREAK by user or error\r\rnot readable:  " + sourceOf("b.txt"));
    EXPECT_EQ(engine.report().back(), "#####  -  not readable:  " + sourceOf("b.txt"));
    EXPECT_EQ(engine.copiedFiles(), 1);
    // symlink_status does not follow links, so this also rules out a dangling link left in b.txt's
    // place.
    EXPECT_FALSE(fs::exists(fs::symlink_status(backupOf("b.txt"))));
    EXPECT_FALSE(anyPartFile(root));
}

// Links are copied with their target text unchanged, whether it leads outside the tree, to "/" or
// to "." (a loop if followed). The three links and a.txt make the four new files. The pipe is not
// counted and is listed at the end of the report instead.
TEST_F(BackupTest, links_are_copied_as_links_and_pipes_are_skipped_and_listed) {
    put(dir.file("data/outside.txt"), "outside", 1700000000);
    put(sourceOf("a.txt"), "alpha", 1700000000);
    fs::create_symlink("../../outside.txt", sourceOf("file-link"));
    fs::create_symlink("/", sourceOf("root-link"));
    fs::create_symlink(".", sourceOf("loop"));
    ASSERT_EQ(::mkfifo(sourceOf("pipe").c_str(), 0600), 0);
    TBackupCopy engine(ui, volumes, now);
    ASSERT_TRUE(engine.setTargetDrive(root));
    ASSERT_TRUE(engine.setSourceDIR(source, false));
    EXPECT_EQ(engine.newFiles(), 4);
    ASSERT_TRUE(engine.runCopy());
    EXPECT_EQ(fs::read_symlink(backupOf("file-link")), "../../outside.txt");
    EXPECT_EQ(fs::read_symlink(backupOf("root-link")), "/");
    EXPECT_EQ(fs::read_symlink(backupOf("loop")), ".");
    EXPECT_FALSE(fs::exists(fs::symlink_status(backupOf("pipe"))));
    const std::vector<std::string>& r = engine.report();
    const std::vector<std::string> tail = {"not copied (pipe, socket or device):  1",
                                           sourceOf("pipe")};
    EXPECT_EQ(std::vector<std::string>(r.end() - 2, r.end()), tail);
}

// A link inside the backup tree where a folder is expected stops the run with its name;
// nothing outside the root is written or moved, whether it leads to the twin itself, below
// it, or to the folder unused files move out to.
TEST_F(BackupTest, a_link_inside_the_backup_tree_stops_the_run_and_nothing_outside_is_touched) {
    const std::string elsewhere = dir.file("elsewhere");
    struct Case {
        std::string name;
        std::string linkAt;       // below the root
        std::string outsideFile;  // below `elsewhere`, an older "a.txt" or an unused file
        bool breaksInScan;
    };
    // twin is the source's backup path without the root and its slash, and parent is the folder
    // above it. Each case puts a link to elsewhere at a different depth.
    const std::string twin = (root + source).substr(root.size() + 1);
    const std::string parent = twin.substr(0, twin.find_last_of('/'));
    const std::vector<Case> cases = {
        {"the twin's parent", parent, "X/a.txt", true},
        {"a folder below the twin", twin + "/sub", "a.txt", false},
        {"the move-out tree", "_0~", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root);
        fs::remove_all(source);
        fs::remove_all(elsewhere);
        fs::create_directories(root);
        fs::create_directories(elsewhere);
        put(sourceOf("a.txt"), "new", 1700000100);
        put(sourceOf("sub/a.txt"), "new", 1700000100);
        // This case makes the copying a no-op, so the only write left is moving gone.txt out
        // through the link at "_0~".
        if (c.name == "the move-out tree") {
            // The backup is complete but for one file the source no longer has.
            put(backupOf("a.txt"), "new", 1700000100);
            put(backupOf("sub/a.txt"), "new", 1700000100);
            put(backupOf("gone.txt"), "unused", 1700000000);
        } else {
            put(elsewhere + "/" + c.outsideFile, "outside\n", 1700000000);
            put(elsewhere + "/" + c.outsideFile + ".unused", "unused\n", 1700000000);
        }
        fs::create_directories(fs::path(root + "/" + c.linkAt).parent_path());
        fs::create_symlink(elsewhere, root + "/" + c.linkAt);

        TBackupCopy engine(ui, volumes, now);
        ASSERT_TRUE(engine.setTargetDrive(root));
        // A link at the twin's parent already stops the scan. The other cases pass the scan and
        // stop in runCopy.
        const bool scanned = engine.setSourceDIR(source, true);
        EXPECT_EQ(scanned, !c.breaksInScan);
        if (scanned) {
            // The move out is asked for once the copying is done.
            if (c.outsideFile.empty()) ui.answerNext(Answer::Ok);
            EXPECT_FALSE(engine.runCopy());
        }
        EXPECT_EQ(engine.message(),
                  "BREAK by user or error\r\ra link or file stands where a "
                  "folder is expected, nothing was written through it:  " +
                      root + "/" + c.linkAt);
        EXPECT_EQ(engine.style(), BackupStyle::Error);
        if (!c.outsideFile.empty()) {
            EXPECT_EQ(readFile(elsewhere + "/" + c.outsideFile), "outside\n");
            EXPECT_EQ(readFile(elsewhere + "/" + c.outsideFile + ".unused"), "unused\n");
        } else {
            EXPECT_EQ(readFile(backupOf("gone.txt")), "unused");
        }
        // The link itself is left in place, not replaced by a folder.
        EXPECT_EQ(fs::symlink_status(root + "/" + c.linkAt).type(), fs::file_type::symlink);
        size_t outside = 0;
        for ([[maybe_unused]] const auto& e : fs::recursive_directory_iterator(elsewhere))
            ++outside;
        // Entries left in elsewhere: 0 when nothing was put there, 2 for a.txt and its ".unused"
        // twin, and 3 when they sit in folder X.
        EXPECT_EQ(outside, c.outsideFile.empty() ? 0u : c.outsideFile == "a.txt" ? 2u : 3u);
    }
}

// runBackupPhases shows each phase's question under the caption "backup copy" and takes the queued
// answers in order. Ok for the drive and Cancel for the source stop it after two events, with
// nothing copied.
TEST_F(BackupTest, the_phases_are_shown_under_one_caption_and_stop_at_the_first_refusal) {
    put(sourceOf("a.txt"), "alpha", 1700000000);
    ui.answerNext(Answer::Ok);
    ui.answerNext(Answer::Cancel);
    TBackupCopy engine(ui, volumes, now);
    EXPECT_EQ(runBackupPhases(engine, ui, root, source, false), BackupOutcome::Stopped);
    ASSERT_EQ(ui.events().size(), 2u);
    EXPECT_EQ(ui.events()[0].caption, "backup copy");
    EXPECT_TRUE(ui.events()[0].text.starts_with("drive " + root + "  =  "));
    EXPECT_TRUE(ui.events()[1].text.starts_with("backup source:  " + source));
    EXPECT_FALSE(fs::exists(backupOf("a.txt")));

    ui.answerNext(Answer::Ok);
    ui.answerNext(Answer::Ok);
    TBackupCopy second(ui, volumes, now);
    EXPECT_EQ(runBackupPhases(second, ui, root, source, false), BackupOutcome::Done);
    EXPECT_EQ(readFile(backupOf("a.txt")), "alpha");

    // A third run needs only the drive answer. The source phase finds nothing to do and shows a
    // message, not a question.
    ui.answerNext(Answer::Ok);
    TBackupCopy third(ui, volumes, now);
    EXPECT_EQ(runBackupPhases(third, ui, root, source, false), BackupOutcome::NothingToDo);
    EXPECT_TRUE(ui.messages().back().ends_with("There is nothing to do ...\r"));
}

}  // namespace

}  // namespace quib::test
