// The deleted-files folder: deleting a file item's file keeps it, undo puts it back.
#include "targets/deleted_files.h"

#include <filesystem>

#include "targets/targets_fixture.h"

namespace quib::test {

namespace {

// Read as yy_mmdd_hhmm_ss this is 2026-12-11 09:30:00, the moment each deletion in these tests is
// stamped with and the one passed to delCheck below.
const std::string kStamp = "26_1211_0930_00";  // the fixture's clock

class DeletedFilesTest : public TargetsTest {
protected:
    // Puts one file item per path under Root and opens the outline with files/dst as the target
    // folder; an empty list leaves Root alone.
    void openItems(const std::vector<std::string>& paths) {
        std::vector<std::string> lines{"Root"};
        for (const std::string& p : paths) lines.push_back("\t# " + p);
        openWithTarget(lines, files.file("dst"));
    }
    // The delete command on the item, answering OK and "Yes, also the file".
    bool deleteWithFile(const std::string& path) {
        // Queued answers are used in the order the questions come: the item confirmation first,
        // then whether the file goes too.
        ui.answerNext(Answer::Ok);
        ui.answerNext(Answer::Yes);
        return editor().node_delete(node(path));
    }
};

TEST_F(DeletedFilesTest, delete_keeps_the_file_with_its_source_and_undo_restores_it) {
    const std::string path = file("docs/a.txt", "alpha");
    openItems({path});
    ASSERT_TRUE(deleteWithFile(path));
    EXPECT_FALSE(exists(path));
    // The kept copy and a source_info record, holding the original path and a line break, share a
    // folder named by the stamp.
    const std::string kept = deletedFolder() + "/" + kStamp;
    EXPECT_EQ(readFile(kept + "/a.txt"), "alpha");
    EXPECT_EQ(readFile(kept + "/source_info__" + kStamp + ".txt"), path + "\n");
    EXPECT_EQ(root()->childCount(), 0);

    editor().undo();
    EXPECT_EQ(readFile(path), "alpha");
    EXPECT_EQ(root()->child(0)->text(), path);
    // The last deletion undone: nothing is left of the folder.
    EXPECT_FALSE(exists(deletedFolder()));
}

TEST_F(DeletedFilesTest, two_deletions_in_one_second_keep_both_files_and_undo_takes_the_later) {
    const std::string first = file("a/x.txt", "first"), second = file("b/x.txt", "second");
    openItems({first, second});
    ASSERT_TRUE(deleteWithFile(first));
    ASSERT_TRUE(deleteWithFile(second));
    // deletionFolders lists oldest first; the second deletion in the same second gets the suffix
    // _2 instead of sharing the folder.
    EXPECT_EQ(targets().deletedFiles().deletionFolders(),
              (std::vector<std::string>{kStamp, kStamp + "_2"}));
    EXPECT_EQ(readFile(deletedFolder() + "/" + kStamp + "/x.txt"), "first");
    EXPECT_EQ(readFile(deletedFolder() + "/" + kStamp + "_2/x.txt"), "second");

    // Undo takes back the latest step, so only the second file returns and its folder goes.
    editor().undo();
    EXPECT_EQ(readFile(second), "second");
    EXPECT_FALSE(exists(first));
    EXPECT_EQ(targets().deletedFiles().deletionFolders(), std::vector<std::string>{kStamp});
    editor().undo();
    EXPECT_EQ(readFile(first), "first");
}

TEST_F(DeletedFilesTest, an_occupied_path_is_not_overwritten_and_the_deleted_copy_stays) {
    const std::string path = file("docs/a.txt", "deleted");
    openItems({path});
    ASSERT_TRUE(deleteWithFile(path));
    // A new file at the original path makes the undo refuse; the message and the path are joined
    // by a carriage return.
    writeFile(path, "new one");
    editor().undo();
    EXPECT_EQ(ui.messages(),
              std::vector<std::string>{"cancel undelete - irregular file exists\r" + path});
    EXPECT_EQ(readFile(path), "new one");
    EXPECT_EQ(readFile(deletedFolder() + "/" + kStamp + "/a.txt"), "deleted");
}

TEST_F(DeletedFilesTest, a_protected_file_stops_the_deletion_of_its_item) {
    const std::string path = file("docs/helper.dll", "code");
    openItems({path});
    // A .dll file is refused here, so the item is kept as well.
    EXPECT_FALSE(deleteWithFile(path));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{
                                 "quIb do not move, change or delete readOnly, hidden or system "
                                 "files"});
    EXPECT_EQ(readFile(path), "code");
    EXPECT_EQ(root()->child(0)->text(), path);
}

// Another window of the user keeps its deleted files in the same "quIb_del": the undo of
// each store brings back the file its own step put away, whichever was kept last.
TEST_F(DeletedFilesTest,
       undo_takes_back_its_own_file_when_another_window_deleted_one_of_the_same_name) {
    const std::string mine = file("a/x.txt", "mine"), theirs = file("b/x.txt", "theirs");
    openItems({mine});
    ASSERT_TRUE(deleteWithFile(mine));
    // A second store over the same home folder stands for the other window; it writes into the
    // same deleted-files folder.
    DeletedFiles other(ui, shell(), clock(), home.file("Documents/quIb - db-files"));
    std::string theirToken;
    // virtualDelete hands back in theirToken the folder name it used, which undelete needs later.
    ASSERT_TRUE(other.virtualDelete(theirs, theirToken));

    editor().undo();
    EXPECT_EQ(readFile(mine), "mine");
    EXPECT_FALSE(exists(theirs));
    ASSERT_TRUE(other.undelete(theirs, theirToken));
    EXPECT_EQ(readFile(theirs), "theirs");
    // Once both are undone the deleted-files folder itself is removed.
    EXPECT_FALSE(exists(deletedFolder()));
}

TEST_F(DeletedFilesTest, redo_keeps_the_file_in_the_same_place_so_a_second_undo_finds_it) {
    const std::string path = file("docs/a.txt", "alpha");
    openItems({path});
    ASSERT_TRUE(deleteWithFile(path));
    editor().undo();
    // Redo asks the two delete questions again, so their answers are queued before it.
    ui.answerNext(Answer::Ok);
    ui.answerNext(Answer::Yes);
    editor().redo();
    EXPECT_FALSE(exists(path));
    // The redone deletion reuses the stamp folder, so the next undo finds the file where it
    // expects.
    EXPECT_EQ(readFile(deletedFolder() + "/" + kStamp + "/a.txt"), "alpha");
    editor().undo();
    EXPECT_EQ(readFile(path), "alpha");
}

// A kept file that is gone or belongs to another path is reported; nothing else moves.
TEST_F(DeletedFilesTest, a_kept_file_that_is_gone_is_reported_and_nothing_else_is_touched) {
    struct Case {
        std::string name;
        bool removeKept;  // else the source record names another path
        std::string message;
    };
    const std::vector<Case> cases = {
        {"gone", true, "The file cannot be brought back: the copy kept for undo is gone.\r"},
        {"other path", false,
         "The file cannot be brought back: the kept copy belongs to another path.\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = file("docs/a.txt", "alpha"), bystander = file("c/a.txt", "b");
        openItems({path});
        ASSERT_TRUE(deleteWithFile(path));
        // Another deletion of the same name, kept after this one: the old undo took it.
        DeletedFiles other(ui, shell(), clock(), home.file("Documents/quIb - db-files"));
        std::string token;
        ASSERT_TRUE(other.virtualDelete(bystander, token));
        const std::string kept = deletedFolder() + "/" + kStamp;
        // Either the kept copy is removed or its source record is rewritten to name another path;
        // both make the undo refuse.
        if (c.removeKept)
            std::filesystem::remove(kept + "/a.txt");
        else
            writeFile(kept + "/source_info__" + kStamp + ".txt", "/somewhere/else/a.txt\n");
        // Messages from the earlier steps are cleared so only the undo's report is compared.
        ui.clear();
        editor().undo();
        EXPECT_EQ(ui.messages(), std::vector<std::string>{c.message + kept + "/a.txt"});
        EXPECT_FALSE(exists(path));
        EXPECT_EQ(root()->childCount(), 0);
        // The other store's copy of the same name must still be in its own folder.
        EXPECT_EQ(readFile(deletedFolder() + "/" + token + "/a.txt"), "b");
        EXPECT_TRUE(other.undelete(bystander, token));
        // Closing the store and removing the deleted-files folder give the next case a fresh
        // start.
        closeStore();
        std::filesystem::remove_all(deletedFolder());
    }
}

TEST(DeletionFolders, sort_by_time_and_then_by_the_number_of_the_deletion_in_that_second) {
    std::vector<std::string> names{"26_1211_0930_01", "26_1211_0930_00_10", "26_1211_0930_00_2",
                                   "26_1211_0930_00", "25_1231_2359_59"};
    // Plain string order would put _10 before _2; the expected order needs the suffix compared as
    // a number after the time.
    std::sort(names.begin(), names.end(), deletionFolderBefore);
    EXPECT_EQ(names,
              (std::vector<std::string>{"25_1231_2359_59", "26_1211_0930_00", "26_1211_0930_00_2",
                                        "26_1211_0930_00_10", "26_1211_0930_01"}));
}

TEST_F(DeletedFilesTest, the_reminder_asks_once_a_day_about_deletions_older_than_a_week) {
    openItems({});
    DeletedFiles& deleted = targets().deletedFiles();
    const std::string question =
        "Found virtual deleted files older then 7 days\r\rSee targetBox-menu,\r\ror do open "
        "deleted directory now?";
    struct Case {
        std::string oldest;
        std::string lastCheck;
        bool asks;
        bool changed;
    };
    // The oldest folder decides: one from the 3rd is more than seven days before the 11th, one
    // from the 4th is not, and a last check dated today skips the look altogether.
    const std::vector<Case> cases = {
        {"26_1203_2359_59", "2026-12-10", true, true},    // eight days before the 11th
        {"26_1204_0000_00", "2026-12-10", false, true},   // seven days: not yet
        {"26_1101_1200_00", "2026-12-11", false, false},  // checked today already
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.oldest);
        std::filesystem::remove_all(deletedFolder());
        std::filesystem::create_directories(deletedFolder() + "/" + c.oldest);
        // A recent folder sits beside the oldest one in every case, so only the oldest decides.
        std::filesystem::create_directories(deletedFolder() + "/26_1211_0900_00");
        ui.clear();
        // Only the asking case queues an answer; No declines opening the folder.
        if (c.asks) ui.answerNext(Answer::No);
        std::string lastCheck = c.lastCheck;
        // delCheck returns whether it changed lastCheck, and in each case leaves it at the day of
        // the given time.
        EXPECT_EQ(deleted.delCheck({2026, 12, 11, 9, 30, 0}, lastCheck), c.changed);
        EXPECT_EQ(lastCheck, "2026-12-11");
        EXPECT_EQ(ui.questions(),
                  c.asks ? std::vector<std::string>{question} : std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace quib::test
