// The Paste command: availability, the question for long lists, item tree files.
#include "editing/paste/paste_command.h"

#include <fstream>

#include "util/file_helpers.h"

#include "paste/paste_fixture.h"

namespace quib::test {
namespace {

class PasteCommand : public PasteTest {
protected:
    void SetUp() override {
        PasteTest::SetUp();
        openTree({"Root", "\t. W", "\t. X", "\t", "\t\xB0. W"});
        start = image();
    }
    ClipboardContent text(const std::string& t) { return ClipboardContent{t, {}, {}}; }
    StoreImage start;
};

TEST_F(PasteCommand, pastes_the_clipboard_text_before_the_selection_with_the_new_item_sound) {
    select(node("X"));
    ASSERT_TRUE(paster().pasteCommand(text("one\r\ntwo\r\n"), false));
    EXPECT_EQ(childTexts(root()), (std::vector<std::string>{"W", "one", "two", "X", " ", "W"}));
    EXPECT_EQ(ui.events().back().kind, HeadlessUi::Event::Sound);
    EXPECT_EQ(ui.events().back().text, "2");
}

TEST_F(PasteCommand, ten_entries_or_more_must_be_confirmed) {
    select(node("X"));
    std::string ten;
    for (int i = 0; i < 10; ++i) ten += "line" + std::to_string(i) + "\n";
    ten.pop_back();
    ui.answerNext(Answer::No);
    EXPECT_FALSE(paster().pasteCommand(text(ten), false));
    EXPECT_EQ(ui.questions(), (std::vector<std::string>{"Insert 10 items?"}));
    EXPECT_EQ(image(), start);
    ui.answerNext(Answer::Yes);
    ASSERT_TRUE(paster().pasteCommand(text(ten), false));
    EXPECT_EQ(childTexts(root()).size(), 14u);
}

TEST_F(PasteCommand, is_refused_where_the_menu_would_not_offer_it) {
    struct Case {
        const char* selected;
        bool inside;
    } cases[] = {{nullptr, false}, {" ", true}, {"W", true}};
    for (const Case& c : cases) {
        select(c.selected ? node(c.selected) : root());
        if (c.selected && std::string(c.selected) == "W") select(root()->child(3));  // the link
        EXPECT_FALSE(paster().pasteAvailable(text("a1"), c.inside));
        EXPECT_FALSE(paster().pasteCommand(text("a1"), c.inside));
    }
    select(node("X"));
    EXPECT_FALSE(paster().pasteAvailable(ClipboardContent{}, false));
    EXPECT_TRUE(paster().pasteAvailable(text("a1"), true));
    EXPECT_EQ(image(), start);
}

TEST_F(PasteCommand, an_item_tree_file_is_inserted_with_its_content_as_a_tree) {
    const std::string itf = files.file("plan.itf.txt");
    writeFile(itf, "Plan\r\n\t. step one\r\n\t. step two\r\n");
    select(node("X"));
    ui.answerNext(Answer::Yes);
    ASSERT_TRUE(paster().pasteCommand(ClipboardContent{{}, {itf}, {}}, false));
    EXPECT_EQ(ui.questions(), (std::vector<std::string>{"Insert file content (quibTreeFile)?"}));
    EXPECT_EQ(childTexts(root()), (std::vector<std::string>{"W", itf, "Plan", "X", " ", "W"}));
    EXPECT_EQ(childTexts(node("Plan")), (std::vector<std::string>{"step one", "step two"}));
    EXPECT_EQ(clipboard.text(), "Plan\r\n\t. step one\r\n\t. step two");
    // The file item and the content are two steps.
    EXPECT_EQ(recorder().top(), 5);
}

TEST_F(PasteCommand, an_item_tree_file_over_32_mb_is_refused_before_it_is_read) {
    const std::string itf = files.file("huge.itf.txt");
    {
        std::ofstream out(itf, std::ios::binary);
        out << "Plan\r\n";
        out.seekp(kMaxWholeTextFile);  // sparse: no disk is filled
        out << "\tend";
    }
    select(node("X"));
    ui.answerNext(Answer::Yes);
    EXPECT_FALSE(paster().pasteCommand(ClipboardContent{{}, {itf}, {}}, false));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{tooLargeText(itf)});
    EXPECT_EQ(image(), start);
}

TEST_F(PasteCommand, an_item_tree_file_named_by_a_text_line_is_recognised_too) {
    const std::string itf = files.file("Plan.ITF.txt");
    writeFile(itf, "Plan\n\tstep one\n\tstep two\n");
    select(node("X"));
    ui.answerNext(Answer::No);
    ASSERT_TRUE(paster().pasteCommand(text("# " + itf), false));
    EXPECT_EQ(childTexts(root()), (std::vector<std::string>{"W", itf, "X", " ", "W"}));
}

TEST_F(PasteCommand, an_item_tree_file_of_too_few_lines_keeps_its_file_item_only) {
    struct Case {
        const char* content;
    } cases[] = {{""}, {"one\r\ntwo\r\n"}, {"one\r\nab\r\nthree\r\n"}};
    for (const Case& c : cases) {
        const std::string itf = files.file("short.itf.txt");
        writeFile(itf, c.content);
        select(node("X"));
        ui.answerNext(Answer::Yes);
        EXPECT_FALSE(paster().pasteCommand(ClipboardContent{{}, {itf}, {}}, false));
        EXPECT_EQ(ui.messages().back(), itemTreeLinesMessage());
        EXPECT_EQ(node("X")->previousSibling()->text(), itf);
    }
    EXPECT_EQ(itemTreeLinesMessage(),
              "List is empty or less then 3 line(s) or string shorter then 3 character.");
    EXPECT_EQ(ui.messages().size(), 3u);
}

TEST_F(PasteCommand, a_file_list_is_pasted_as_files_even_when_text_came_along) {
    writeFile(files.file("a.txt"), "a");
    select(node("X"));
    ASSERT_TRUE(
        paster().pasteCommand(ClipboardContent{"ignored", {files.file("a.txt")}, {}}, false));
    EXPECT_EQ(node("X")->previousSibling()->text(), files.file("a.txt"));
}

}  // namespace
}  // namespace quib::test
