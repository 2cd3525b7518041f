// Copy Item and Copy Item-Text: the texts and what lands on the clipboard.
#include "editing/paste/copy_item.h"

#include "exchange/copy_item_tree.h"
#include "model/type_table.h"
#include "paste/paste_fixture.h"

namespace quib::test {
namespace {

TEST(CopyItemText, follows_the_type_the_flags_and_the_markup) {
    TxCharList types;
    struct Case {
        int type;
        bool link;
        const char* text;
        bool typed;
        bool clean;
        const char* item;      // Copy Item
        const char* itemText;  // Copy Item-Text
    } cases[] = {
        {5, false, "note |> more", true, false, ". note\tmore", "note\tmore"},
        {5, false, "note", false, false, "note", "note"},
        {5, true, "linked", true, false, "\xB0. linked", "linked"},
        {85, false, "example.org", true, false, "http://example.org", "http://example.org"},
        {85, false, "example.org", false, false, "http://example.org", "http://example.org"},
        {84, false, "ann@example.org", true, false, "#mailto:ann@example.org",
         "mailto:ann@example.org"},
        {84, false, "ann@example.org", false, false, "ann@example.org", "mailto:ann@example.org"},
        {86, false, "~~ works", true, false, "~~ works", "~~ works"},
        {5, false, "!b bold !/ and !c break", true, true, ". bold and break", "bold and break"},
        {5, false, "!/ stays", true, true, ". !/ stays", "!/ stays"},
        {83, false, "/a/!b name", true, true, "# /a/!b name", "/a/!b name"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(copyItemString(c.type, c.link, c.text, c.typed, c.clean, types), c.item)
            << c.text;
        EXPECT_EQ(copyItemTextString(c.type, c.text, c.clean), c.itemText) << c.text;
    }
}

TEST(CopyTreeLineText, writes_mail_items_with_their_own_prefix) {
    TxCharList types;
    EXPECT_EQ(treeCopyLineText(84, false, "a@b.c", true, false, types), "#mailto:a@b.c");
    EXPECT_EQ(treeCopyLineText(84, false, "a@b.c", false, false, types), "mailto:a@b.c");
    EXPECT_EQ(treeCopyLineText(85, false, "b.c", true, false, types), "http://b.c");
    EXPECT_EQ(treeCopyLineText(5, true, "x |> y", true, false, types), "\xB0. x\ty");
    EXPECT_EQ(treeCopyLineText(87, true, "~\xB0 found", true, false, types), "\xB0~\xB0 found");
}

class CopyItem : public PasteTest {
protected:
    void SetUp() override {
        PasteTest::SetUp();
        openTree({"Root", "\t. note", "\t# /tmp/file.txt", "\t", "\t#http://example.org"});
    }
};

TEST_F(CopyItem, puts_the_typed_text_on_the_clipboard_with_the_copy_sound) {
    ASSERT_TRUE(paster().copyItem(node("note")));
    EXPECT_EQ(clipboard.text(), ". note");
    EXPECT_EQ(ui.events().back().text, "4");
    paster().options().untyped = true;
    ASSERT_TRUE(paster().copyItem(node("note")));
    EXPECT_EQ(clipboard.text(), "note");
}

TEST_F(CopyItem, copies_a_file_item_as_a_file_that_pastes_back_as_the_same_item) {
    ASSERT_TRUE(paster().copyItem(node("/tmp/file.txt")));
    EXPECT_EQ(clipboard.fileList(), (std::vector<std::string>{"/tmp/file.txt"}));
    ASSERT_TRUE(paster().wi_pasteInProc(PasteList{clipboard.fileList(), true}, node("note"), false,
                                        false, false));
    EXPECT_EQ(root()->child(0)->text(), "/tmp/file.txt");
    EXPECT_EQ(root()->child(0)->type(), 83);
}

TEST_F(CopyItem, copy_item_text_skips_blank_lines_and_refuses_in_move_mode) {
    clipboard.setText("before");
    EXPECT_FALSE(paster().copyItemText(root()->child(2)));
    EXPECT_EQ(clipboard.text(), "before");
    ASSERT_TRUE(paster().copyItemText(node("example.org")));
    EXPECT_EQ(clipboard.text(), "http://example.org");
    select(node("note"));
    editor().moveMarkerStep(true);
    ASSERT_TRUE(editor().moveModeActive());
    EXPECT_FALSE(paster().copyItemText(node("note")));
    EXPECT_EQ(ui.events().back().text, "0");
    editor().cancelMoveMode();
}

}  // namespace
}  // namespace quib::test
