// Undo and redo of items whose sub-trees were never loaded into the tree.
#include "editing/session_fixture.h"

namespace quib::test {
namespace {

class UndoUnloaded : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        open({"Root", "\t. H", "\t. A", "\t\t. B", "\t\t\t. C", "\t\t. D", "\t. G"});
        reopen();  // now only the first level is loaded
        start = image();
        ui.clear();
    }
    TreeNode* topChild(const std::string& text) {
        TreeNode* root = session().tree().top(0);
        for (int i = 0; i < root->childCount(); ++i)
            if (root->child(i)->text() == text) return root->child(i);
        return nullptr;
    }
    StoreImage start;
};

TEST_F(UndoUnloaded, a_deleted_item_with_unloaded_children_comes_back_without_an_error) {
    TreeNode* a = topChild("A");
    ASSERT_NE(a, nullptr);
    select(a);
    ui.answerNext(Answer::Ok);
    ui.answerNext(Answer::Ok);
    ASSERT_TRUE(editor().run(EditCommand::Delete));
    editor().undo();
    EXPECT_EQ(image(), start);
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front();
    ui.answerNext(Answer::Ok);
    ui.answerNext(Answer::Ok);
    editor().redo();
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front();
}

TEST_F(UndoUnloaded, a_multi_line_paste_is_redone_without_an_error) {
    session().clipboard().setText("one\r\ntwo\r\nthree");
    select(topChild("G"));
    session().paster().pasteCommand(clipboardContent(session().clipboard(), false), false);
    ASSERT_GT(recorder().top(), 0);
    ui.answerNext(Answer::Ok);  // undoing a creation asks before it deletes
    ui.answerNext(Answer::Ok);  // and, for a group, once more
    editor().undo();
    reopen();  // nothing of the paste is loaded now
    ui.clear();
    editor().redo();
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front();
}

}  // namespace
}  // namespace quib::test
