// The target box's own commands on the list, the new text file and the deleted-files entries.
#include <filesystem>

#include "app/exec_commands.h"
#include "app/subsystems.h"
#include "targets/targets_fixture.h"

namespace quib::test {

namespace {

class TargetBoxCommandsTest : public TargetsTest {
protected:
    // Reads the list's entries afresh on each call, so counts follow every change.
    std::vector<std::string> listed() { return targets().list().entries(); }
};

TEST_F(TargetBoxCommandsTest, a_dropped_file_adds_its_folder_once_and_remove_asks_first) {
    const std::string target = files.file("dst");
    openWithTarget({"Root"}, target);
    // Counts the entry openWithTarget added, together with any entries listed before it.
    const size_t before = listed().size();
    const std::string other = file("other/x.txt");
    // Dropping a file adds the folder that holds it, not the file, and selects that folder.
    EXPECT_TRUE(targets().addDropped({other}));
    EXPECT_EQ(listed().back(), files.file("other"));
    EXPECT_EQ(targets().selectedFolder(), files.file("other"));
    // Listed already: the entry is selected and the user told.
    EXPECT_FALSE(targets().addDropped({target + "/"}));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Directory already noted"});
    EXPECT_EQ(targets().selectedFolder(), target);

    // Cancel leaves the list unchanged. The Ok that follows removes the selected entry, which is
    // the target again after the drop above.
    ui.answerNext(Answer::Cancel);
    core().dispatchCommand(kTagRemoveTarget);
    EXPECT_EQ(listed().size(), before + 1);
    ui.answerNext(Answer::Ok);
    core().dispatchCommand(kTagRemoveTarget);
    EXPECT_EQ(ui.questions().back(), target + "\r\rDelete this targetBox item?");
    EXPECT_EQ(listed().size(), before);
    // The entry now at the same position is selected: the folder dropped after it.
    EXPECT_EQ(targets().selectedFolder(), files.file("other"));
}

TEST_F(TargetBoxCommandsTest, a_missing_target_folder_is_reported_and_can_be_created) {
    const std::string target = files.file("dst");
    openWithTarget({"Root"}, target);
    // Removes the empty target folder. The menu offers to create it only while it is missing.
    std::filesystem::remove(target);
    EXPECT_TRUE(targets().menuState(false).createFolder);
    core().dispatchCommand(kTagOpenTargetFolder);
    // Opening a missing folder only reports it; creating it is a separate command.
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"DIR not exists: \"" + target + "\""});
    core().dispatchCommand(kTagCreateTargetFolder);
    EXPECT_TRUE(std::filesystem::is_directory(target));
    EXPECT_FALSE(targets().menuState(false).createFolder);
}

TEST_F(TargetBoxCommandsTest, a_new_text_file_is_named_after_the_item_and_filed_into_it) {
    const std::string target = files.file("dst");
    // The "::" in the item text becomes "_" in the file name.
    openWithTarget({"Root", "\t. shop:: buy milk"}, target);
    select(node("shop:: buy milk"));
    // With a plain text item selected, new text file is enabled while move is not.
    EXPECT_TRUE(targets().menuState(false).newTextFile);
    EXPECT_FALSE(targets().menuState(false).move);
    core().dispatchCommand(kTagNewTextFile);
    const std::string path = target + "/shop_buy milk.txt";
    EXPECT_EQ(dialogs.offeredPath, path);
    // The file holds its path, a blank line, the item text, a blank line, 43 dashes and a final
    // blank line.
    EXPECT_EQ(readFile(path), path + "\n\nshop:: buy milk\n\n" + std::string(43, '-') + "\n\n");
    TreeNode* item = node("shop:: buy milk");
    ASSERT_EQ(item->childCount(), 1);
    // The file is filed into the item, directly or inside the title the paste gave it.
    TreeNode* filed = item->child(0);
    if (filed->type() != txFile && filed->childCount() > 0) filed = filed->child(0);
    EXPECT_EQ(filed->text(), path);
    // The new file is opened in the text panel and tied to the filed item through the item's data.
    EXPECT_EQ(core().subsystems().exec().textPanel().viewerFilePath(), path);
    EXPECT_EQ(core().subsystems().exec().textPanel().viewerItemIx(), filed->data());
}

TEST_F(TargetBoxCommandsTest, all_deleted_files_go_to_the_trash_after_a_question) {
    const std::string path = file("docs/a.txt", "alpha");
    openWithTarget({"Root", "\t# " + path}, files.file("dst"));
    // Nothing has been deleted yet, so the deleted-files entry is disabled.
    EXPECT_FALSE(targets().menuState(false).deletedFiles);
    ui.answerNext(Answer::Ok);
    ui.answerNext(Answer::Yes);
    // Deleting the file item, with the two queued answers, puts the file into deletedFolder and
    // enables the entry.
    ASSERT_TRUE(editor().node_delete(node(path)));
    EXPECT_TRUE(targets().menuState(false).deletedFiles);
    ui.answerNext(Answer::Ok);
    core().dispatchCommand(kTagTrashDeletedFiles);
    // After Ok, the whole folder moves to the trash in a time-stamped subfolder of quIb_del and no
    // longer exists in place.
    EXPECT_EQ(ui.questions().back(), "Move all deleted files to the trash?\r\r" + deletedFolder());
    EXPECT_FALSE(exists(deletedFolder()));
    EXPECT_EQ(readFile(home.file(".local/share/Trash/files/quIb_del/26_1211_0930_00/a.txt")),
              "alpha");
}

}  // namespace
}  // namespace quib::test
