// wi_pasteInProc with file lists and pasted paths, with and without file recognition.
#include <sys/time.h>

#include <ctime>
#include <filesystem>

#include "paste/paste_fixture.h"

namespace quib::test {
namespace {

namespace fs = std::filesystem;

// Pictures are described by name and extension; everything else stays a plain file item.
class PictureRecognizer : public FileRecognizer {
public:
    FileGuess file2itemText(const std::string& path, bool colourSample) override {
        asked.push_back(path);
        lastColourSample = colourSample;
        if (path.size() < 4 || path.substr(path.size() - 4) != ".jpg") return {};
        const std::string name = path.substr(path.find_last_of('/') + 1);
        return FileGuess{53, name.substr(0, name.size() - 4) + " (jpg)", ""};
    }
    std::vector<std::string> asked;
    bool lastColourSample = false;
};

// The file's modification time becomes 4 March 2025, noon local time.
void dateFile(const std::string& path) {
    std::tm moment{};
    moment.tm_year = 125;
    moment.tm_mon = 2;
    moment.tm_mday = 4;
    moment.tm_hour = 12;
    moment.tm_isdst = -1;
    timeval times[2] = {{std::mktime(&moment), 0}, {std::mktime(&moment), 0}};
    ASSERT_EQ(utimes(path.c_str(), times), 0);
}

class PasteFiles : public PasteTest {
protected:
    void SetUp() override {
        PasteTest::SetUp();
        openTree({"Root", "\t. W", "\t. X"});
        writeFile(files.file("notes.txt"), "n");
        writeFile(files.file("Holiday 12.jpg"), "jpeg");
        fs::create_directories(files.file("folder"));
        dateFile(files.file("Holiday 12.jpg"));
    }
};

TEST_F(PasteFiles, files_and_folders_become_file_items_in_list_order) {
    ASSERT_TRUE(pasteFiles(
        {files.file("notes.txt"), files.file("folder"), files.file("Holiday 12.jpg")}, node("X")));
    EXPECT_EQ(childTexts(root()),
              (std::vector<std::string>{"W", files.file("notes.txt"), files.file("folder"),
                                        files.file("Holiday 12.jpg"), "X"}));
    EXPECT_EQ(childTypes(root()), (std::vector<int>{5, 83, 83, 83, 5}));
    ASSERT_EQ(recorder().top(), 4);
    // The top record is a file item: the carrier names it, as there is no description.
    EXPECT_EQ(recorder().at(3)->text, "# " + files.file("notes.txt"));
}

TEST_F(PasteFiles, a_recognised_file_gets_a_description_item_and_a_second_paste_a_number) {
    PictureRecognizer pictures;
    paster().setFileRecognizer(&pictures);
    const std::string picture = files.file("Holiday 12.jpg");
    ASSERT_TRUE(pasteFiles({picture}, node("X")));
    TreeNode* description = node("X")->previousSibling();
    EXPECT_EQ(description->type(), 53);
    EXPECT_EQ(description->text(), ".25.0304 - Holiday 12 (jpg)");
    EXPECT_EQ(childTexts(description), (std::vector<std::string>{picture}));
    // Description and file item are one paste: the carrier names the description.
    ASSERT_EQ(recorder().top(), 3);
    EXPECT_EQ(recorder().at(2)->text, "< .25.0304 - Holiday 12 (jpg)");
    EXPECT_EQ(session().tree().selected(), description);
    EXPECT_TRUE(description->expanded());

    ASSERT_TRUE(pasteFiles({picture}, node("X")));
    EXPECT_EQ(node("X")->previousSibling()->text(), ".25.0304 - Holiday 12 (jpg) - [quIb=2]");
    EXPECT_FALSE(pictures.lastColourSample);
}

TEST_F(PasteFiles, item_tree_file_mode_adds_a_blank_line_to_the_description) {
    PictureRecognizer pictures;
    paster().setFileRecognizer(&pictures);
    ASSERT_TRUE(paster().wi_pasteInProc(PasteList{{files.file("Holiday 12.jpg")}, true}, node("X"),
                                        false, true, true));
    TreeNode* description = node("X")->previousSibling();
    EXPECT_EQ(childTypes(description), (std::vector<int>{83, 7}));
    ASSERT_EQ(recorder().top(), 4);
    EXPECT_EQ(recorder().at(3)->text, "< .25.0304 - Holiday 12 (jpg)");
}

TEST_F(PasteFiles, a_pasted_path_of_an_existing_file_is_pasted_as_that_file) {
    PictureRecognizer pictures;
    paster().setFileRecognizer(&pictures);
    ASSERT_TRUE(pasteText(files.file("Holiday 12.jpg") + "\n/no/such/file here", node("X")));
    EXPECT_EQ(pictures.asked, (std::vector<std::string>{files.file("Holiday 12.jpg")}));
    EXPECT_EQ(childTypes(root()), (std::vector<int>{5, 53, 1, 5}));
    EXPECT_EQ(childTexts(root())[2], "/no/such/file here");
}

TEST_F(PasteFiles, a_name_the_code_page_could_not_show_is_reported_and_skipped) {
    ASSERT_TRUE(pasteFiles({files.file("notes.txt"), files.file("caf?.txt")}, node("X")));
    EXPECT_EQ(ui.messages(),
              (std::vector<std::string>{"couldn't get the origin fileName\r\r\"caf?.txt\""}));
    EXPECT_EQ(childTexts(root()), (std::vector<std::string>{"W", files.file("notes.txt"), "X"}));
    EXPECT_EQ(recorder().top(), 1);
}

TEST_F(PasteFiles, a_file_list_goes_inside_as_first_children) {
    ASSERT_TRUE(pasteFiles({files.file("notes.txt")}, node("W"), true));
    EXPECT_EQ(childTexts(node("W")), (std::vector<std::string>{files.file("notes.txt")}));
    EXPECT_EQ(session().tree().selected(), node("W"));
}

}  // namespace
}  // namespace quib::test
