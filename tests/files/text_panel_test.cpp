// The text panel: edit mode, saving on close with the file's own encoding and line ends, and
// the questions when the item was deleted or re-pointed, or the file changed on disk.
#include <filesystem>

#include "files/execution_fixture.h"
#include "support/temp_dir.h"

namespace quib::test {
namespace {

class TextPanelTest : public ExecutionTest {
protected:
    // Shows the file of the item, switches to edit mode and types.
    void editShown(const std::string& path, const std::string& typed) {
        ASSERT_TRUE(execute(path));
        panel().toggleEditMode();
        ASSERT_TRUE(shown().editMode());
        shown().type(typed);
    }
};

TEST_F(TextPanelTest, closing_saves_in_the_files_encoding_and_line_ends) {
    struct Case {
        std::string bytes, typed, saved;
    };
    const std::vector<Case> cases = {
        // Windows-1252 with CRLF stays so; the letter typed is written as its one byte.
        {"Gr\xFC\xDF"
         "e\r\nzwei\r\n",
         "\xC3\xA4",
         "Gr\xFC\xDF"
         "e\r\nzwei\r\n\xE4"},
        // UTF-8 with LF stays UTF-8, a byte order mark stays in front.
        {"\xC3\xBC"
         "ber\nx",
         "\n\xE2\x82\xAC",
         "\xC3\xBC"
         "ber\nx\n\xE2\x82\xAC"},
        {"\xEF\xBB\xBFmark\n", "!", "\xEF\xBB\xBFmark\n!"},
        // A character Windows-1252 lacks turns the file into UTF-8 rather than losing it.
        {"caf\xE9\r\n", "\xE2\x86\x92", "caf\xC3\xA9\r\n\xE2\x86\x92"},
    };
    int n = 0;
    std::vector<std::string> lines = {"Root"};
    std::vector<std::string> paths;
    for (const Case& c : cases) {
        paths.push_back(file("t" + std::to_string(n++) + ".txt", c.bytes));
        lines.push_back("\t# " + paths.back());
    }
    open(lines);
    for (size_t i = 0; i < cases.size(); ++i) {
        editShown(paths[i], cases[i].typed);
        ui.answerNext(Answer::Yes);
        panel().toggleEditMode();  // F2 again: leave edit mode, saving
        EXPECT_EQ(readFile(paths[i]), cases[i].saved) << i;
        EXPECT_EQ(status(), "   SAVED: " + paths[i]);
        EXPECT_FALSE(shown().editMode());
        EXPECT_TRUE(panel().fileLoaded());
    }
    // No stray temporary files beside them.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(files.path()), {}),
              static_cast<long>(cases.size()));
}

TEST_F(TextPanelTest, no_drops_the_changes_and_hide_empties_the_panel) {
    const std::string path = file("keep.txt", "old\n");
    open({"Root", "\t# " + path});
    editShown(path, "new");
    ui.answerNext(Answer::No);
    EXPECT_TRUE(panel().textPanelClose(true));
    EXPECT_EQ(readFile(path), "old\n");
    EXPECT_FALSE(shown().visible());
    EXPECT_FALSE(panel().fileLoaded());
}

TEST_F(TextPanelTest, a_deleted_item_saves_through_the_dialog_at_the_old_address) {
    const std::string path = file("del.txt", "a");
    const std::string elsewhere = files.file("saved-as.txt");
    open({"Root", "\t. keep", "\t# " + path});
    editShown(path, "b");
    select(node(path));
    ui.answerNext(Answer::Ok);  // delete the item
    ui.answerNext(Answer::No);  // but not the file
    core().session().editor().node_delete(node(path));
    dialogs.savePath = elsewhere;
    ui.answerNext(Answer::Yes);  // save changes
    panel().textPanelClose(true);
    EXPECT_EQ(dialogs.savePathOffered, path);
    EXPECT_EQ(readFile(elsewhere), "ab");
    EXPECT_EQ(readFile(path), "a");
    const std::vector<std::string> messages = ui.messages();
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages[messages.size() - 2],
              "File-item has been deleted.\rThe old file address is used = " + path);
    EXPECT_EQ(messages.back(), "Changes have been saved to: \r" + elsewhere);
}

TEST_F(TextPanelTest, a_re_pointed_item_offers_its_new_address) {
    const std::string path = file("old.txt", "1");
    const std::string moved = file("new.txt", "1");
    open({"Root", "\t# " + path});
    editShown(path, "2");
    ui.answerNext(Answer::Ok);  // the new file exists already
    ui.answerNext(Answer::Ok);  // a file reference is lost
    edit(node(path), "# " + moved);
    dialogs.savePath = moved;
    ui.answerNext(Answer::Yes);  // save changes
    ui.answerNext(Answer::Yes);  // use the new address
    panel().textPanelClose(false);
    EXPECT_EQ(ui.questions().back(),
              "File-item has been changed.\rThe NEW file address is used = " + moved);
    EXPECT_EQ(dialogs.savePathOffered, moved);
    EXPECT_EQ(readFile(moved), "12");
    EXPECT_EQ(readFile(path), "1");
    EXPECT_EQ(panel().viewerFilePath(), moved);
}

TEST_F(TextPanelTest, a_file_changed_on_disk_is_not_replaced_without_yes) {
    const std::string path = file("shared.txt", "mine");
    open({"Root", "\t# " + path});
    editShown(path, "+panel");
    writeFile(path, "theirs, longer");
    dialogs.savePath = "";       // the save dialog is cancelled
    ui.answerNext(Answer::Yes);  // save changes
    ui.answerNext(Answer::No);   // do not replace their version
    panel().textPanelClose(false);
    EXPECT_EQ(readFile(path), "theirs, longer");
    EXPECT_EQ(dialogs.savePathOffered, path);
    ui.answerNext(Answer::Yes);
    ui.answerNext(Answer::Yes);
    panel().toggleEditMode();
    shown().type("!");
    panel().textPanelClose(false);
    EXPECT_EQ(readFile(path), "mine+panel!");
}

TEST_F(TextPanelTest, a_failed_save_keeps_the_text_in_the_panel) {
    const std::string path = file("gone/vanishing.txt", "x");
    open({"Root", "\t# " + path});
    editShown(path, "y");
    std::filesystem::remove_all(files.file("gone"));  // the stick was pulled
    ui.answerNext(Answer::Yes);
    panel().textPanelClose(true);
    EXPECT_EQ(ui.messages().back(), "The text-file could not be saved:\r" + path);
    EXPECT_TRUE(shown().visible());
    EXPECT_EQ(shown().text(), "xy");
    EXPECT_TRUE(shown().isModified());
    EXPECT_TRUE(panel().fileLoaded());
}

TEST_F(TextPanelTest, closing_the_store_offers_to_save) {
    const std::string path = file("last.txt", "a");
    open({"Root", "\t# " + path});
    editShown(path, "b");
    ui.answerNext(Answer::Yes);
    core().resetMainWindow();
    EXPECT_EQ(readFile(path), "ab");
    EXPECT_FALSE(panel().fileLoaded());
}

TEST_F(TextPanelTest, a_save_keeps_a_private_file_private_and_writes_through_a_link) {
    const std::string real = file("private/diary.txt", "dear");
    const std::string link = files.file("diary-link.txt");
    std::filesystem::permissions(
        real, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::filesystem::create_symlink(real, link);
    open({"Root", "\t# " + link});
    editShown(link, " diary");
    ui.answerNext(Answer::Yes);
    panel().textPanelClose(true);
    EXPECT_EQ(readFile(real), "dear diary");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::filesystem::status(real).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace
}  // namespace quib::test
