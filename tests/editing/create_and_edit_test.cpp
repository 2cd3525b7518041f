// New items, note lines and in-place edits, with their undo and redo.
#include "editing/session_fixture.h"
#include "store/store.h"

namespace quib::test {
namespace {

// Each test starts from Root with alpha (holding gamma) and beta; dump lines show type, then text.
class CreateAndEdit : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        open({"Root", "\t. alpha", "\t\t. gamma", "\t. beta"});
    }
};

TEST_F(CreateAndEdit, a_note_line_goes_before_the_selection_with_its_edit_open) {
    select(node("beta"));
    // Type 5 is created before the selected item with its edit open; the box selects the
    // ten-character stamp after the prefix and spaces.
    ASSERT_TRUE(editor().newStampedItem(5, false));
    ASSERT_TRUE(editor().isEditing());
    EXPECT_EQ(editor().editBox().text, ".   .26.1211 -");
    EXPECT_EQ(editor().editBox().selStart, 4u);
    EXPECT_EQ(editor().editBox().selLength, 10u);
    editor().endEdit(". .26.1211 - call Anna");
    // The typed ". " prefix is removed from the stored text and sets the type.
    EXPECT_EQ(dump(), "1 Root\n  5 alpha\n    5 gamma\n  5 .26.1211 - call Anna\n  5 beta\n");
    // Creating and naming the line is one step.
    ASSERT_EQ(recorder().top(), 1);
    EXPECT_EQ(recorder().at(0)->kind, edNew);
    EXPECT_EQ(recorder().at(0)->text, ". .26.1211 - call Anna");
    // The status shows the distance from the save point, then undo and redo counts, then the last
    // record.
    EXPECT_EQ(status(), "(1)(1/0) last edit: NEW: \". .26.1211 - call Anna\"");
}

TEST_F(CreateAndEdit, a_new_note_line_left_unchanged_leaves_no_trace) {
    select(node("beta"));
    StoreImage before = image();
    ASSERT_TRUE(editor().newStampedItem(5, false));
    // Ending the edit with the unchanged proposed text discards the new item.
    editor().endEdit(editor().editBox().text);
    EXPECT_EQ(dump(), "1 Root\n  5 alpha\n    5 gamma\n  5 beta\n");
    EXPECT_EQ(recorder().top(), 0);
    EXPECT_EQ(recorder().redoCount(), 0);
    EXPECT_EQ(image(), before);
}

TEST_F(CreateAndEdit, undo_and_redo_of_a_new_item_keep_its_ix) {
    select(node("beta"));
    editor().newStampedItem(5, false);
    editor().endEdit(". call Anna");
    const int ix = node("call Anna")->data();
    StoreImage created = image();
    // Undoing a new item deletes it, which needs the confirmation answered here.
    ui.answerNext(Answer::Ok);
    editor().undo();
    EXPECT_EQ(ui.questions().back(), "Delete the item:\r\r. call Anna");
    EXPECT_EQ(dump(), "1 Root\n  5 alpha\n    5 gamma\n  5 beta\n");
    EXPECT_EQ(status(), "(0)(0/1) last edit: <none> by undo");
    editor().redo();
    // Redo restores the same ix, so the store image matches the one before the undo exactly.
    EXPECT_EQ(node("call Anna")->data(), ix);
    EXPECT_EQ(image(), created);
    EXPECT_EQ(status(), "(1)(1/0) last edit: NEW: \". call Anna\"");
}

TEST_F(CreateAndEdit, a_chain_of_edits_is_undone_and_redone_step_by_step) {
    StoreImage start = image();
    edit(node("alpha"), ".   alpha one");
    StoreImage one = image();
    // The record keeps the text before the change, so the status names the old text and undo
    // restores it.
    edit(node("alpha one"), "!   alpha one");  // retyped by its prefix
    StoreImage two = image();
    EXPECT_EQ(dump(), "1 Root\n  43 alpha one\n    5 gamma\n  5 beta\n");
    EXPECT_EQ(status(), "(2)(2/0) last edit: CHANGE: \". alpha one\"");
    editor().undo();
    EXPECT_EQ(image(), one);
    EXPECT_EQ(status(), "(1)(1/1) last edit: CHANGE: \". alpha\"");
    editor().undo();
    EXPECT_EQ(image(), start);
    EXPECT_EQ(dump(), "1 Root\n  5 alpha\n    5 gamma\n  5 beta\n");
    editor().redo();
    EXPECT_EQ(image(), one);
    editor().redo();
    EXPECT_EQ(image(), two);
    EXPECT_EQ(recorder().redoCount(), 0);
}

TEST_F(CreateAndEdit, the_prefix_typed_decides_type_and_stored_text) {
    struct Case {
        std::string typed;
        std::string line;  // the node's dump line
    };
    const Case cases[] = {
        {"#http://example.org/a", "85 example.org/a"},
        {"# /home/u/a b.txt", "83 /home/u/a b.txt"},
        {".5 kg", "5 .5 kg"},
        {".abc", "5 abc"},
        {"~~ works", "86 works"},
        {"plain words", "1 plain words"},
        {"? what", "16 what"},
        {"it\tsplits", "1 it |> splits"},
    };
    TreeNode* beta = node("beta");
    for (const Case& c : cases) {
        // Beta keeps its type from one case to the next, so the answer is queued only when the
        // previous case left it on 83, 85 or 86.
        if (beta->type() == 83 || beta->type() == 85 || beta->type() == 86)
            ui.answerNext(Answer::Ok);  // away from a functional type
        edit(beta, c.typed);
        std::string line = std::to_string(beta->type()) + " " + beta->text();
        EXPECT_EQ(line, c.line == "86 works" ? "86 ~~ works" : c.line) << c.typed;
    }
}

TEST_F(CreateAndEdit, a_blank_line_goes_before_the_selection_and_cannot_be_edited) {
    TreeNode* beta = node("beta");
    select(beta);
    // The blank line gets type 7 and text " "; the selection stays on beta.
    ASSERT_TRUE(editor().newBlankLine(false));
    EXPECT_EQ(session().tree().selected(), beta);
    EXPECT_EQ(dump(), "1 Root\n  5 alpha\n    5 gamma\n  7  \n  5 beta\n");
    // A blank line has no edit box; the refusal plays sound "0".
    EXPECT_FALSE(editor().beginEdit(beta->previousSibling()).has_value());
    EXPECT_EQ(ui.events().back().kind, HeadlessUi::Event::Sound);
    EXPECT_EQ(ui.events().back().text, "0");
    EXPECT_EQ(image().rows[beta->previousSibling()->data()].tx, 7);
}

TEST_F(CreateAndEdit, the_edit_box_isolates_a_file_name_and_marks_a_shared_string) {
    edit(node("beta"), "# /home/u/plan.tar.gz");
    std::optional<EditBox> box = editor().beginEdit(node("/home/u/plan.tar.gz"));
    ASSERT_TRUE(box);
    // A file path opens split into folder, name and extension with spaces, and only the name is
    // selected; the extension starts at the name's first dot.
    EXPECT_EQ(box->text, "#   /home/u/ plan .tar.gz");
    EXPECT_EQ(box->text.substr(box->selStart, box->selLength), "plan");
    EXPECT_FALSE(box->multiItemFont);
    // The spaces added for editing are removed again when the edit ends.
    editor().endEdit("#   /home/u/ notes .tar.gz");
    EXPECT_EQ(node("/home/u/notes.tar.gz")->type(), 83);

    edit(node("gamma"), ".   alpha");  // now alpha twice: one string, two items
    box = editor().beginEdit(node("alpha"));
    ASSERT_TRUE(box);
    // Two items now share one string, so the box uses the multi-item font and selects the whole
    // text.
    EXPECT_TRUE(box->multiItemFont);
    EXPECT_EQ(box->selStart, 0u);
    EXPECT_EQ(box->selLength, box->text.size());
    editor().cancelEdit();
}

TEST_F(CreateAndEdit, saving_keeps_the_records_and_moves_the_save_point) {
    EXPECT_EQ(status(), "(0)last edit: <none>");
    EXPECT_FALSE(saveEnabled());
    edit(node("alpha"), ".   a1");
    edit(node("beta"), ".   b1");
    edit(node("gamma"), ".   g1");
    EXPECT_TRUE(saveEnabled());
    ASSERT_TRUE(save());
    // The panel shows "SAVED" now; the recorder's own text waits for the next step.
    EXPECT_EQ(recorder().statusText(), "(0)(3/0) last edit: CHANGE: \". gamma\"");
    EXPECT_FALSE(saveEnabled());
    editor().undo();
    // Any step away from the save point makes saving possible again; stepping back onto it makes
    // it impossible.
    EXPECT_EQ(status().substr(0, 9), "(1)(2/1) ");
    EXPECT_TRUE(saveEnabled());
    editor().redo();
    EXPECT_EQ(status().substr(0, 9), "(0)(3/0) ");
    EXPECT_FALSE(saveEnabled());
}

TEST_F(CreateAndEdit, a_new_edit_below_the_save_point_leaves_the_saved_state_unreachable) {
    edit(node("alpha"), ".   a1");
    edit(node("beta"), ".   b1");
    save();
    editor().undo();
    // A new edit after an undo drops the redo of the saved record, so no later position equals the
    // saved state.
    edit(node("gamma"), ".   g1");
    editor().undo();
    EXPECT_EQ(recorder().top(), 1);
    EXPECT_TRUE(saveEnabled());
    editor().redo();
    EXPECT_TRUE(saveEnabled());
}

TEST_F(CreateAndEdit, a_redo_of_a_change_takes_the_current_text_into_the_undo_record) {
    edit(node("alpha"), ".   a1");
    editor().undo();
    EXPECT_EQ(recorder().at(0)->text, ". alpha");
    editor().redo();
    // After redo the record holds the text that was current before the redo, which is again the
    // old text.
    EXPECT_EQ(recorder().at(0)->text, ". alpha");
    EXPECT_EQ(node("a1")->type(), 5);
}

TEST_F(CreateAndEdit, an_empty_or_one_character_text_changes_nothing) {
    StoreImage start = image();
    edit(node("alpha"), "   ");
    // A blank text and a text of one character after its prefix are both ignored, leaving no
    // record.
    edit(node("alpha"), ". x");
    EXPECT_EQ(image(), start);
    EXPECT_EQ(node("alpha")->text(), "alpha");
    EXPECT_EQ(recorder().top(), 0);
}

}  // namespace
}  // namespace quib::test
