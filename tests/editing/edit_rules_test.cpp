// The rules that refuse an edit or make it ask: unique types, money items, functional types,
// file names, renaming a file item's file.
#include <filesystem>

#include "editing/session_fixture.h"

namespace quib::test {
namespace {

// Each test opens a store with real files behind its file items in `files`. It holds two master
// keys, a report, money items including two equal ones, two money dirs, a file item, a plain
// holder and a parent describing a picture file item.
class EditRules : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        files = home.file("files");
        writeFile(files + "/old.txt", "old");
        writeFile(files + "/taken.txt", "taken");
        writeFile(files + "/Holiday 12.jpg", "jpg");
        // Root children by index: 0 and 1 masters, 2 report, 3 lunch, 4 and 5 dup, 6 and 7 money
        // dirs, 8 the old.txt file item, 9 holder, 10 the picture's parent.
        open({"Root", "\t++ master one", "\t++ master two", "\t~~ report one", "\t* 12.50 lunch",
              "\t* dup", "\t* dup", "\t** Bank account\\\\2026", "\t** Cash box account",
              "\t# " + files + "/old.txt", "\t. holder", "\t26.1211 - Holiday 12 (jpg)",
              "\t\t# " + files + "/Holiday 12.jpg"});
        start = image();
    }
    // Edits and expects the refusal `message` with nothing changed.
    void expectRefused(const std::string& item, const std::string& typed,
                       const std::string& message) {
        // A refused edit must leave its message last, the image as opened and no record.
        edit(node(item), typed);
        ASSERT_FALSE(ui.messages().empty()) << typed;
        EXPECT_EQ(ui.messages().back(), message) << typed;
        EXPECT_EQ(image(), start) << typed;
        EXPECT_EQ(recorder().top(), 0) << typed;
    }
    std::string files;
    StoreImage start;
};

TEST_F(EditRules, a_master_key_and_a_report_exist_once) {
    // A second master key is refused even when typed with extra spaces, and a second report is
    // refused likewise.
    expectRefused("master two", "++  master one", "Master Key already exist");
    expectRefused("holder", "~~ report one", "Report Item already exist");
    // The refused item keeps its text in the tree as well.
    EXPECT_EQ(node("master two")->text(), "master two");
}

TEST_F(EditRules, money_items_keep_their_rules) {
    // Three money rules. An automatic array cannot be edited, a second money dir is refused and
    // names the existing one, and a money target may not repeat an existing target text.
    expectRefused("Bank account\\\\2026", "**  Bank account\\\\2027",
                  "Editing the automatic array are without effect");
    expectRefused("Cash box account", "**  Bank account//x",
                  "MoneyDIR already exist\r\rBank account\\\\2026");
    expectRefused("12.50 lunch", "*  Cash box account",
                  "this MONEY target already exist or target dublicates\r\r\"Cash box "
                  "account\"");
}

TEST_F(EditRules, a_short_money_account_name_shows_an_error_and_changes_nothing) {
    // A money account name under six characters is refused.
    edit(node("Cash box account"), "**  Cash");
    EXPECT_EQ(ui.messages().back(), "MoneyDIR need minimum 6 chars");
    // The tree shows the item with "Error - " in front of its old text, while the store stays as
    // opened.
    EXPECT_EQ(root()->child(7)->text(), "Error - Cash box account");
    EXPECT_EQ(image(), start);
}

TEST_F(EditRules, a_money_duplicate_asks_before_its_edit_and_cannot_change_its_type) {
    // Yes answers the duplicate warning, so the edit box opens on the second dup.
    ui.answerNext(Answer::Yes);
    ASSERT_TRUE(editor().beginEdit(root()->child(5)).has_value());
    EXPECT_EQ(ui.questions().back(),
              "(Irregular) MONEY dublicates exist!\rYou can select the correct item by "
              "Shift+Ctrl+Q\r\rOr edit the current selected dublicate?");
    // Turning the dup into a plain "." item is refused because duplicates exist, and the store
    // stays as opened.
    editor().endEdit(".  dup");
    EXPECT_EQ(ui.messages().back(), "Money Dulblikates exist, cannot change type");
    EXPECT_EQ(image(), start);
    // No to the same warning gives no edit box.
    ui.answerNext(Answer::No);
    EXPECT_FALSE(editor().beginEdit(root()->child(5)).has_value());
}

TEST_F(EditRules, leaving_a_functional_type_asks_first) {
    // Cancel answers the warning about leaving the file type, so nothing changes.
    ui.answerNext(Answer::Cancel);
    edit(node(files + "/old.txt"), ".  old");
    EXPECT_EQ(ui.questions().back(), "ATTENTION: \r\rYou will change a functional item type !\r\r");
    EXPECT_EQ(image(), start);
    ui.answerNext(Answer::Ok);
    edit(node(files + "/old.txt"), ".  old");
    // After Ok the old file item is a plain type-5 item at the same index 8.
    EXPECT_EQ(root()->child(8)->type(), 5);
}

TEST_F(EditRules, a_file_name_with_forbidden_characters_is_refused) {
    // The same refusal comes for a forbidden character in the name and for a path with a backslash
    // and a colon, shown under the "File name error" caption.
    expectRefused("holder", "# " + files + "/a?b.txt", "Forbidden chars = / : * ? \" < > | ");
    expectRefused("holder", "# C:\\files/a.txt", "Forbidden chars = / : * ? \" < > | ");
    EXPECT_EQ(ui.events().back().caption, "File name error");
}

TEST_F(EditRules, a_new_file_name_renames_the_file_when_the_user_says_yes) {
    ui.answerNext(Answer::Yes);
    // The spaces around "new" are dropped, so the file is renamed to new.txt.
    edit(node(files + "/old.txt"), "#   " + files + "/ new .txt");
    EXPECT_EQ(ui.questions().back(), "Change file name?");
    EXPECT_TRUE(std::filesystem::exists(files + "/new.txt"));
    EXPECT_FALSE(std::filesystem::exists(files + "/old.txt"));
    ASSERT_EQ(recorder().top(), 1);
    // px holds minus edChangeRename to mark that the step renamed the file, and its undo renames
    // it back.
    EXPECT_EQ(recorder().at(0)->px, -edChangeRename);
    editor().undo();  // renames back without asking
    EXPECT_TRUE(std::filesystem::exists(files + "/old.txt"));
    EXPECT_FALSE(std::filesystem::exists(files + "/new.txt"));
    EXPECT_EQ(image(), start);
}

TEST_F(EditRules, a_new_file_name_keeps_the_file_when_the_user_says_no) {
    ui.answerNext(Answer::No);
    edit(node(files + "/old.txt"), "#   " + files + "/ new .txt");
    EXPECT_TRUE(std::filesystem::exists(files + "/old.txt"));
    EXPECT_EQ(root()->child(8)->text(), files + "/new.txt");
    // With No only the text changes, and px stays 0.
    EXPECT_EQ(recorder().at(0)->px, 0);
}

TEST_F(EditRules, a_file_name_that_exists_or_another_folder_only_change_the_text) {
    // Two Ok answers: one to go on though taken.txt exists, one to the warning about the lost file
    // reference.
    ui.answerNext(Answer::Ok);
    ui.answerNext(Answer::Ok);
    edit(node(files + "/old.txt"), "#   " + files + "/ taken .txt");
    EXPECT_EQ(ui.questions(),
              (std::vector<std::string>{"File exists already!\r\rChange item nevertheless?",
                                        "You will lose a file reference (case non multi) !"}));
    // The file on disk keeps its old name and content; only the item text changes.
    EXPECT_EQ(readFile(files + "/old.txt"), "old");
    ui.answerNext(Answer::Ok);
    // A path in another folder is not a rename. After Ok only the item text takes the new path.
    edit(node(files + "/taken.txt"), "#   " + home.file("elsewhere/taken.txt"));
    EXPECT_EQ(ui.questions().back(),
              "File move via edit and undo/redo not implemented yet\r\rChange item "
              "nevertheless?");
    EXPECT_EQ(root()->child(8)->text(), home.file("elsewhere/taken.txt"));
}

TEST_F(EditRules, a_renamed_picture_offers_its_new_name_to_the_describing_parent) {
    // The first Yes renames the file, and the second lets the parent take the new name.
    ui.answerNext(Answer::Yes);
    ui.answerNext(Answer::Yes);
    edit(node(files + "/Holiday 12.jpg"), "#   " + files + "/ Holiday 13 .png");
    EXPECT_EQ(ui.questions().back(), "Adopt new file name at parent?");
    // The parent keeps its front part and takes the new stem and extension, "Holiday 13 (png)".
    EXPECT_EQ(root()->child(10)->text(), "26.1211 - Holiday 13 (png)");
    EXPECT_TRUE(std::filesystem::exists(files + "/Holiday 13.png"));
    editor().undo();  // the parent
    editor().undo();  // the file item, renamed back
    EXPECT_EQ(image(), start);
    EXPECT_TRUE(std::filesystem::exists(files + "/Holiday 12.jpg"));
}

}  // namespace
}  // namespace quib::test
