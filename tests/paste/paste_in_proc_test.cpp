// wi_pasteInProc with lines: order, records, undo and redo, addresses and dropped lines.
#include "paste/paste_fixture.h"

namespace quib::test {
namespace {

const char* const kStart = "1 Root\n  5 W\n  5 X\n    5 X1\n  5 Y\n";

class PasteLines : public PasteTest {
protected:
    void SetUp() override {
        PasteTest::SetUp();
        openTree({"Root", "\t. W", "\t. X", "\t\t. X1", "\t. Y"});
        start = image();
        ASSERT_EQ(dump(), kStart);
    }
    StoreImage start;
};

TEST_F(PasteLines, three_lines_go_before_the_target_in_order_with_one_carrier) {
    ASSERT_TRUE(pasteText("a1\na2\na3", node("X")));
    EXPECT_EQ(dump(), "1 Root\n  5 W\n  1 a1\n  1 a2\n  1 a3\n  5 X\n    5 X1\n  5 Y\n");
    // Created from the last line to the first, each before the one created before it.
    ASSERT_EQ(recorder().top(), 4);
    EXPECT_EQ(recorder().at(0)->text, "a3");
    EXPECT_EQ(recorder().at(2)->text, "a1");
    EXPECT_EQ(recorder().at(3)->ix, edCarrierIx);
    EXPECT_EQ(recorder().at(3)->px, -3);
    EXPECT_EQ(recorder().at(3)->text, "a1");
    // The item now before the target is selected.
    EXPECT_EQ(session().tree().selected()->text(), "a3");
    EXPECT_EQ(image().children.at(1).size(), 6u);
}

TEST_F(PasteLines, one_undo_removes_the_whole_paste_and_redo_brings_it_back) {
    ASSERT_TRUE(pasteText("a1\na2\na3", node("X")));
    const StoreImage pasted = image();
    const std::string pastedDump = dump();
    ui.answerNext(Answer::Ok);
    ui.answerNext(Answer::Ok);
    editor().undo();
    EXPECT_EQ(ui.questions().front(), "Delete the item:\r\ra1");
    EXPECT_EQ(recorder().top(), 0);
    EXPECT_EQ(dump(), kStart);
    EXPECT_EQ(image().children, start.children);
    editor().redo();
    EXPECT_EQ(dump(), pastedDump);
    EXPECT_EQ(image(), pasted);
}

TEST_F(PasteLines, lines_pasted_inside_become_the_first_children) {
    ASSERT_TRUE(pasteText("b1\n. b2", node("X"), true));
    EXPECT_EQ(childTexts(node("X")), (std::vector<std::string>{"b1", "b2", "X1"}));
    EXPECT_EQ(childTypes(node("X")), (std::vector<int>{1, 5, 5}));
    EXPECT_EQ(session().tree().selected()->text(), "X");
    EXPECT_TRUE(node("X")->expanded());
    EXPECT_EQ(recorder().at(0)->pre, 0);
}

TEST_F(PasteLines, a_pasted_address_list_becomes_typed_items) {
    ASSERT_TRUE(pasteText(
        "www.example.org/a\nhttp://example.org/b\nhttps://example.org/c\nmailto:ann%40example.org"
        "\nplain text",
        node("Y")));
    TreeNode* root = this->root();
    EXPECT_EQ(childTypes(root), (std::vector<int>{5, 5, 85, 85, 85, 84, 1, 5}));
    EXPECT_EQ(childTexts(root),
              (std::vector<std::string>{"W", "X", "www.example.org/a", "example.org/b",
                                        "example.org/c", "ann@example.org", "plain text", "Y"}));
}

TEST_F(PasteLines, one_character_lines_are_dropped_and_counted) {
    ASSERT_TRUE(pasteText("a1\nb\n\nc3\n. d", node("X")));
    EXPECT_EQ(childTexts(root()), (std::vector<std::string>{"W", "a1", " ", "c3", "X", "Y"}));
    EXPECT_EQ(ui.messages(), (std::vector<std::string>{"insert 3 of 5 Items"}));
    EXPECT_EQ(ui.events().back().kind, HeadlessUi::Event::Message);
    EXPECT_EQ(ui.events()[ui.events().size() - 2].text, "0");  // the warning beep first
}

TEST_F(PasteLines, a_paste_of_only_dropped_lines_inserts_nothing) {
    EXPECT_FALSE(pasteText("a\nb", node("X")));
    EXPECT_EQ(ui.messages(), (std::vector<std::string>{"insert 0 of 2 Items"}));
    EXPECT_EQ(image(), start);
    EXPECT_EQ(recorder().top(), 0);
}

TEST_F(PasteLines, a_single_line_paste_writes_no_carrier) {
    ASSERT_TRUE(pasteText("[http://example.org/x]", node("X")));
    EXPECT_EQ(node("X")->previousSibling()->type(), 85);
    EXPECT_EQ(node("X")->previousSibling()->text(), "example.org/x");
    EXPECT_EQ(recorder().top(), 1);
}

TEST_F(PasteLines, a_web_address_with_a_parameter_asks_to_cut_it) {
    ui.answerNext(Answer::Yes);
    ASSERT_TRUE(pasteText("www.example.org/?id=3&utm=mail", node("X")));
    EXPECT_EQ(ui.questions(),
              (std::vector<std::string>{"Cut \"&\"-parameter => &utm=mail\r\r"
                                        "in => http://www.example.org/?id=3&utm=mail"}));
    EXPECT_EQ(node("X")->previousSibling()->text(), "www.example.org/?id=3");
    paster().options().skipLinkParameter = true;
    ASSERT_TRUE(pasteText("www.example.org/?id=4&utm=mail", node("X")));
    EXPECT_EQ(node("X")->previousSibling()->text(), "www.example.org/?id=4&utm=mail");
}

TEST_F(PasteLines, a_local_encyclopedia_address_may_become_the_online_one) {
    settings.wpWikiLink = "file:///wiki/";
    settings.wpWikiLink2 = "https://de.wikipedia.org/wiki/";
    ui.answerNext(Answer::Yes);
    ASSERT_TRUE(pasteText("file:///wiki/Berlin.htm", node("X")));
    EXPECT_EQ(
        ui.questions(),
        (std::vector<std::string>{"Convert to Wikipedia-address?\r\rfile:///wiki/Berlin.htm"}));
    EXPECT_EQ(node("X")->previousSibling()->type(), 85);
    EXPECT_EQ(node("X")->previousSibling()->text(), "de.wikipedia.org/wiki/Berlin.htm");
}

TEST_F(PasteLines, no_target_is_an_error_and_changes_nothing) {
    EXPECT_FALSE(paster().wi_pasteInProc(PasteList{{"a1"}, false}, nullptr, false, true, false));
    EXPECT_EQ(ui.messages(), (std::vector<std::string>{"Error: DropTarget = nil"}));
    EXPECT_EQ(image(), start);
}

TEST_F(PasteLines, nothing_goes_before_the_root) {
    EXPECT_FALSE(pasteText("a1", root()));
    EXPECT_EQ(ui.events().back().text, "0");
    EXPECT_EQ(image(), start);
}

TEST_F(PasteLines, a_failing_store_write_leaves_nothing_of_the_paste) {
    // The third new row is refused by the engine: the whole paste rolls back.
    execRaw(
        "CREATE TRIGGER refuse BEFORE INSERT ON itemsTab WHEN "
        "(SELECT COUNT(*) FROM itemsTab) >= 7 BEGIN SELECT RAISE(ABORT, 'full'); END;");
    EXPECT_FALSE(pasteText("a1\na2\na3", node("X")));
    EXPECT_EQ(image(), start);
    EXPECT_EQ(recorder().top(), 0);
    EXPECT_EQ(dump(), kStart);
}

TEST_F(PasteLines, hostile_lines_are_cleaned_and_none_is_lost) {
    const std::string controls("ctl\0\x01\x02text", 10);
    ASSERT_TRUE(pasteText(std::string(300, 'z') + "\n" + controls, node("X")));
    EXPECT_EQ(childTexts(root()),
              (std::vector<std::string>{"W", std::string(250, 'z'), "ctltext", "X", "Y"}));
    EXPECT_TRUE(ui.messages().empty());
}

class PasteMoney : public PasteTest {};

TEST_F(PasteMoney, a_pasted_money_item_of_an_existing_text_is_told_apart) {
    openTree({"Root", "\t* 12 rent", "\t. X"});
    ASSERT_TRUE(pasteText("* 12 rent\n* 13 food", node("X")));
    TreeNode* rent = node("X")->previousSibling()->previousSibling();
    EXPECT_EQ(rent->type(), 26);
    EXPECT_EQ(rent->text(), "[autoID==" + std::to_string(rent->data()) + "] 12 rent");
    EXPECT_EQ(node("X")->previousSibling()->text(), "13 food");
    EXPECT_EQ(recorder().at(1)->text, "* [autoID==" + std::to_string(rent->data()) + "] 12 rent");
}

}  // namespace
}  // namespace quib::test

namespace quib::test {
namespace {

TEST_F(PasteTest, one_undo_removes_a_long_paste) {
    openTree({"Root", "\t. W", "\t. X"});
    const std::string before = dump();
    std::string text;
    for (int i = 0; i < 3000; ++i) text += ". line " + std::to_string(i) + "\n";
    ASSERT_TRUE(pasteText(text, node("X")));
    ui.answerNext(Answer::Ok);
    ui.answerNext(Answer::Ok);
    editor().undo();
    EXPECT_EQ(recorder().top(), 0);
    EXPECT_EQ(dump(), before);
}

}  // namespace
}  // namespace quib::test
