// Moving, copying and linking item files into the target folder, with undo.
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "editing/ed_rec.h"
#include "platform/headless_ui.h"
#include "support/ends_in_time.h"
#include "targets/targets_fixture.h"
#include "util/cp1252.h"

namespace quib::test {

namespace {

class FileOperationsTest : public TargetsTest {
protected:
    // Points target at files/dst, opens a one-item outline under it and selects the item for the
    // commands dispatched by tag.
    void openOne(const std::string& path) {
        target = files.file("dst");
        openWithTarget({"Root", "\t# " + path}, target);
        select(root()->child(0));
    }
    TreeNode* item() { return root()->child(0); }
    // Set by openOne, or by the tests that open their own outline, and used to build the expected
    // paths.
    std::string target;
};

TEST_F(FileOperationsTest, a_move_takes_the_file_and_the_item_along_and_undo_and_redo_follow) {
    const std::string source = file("src/a.txt", "alpha");
    openOne(source);
    ui.answerNext(Answer::Ok);
    core().dispatchCommand(kTagFileMove);
    EXPECT_EQ(ui.questions(), std::vector<std::string>{"MOVE file to:\r\r" + target});
    EXPECT_EQ(readFile(target + "/a.txt"), "alpha");
    EXPECT_FALSE(exists(source));
    EXPECT_EQ(item()->text(), target + "/a.txt");
    // The record at top() - 1 must carry the edChangeFileMoved bit among its change bits.
    EXPECT_EQ(recorder().at(recorder().top() - 1)->changeBits() & edChangeFileMoved,
              edChangeFileMoved);

    // Undo moves the file back and restores the item's path; redo repeats both.
    editor().undo();
    EXPECT_EQ(readFile(source), "alpha");
    EXPECT_FALSE(exists(target + "/a.txt"));
    EXPECT_EQ(item()->text(), source);
    editor().redo();
    EXPECT_EQ(readFile(target + "/a.txt"), "alpha");
    EXPECT_EQ(item()->text(), target + "/a.txt");
}

TEST_F(FileOperationsTest, files_and_folders_named_in_any_script_move_and_come_back_by_undo) {
    // Cyrillic, Chinese with an emoji, bytes that are not UTF-8, a name that spells a reference.
    const std::string names[] = {"\xD0\xB7\xD0\xB0\xD0\xBC\xD0\xB5\xD1\x82\xD0\xBA\xD0\xB0.txt",
                                 "\xE6\x9D\xB1\xE4\xBA\xAC \xF0\x9F\x99\x82.txt", "caf\xE9.txt",
                                 "a&#1044;b.txt"};
    for (const std::string& name : names) {
        // The source folder's name is Cyrillic as well, so the whole path, not only the file name,
        // goes through the move.
        const std::string source = file("\xD0\xBF\xD0\xB0\xD0\xBF/" + name, "alpha");
        const std::string osTarget = files.file("\xE7\x9B\xAE\xE6\xA0\x87");
        // The item text is built with fromOsPath and compared back through toOsPath, so every name
        // must survive that round trip to the disk and back.
        target = fromOsPath(osTarget);
        openWithTarget({"Root", "\t# " + fromOsPath(source)}, target);
        select(root()->child(0));
        ui.answerNext(Answer::Ok);
        core().dispatchCommand(kTagFileMove);
        EXPECT_EQ(readFile(osTarget + "/" + name), "alpha") << name;
        EXPECT_FALSE(exists(source)) << name;
        EXPECT_EQ(toOsPath(item()->text()), osTarget + "/" + name);
        editor().undo();
        EXPECT_EQ(readFile(source), "alpha") << name;
        EXPECT_FALSE(exists(osTarget + "/" + name)) << name;
        EXPECT_EQ(toOsPath(item()->text()), source);
        // Closing the store lets the next name open a fresh outline.
        closeStore();
    }
}

TEST_F(FileOperationsTest, a_page_keeps_its_anchor_when_its_file_moves_and_undo_and_redo_follow) {
    const std::string source = file("src/page.htm", "<p>");
    // The item names the page with a #part anchor; only the part before # is a file.
    openOne(source + "#part");
    ui.answerNext(Answer::Ok);
    // test8doFileMove is called directly on the item with an empty last argument and returns true
    // once the move is done.
    EXPECT_TRUE(ops().test8doFileMove(item(), FileMode::Move, {}));
    EXPECT_EQ(readFile(target + "/page.htm"), "<p>");
    EXPECT_EQ(item()->text(), target + "/page.htm#part");

    // The move's messages are cleared so the check sees that the undo reports nothing.
    ui.clear();
    editor().undo();
    EXPECT_EQ(ui.messages(), std::vector<std::string>{});
    EXPECT_EQ(readFile(source), "<p>");
    EXPECT_FALSE(exists(target + "/page.htm"));
    EXPECT_EQ(item()->text(), source + "#part");
    editor().redo();
    EXPECT_EQ(readFile(target + "/page.htm"), "<p>");
    EXPECT_EQ(item()->text(), target + "/page.htm#part");
}

TEST_F(FileOperationsTest, a_link_to_a_fifo_is_moved_without_waiting_on_the_fifo) {
    const std::string fifo = files.file("src/pipe");
    std::filesystem::create_directories(files.file("src"));
    // A FIFO with no writer would block anyone who opens it for reading.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string link = files.file("src/link.txt");
    // The item names a symbolic link to the FIFO, so a move that followed the link to inspect the
    // file could hang.
    std::filesystem::create_symlink(fifo, link);
    openOne(link);
    // The move runs in a child: on a blocking check it would never end.
    EXPECT_TRUE(endsInTime([&] {
        // These run in the child: the exit status carries the result out, as memory changes stay
        // in the child.
        ui.answerNext(Answer::Ok);
        core().dispatchCommand(kTagFileMove);
        ::_exit(std::filesystem::is_symlink(target + "/link.txt") ? 0 : 1);
    }));
}

TEST_F(FileOperationsTest, refusals_before_a_move_leave_file_and_item_as_they_were) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string message;
    };
    // Each case spoils an opened setup in its own way: adding src as a target folder makes source
    // and target the same, removing dst leaves no target.
    const std::vector<Case> cases = {
        {"same folder", [this] { targets().addTargetFolder(files.file("src")); },
         "Source and target are equal!"},
        {"target gone", [this] { std::filesystem::remove_all(target); },
         "ERROR: target not exists"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string source = file("src/a.txt", "alpha");
        openOne(source);
        // arrange runs after openOne, so it changes the setup the move sees, not the one it opens.
        c.arrange();
        ui.clear();
        EXPECT_FALSE(ops().test8doFileMove(item(), FileMode::Move, {}));
        EXPECT_EQ(ui.messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(readFile(source), "alpha");
        EXPECT_EQ(item()->text(), source);
        // Clearing the UI and closing the store keep one case's state out of the next.
        ui.clear();
        closeStore();
    }
}

TEST_F(FileOperationsTest, program_and_system_files_are_refused_and_a_program_asks_with_no_preset) {
    struct Case {
        std::string name;
        mode_t mode;
        std::string message;  // empty: the program question, answered by its preset
    };
    const std::string refused =
        "quIb do not move, change or delete readOnly, hidden or system files";
    // Read-only mode, a leading dot and a .dll name are refused outright; a .exe only raises the
    // program question.
    const std::vector<Case> cases = {{"readonly.txt", 0444, refused},
                                     {".hidden.txt", 0644, refused},
                                     {"helper.dll", 0644, refused},
                                     {"setup.exe", 0644, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string source = file("src/" + c.name, "bytes");
        ::chmod(source.c_str(), c.mode);
        // Each case passes its own HeadlessUi to openWithTarget, so its questions and messages are
        // read from answers and not from ui.
        HeadlessUi answers;  // the program question is answered by its preset button
        target = files.file("dst");
        openWithTarget({"Root", "\t# " + source}, target, &answers);
        select(item());
        answers.answerNext(Answer::Ok);  // "MOVE file to:"
        EXPECT_FALSE(ops().test8doFileMove(item(), FileMode::Move, {}));
        // The program question has no queued answer, so it lands in unexpectedQuestions and its
        // preset button, which refuses the move, answers it.
        if (c.message.empty()) {
            EXPECT_EQ(answers.unexpectedQuestions(),
                      std::vector<std::string>{"File move?: " + source +
                                               "\r\rThese file are a program file !\r\rYou are "
                                               "sure to move ?"});
        } else {
            EXPECT_EQ(answers.messages(), std::vector<std::string>{c.message});
        }
        EXPECT_TRUE(exists(source));
        EXPECT_FALSE(exists(target + "/" + c.name));
        EXPECT_EQ(item()->text(), source);
        ::chmod(source.c_str(), 0644);
        std::filesystem::remove(source);
        closeStore();
    }
}

TEST_F(FileOperationsTest, a_taken_name_is_replaced_only_after_yes_and_the_old_file_is_kept) {
    const std::string source = file("src/a.txt", "new");
    file("dst/a.txt", "old");
    openOne(source);
    ui.answerNext(Answer::Ok);
    // No to "Replace?" leaves both files as they were and the move returns false.
    ui.answerNext(Answer::No);
    EXPECT_FALSE(ops().test8doFileMove(item(), FileMode::Move, {}));
    EXPECT_EQ(ui.questions().back(), target + "/a.txt exists. Replace?");
    EXPECT_EQ(readFile(target + "/a.txt"), "old");
    EXPECT_EQ(readFile(source), "new");

    // With Yes the move goes ahead and the replaced file is kept in a single deletion folder.
    ui.answerNext(Answer::Ok);
    ui.answerNext(Answer::Yes);
    EXPECT_TRUE(ops().test8doFileMove(item(), FileMode::Move, {}));
    EXPECT_EQ(readFile(target + "/a.txt"), "new");
    const auto kept = targets().deletedFiles().deletionFolders();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(readFile(deletedFolder() + "/" + kept[0] + "/a.txt"), "old");
}

// Undo of a move that replaced a file: the moved file goes back where it came from and the
// replaced one back to the target, both byte for byte; redo does the move again.
TEST_F(FileOperationsTest, undo_of_a_move_that_replaced_a_file_brings_both_files_back) {
    // An embedded NUL and, in the replaced file, CR LF and a 0xff byte check that both files come
    // back byte for byte; the lengths are given so the NUL counts.
    const std::string source = file("src/a.txt", std::string("new\0bytes", 9));
    const std::string replaced = std::string("old\r\n\xff", 7);
    file("dst/a.txt", replaced);
    openOne(source);
    ui.answerNext(Answer::Ok);
    ui.answerNext(Answer::Yes);
    ASSERT_TRUE(ops().test8doFileMove(item(), FileMode::Move, {}));

    editor().undo();
    EXPECT_EQ(readFile(source), std::string("new\0bytes", 9));
    EXPECT_EQ(readFile(target + "/a.txt"), replaced);
    EXPECT_EQ(item()->text(), source);
    // With both files back, no deletion folder is left over.
    EXPECT_FALSE(exists(deletedFolder()));

    editor().redo();
    EXPECT_EQ(readFile(target + "/a.txt"), std::string("new\0bytes", 9));
    EXPECT_FALSE(exists(source));
    editor().undo();
    EXPECT_EQ(readFile(source), std::string("new\0bytes", 9));
    EXPECT_EQ(readFile(target + "/a.txt"), replaced);
}

TEST_F(FileOperationsTest, undo_of_a_replacing_move_whose_kept_file_is_gone_moves_nothing) {
    const std::string source = file("src/a.txt", "new");
    file("dst/a.txt", "old");
    openOne(source);
    ui.answerNext(Answer::Ok);
    ui.answerNext(Answer::Yes);
    ASSERT_TRUE(ops().test8doFileMove(item(), FileMode::Move, {}));
    const auto kept = targets().deletedFiles().deletionFolders();
    ASSERT_EQ(kept.size(), 1u);
    // Removing the kept copy leaves the undo nothing to restore for the target.
    std::filesystem::remove(deletedFolder() + "/" + kept[0] + "/a.txt");
    ui.clear();

    editor().undo();
    EXPECT_EQ(ui.messages(),
              std::vector<std::string>{
                  "The file cannot be brought back: the copy kept for undo is gone.\r" +
                  deletedFolder() + "/" + kept[0] + "/a.txt"});
    // The undo reports the missing copy and stops: the moved file stays in the target and the item
    // keeps its new path.
    EXPECT_EQ(readFile(target + "/a.txt"), "new");
    EXPECT_FALSE(exists(source));
    EXPECT_EQ(item()->text(), target + "/a.txt");
}

TEST_F(FileOperationsTest, a_move_to_another_disk_copies_checks_and_removes_the_source) {
    const std::string source = file("src/a.txt", std::string(100000, 'z'));
    openOne(source);
    // Rename fails with EXDEV as between two file systems, so the move has to copy, check and
    // delete instead.
    shell().faults().renameErrno = EXDEV;
    ui.answerNext(Answer::Ok);
    EXPECT_TRUE(ops().test8doFileMove(item(), FileMode::Move, {}));
    EXPECT_EQ(readFile(target + "/a.txt"), std::string(100000, 'z'));
    EXPECT_FALSE(exists(source));
    editor().undo();  // back across the same "disks"
    EXPECT_EQ(readFile(source), std::string(100000, 'z'));
    EXPECT_FALSE(exists(target + "/a.txt"));
}

TEST_F(FileOperationsTest, a_copy_that_breaks_off_on_the_other_disk_leaves_only_the_source) {
    const std::string source = file("src/a.txt", std::string(100000, 'z'));
    openOne(source);
    shell().faults().renameErrno = EXDEV;
    // The copy also breaks off partway, so the move must give up and leave nothing in the target.
    shell().faults().copyStopsHalfway = true;
    ui.answerNext(Answer::Ok);
    EXPECT_FALSE(ops().test8doFileMove(item(), FileMode::Move, {}));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"ERROR: MOVE failed"});
    EXPECT_EQ(readFile(source), std::string(100000, 'z'));
    EXPECT_TRUE(std::filesystem::is_empty(target));
    EXPECT_EQ(item()->text(), source);
}

TEST_F(FileOperationsTest, a_file_moved_by_hand_is_pointed_at_in_the_target_folder) {
    // The file is already in the target folder while the item still names the old place in src.
    const std::string there = file("dst/a.txt", "moved by hand");
    const std::string old = files.file("src/a.txt");
    openOne(old + "#p");
    // With the file only in the target, move stays available and copy does not.
    EXPECT_TRUE(ops().moveAvailable(item()));
    EXPECT_FALSE(ops().copyAvailable(item()));
    ui.answerNext(Answer::Ok);
    EXPECT_TRUE(ops().test8doFileMove(item(), FileMode::Move, {}));
    EXPECT_EQ(ui.questions(), std::vector<std::string>{"File not exist, but in targetBox-Dir.\r\r"
                                                       "Rename path in file-item?"});
    EXPECT_EQ(item()->text(), there + "#p");
    EXPECT_EQ(readFile(there), "moved by hand");
}

TEST_F(FileOperationsTest, a_missing_file_cannot_be_copied_and_nothing_runs_without_a_target) {
    openOne(files.file("src/gone.txt"));
    EXPECT_FALSE(ops().test8doFileMove(item(), FileMode::Copy, {}));
    // select(-1) leaves no target folder chosen, which gives the second message.
    targets().select(-1);
    EXPECT_FALSE(ops().test8doFileMove(item(), FileMode::Copy, {}));
    EXPECT_EQ(ui.messages(), (std::vector<std::string>{"file not exists", "No Directory <!>"}));
}

TEST_F(FileOperationsTest, a_copy_with_the_check_box_files_the_copy_and_undo_offers_to_delete_it) {
    const std::string source = file("src/a.txt", "alpha");
    openOne(source);
    // With the copy dialog's check box set, the copy is filed as a new item and the choice is kept
    // in addCopyItem.
    dialogs.checkBox = true;
    ui.answerNext(Answer::Yes);
    core().dispatchCommand(kTagFileCopy);
    EXPECT_EQ(ui.questions(), std::vector<std::string>{"COPY file to:\r\r" + target});
    EXPECT_TRUE(ops().addCopyItem);  // remembered for the next copy
    EXPECT_EQ(readFile(source), "alpha");
    EXPECT_EQ(readFile(target + "/a.txt"), "alpha");
    // The new item for the copy comes first and the source item follows it.
    EXPECT_EQ(root()->child(0)->text(), target + "/a.txt");
    EXPECT_EQ(root()->child(1)->text(), source);
    EXPECT_EQ(recorder().at(recorder().top() - 1)->flags, edFileCopied);

    // Undo of the copy asks to delete the new item and then its copied file; both answers are
    // queued first.
    ui.answerNext(Answer::Ok);   // "Delete the item:"
    ui.answerNext(Answer::Yes);  // "Delete this copy of a file?"
    editor().undo();
    EXPECT_FALSE(exists(target + "/a.txt"));
    EXPECT_EQ(root()->childCount(), 1);
    EXPECT_EQ(readFile(source), "alpha");
}

TEST_F(FileOperationsTest, a_link_is_a_symbolic_link_and_never_replaces_anything) {
    const std::string source = file("src/a.txt", "alpha");
    openOne(source);
    ui.answerNext(Answer::Ok);
    // A link is made even though the call returns false.
    EXPECT_FALSE(ops().test8doFileMove(item(), FileMode::Link, {}));  // the item stays
    EXPECT_EQ(std::filesystem::read_symlink(target + "/a.txt").string(), source);
    EXPECT_EQ(item()->text(), source);
    // A second link to the same name is refused instead of replacing the first.
    ui.answerNext(Answer::Ok);
    EXPECT_FALSE(ops().test8doFileMove(item(), FileMode::Link, {}));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"ERROR: LINK already exists"});
}

TEST_F(FileOperationsTest, a_dialog_move_goes_to_the_chosen_path) {
    const std::string source = file("src/a.txt", "alpha");
    openOne(source);
    // The faked save dialog returns this path, so the file is also renamed on the way.
    dialogs.savePath = target + "/renamed.txt";
    ui.answerNext(Answer::Ok);
    core().dispatchCommand(kTagFileMoveDialog);
    EXPECT_EQ(dialogs.offeredTitle, "Move File");
    // The dialog is offered the target folder with the file's current name.
    EXPECT_EQ(dialogs.offeredPath, target + "/a.txt");
    EXPECT_EQ(readFile(target + "/renamed.txt"), "alpha");
    EXPECT_EQ(item()->text(), target + "/renamed.txt");
}

TEST_F(FileOperationsTest, the_same_path_question_rebuilds_the_folders_on_the_other_drive) {
    const std::string source = file("D/a/b/f.txt", "f");
    const std::string driveE = files.file("E");
    openWithTarget({"Root", "\t# " + source}, driveE);
    // The three paths act as mount points; source sits under D, so its folders below D are a/b/.
    ops().setMountPoints({"/", files.file("D"), driveE});
    ops().samePathOption = true;
    // The folder question comes before the move confirmation, so Yes is queued ahead of Ok.
    ui.answerNext(Answer::Yes);
    ui.answerNext(Answer::Ok);
    EXPECT_TRUE(ops().test8doFileMove(root()->child(0), FileMode::Move, {}));
    EXPECT_EQ(ui.questions().front(),
              "Create / use source file path for target file path?\r\ra/b/");
    EXPECT_EQ(readFile(driveE + "/a/b/f.txt"), "f");
    EXPECT_EQ(root()->child(0)->text(), driveE + "/a/b/f.txt");
}

TEST_F(FileOperationsTest, a_repeated_move_goes_on_into_the_next_group_and_skips_taken_names) {
    const std::string a = file("src/a.txt", "a"), b = file("src/b.txt", "b");
    const std::string c = file("src/c.txt", "c");
    file("dst/b.txt", "taken");
    target = files.file("dst");
    // a and b sit in group 1, c in group 2; b's name is already taken in the target.
    openWithTarget({"Root", "\tgroup 1", "\t\t# " + a, "\t\t# " + b, "\tgroup 2", "\t\t# " + c},
                   target);
    select(node(a));
    // With repeatOption set, one Yes to "Repeat all without ask?" carries the move over the
    // following items without further questions.
    ops().repeatOption = true;
    ui.answerNext(Answer::Yes);  // "Repeat all without ask?"
    core().dispatchCommand(kTagFileMove);
    EXPECT_EQ(ui.questions(), std::vector<std::string>{"Repeat all without ask?"});
    EXPECT_EQ(readFile(target + "/a.txt"), "a");
    EXPECT_EQ(readFile(target + "/c.txt"), "c");
    EXPECT_EQ(readFile(target + "/b.txt"), "taken");
    EXPECT_EQ(readFile(b), "b");
    // b is skipped with a message rather than replacing the taken file, and the move goes on to c.
    EXPECT_EQ(ui.messages(),
              std::vector<std::string>{"Not replaced, the name is taken in the target folder:\r" +
                                       target + "/b.txt"});
    // The selection ends on the last moved item, at its new path.
    EXPECT_EQ(core().session().tree().selected()->text(), target + "/c.txt");
}

TEST_F(FileOperationsTest, an_item_dropped_on_the_box_moves_its_file_or_copies_with_ctrl) {
    const std::string source = file("src/a.txt", "alpha");
    openOne(source);
    ui.answerNext(Answer::Yes);
    // With the second argument true the file is copied and the item keeps the source path; false
    // moves it and the item follows.
    EXPECT_TRUE(targets().itemDropped(item(), true, false, false));
    EXPECT_EQ(readFile(target + "/a.txt"), "alpha");
    EXPECT_EQ(item()->text(), source);
    // The copy is removed so the move that follows finds the name free.
    std::filesystem::remove(target + "/a.txt");
    ui.answerNext(Answer::Ok);
    EXPECT_TRUE(targets().itemDropped(item(), false, false, false));
    EXPECT_EQ(item()->text(), target + "/a.txt");
}

}  // namespace
}  // namespace quib::test
