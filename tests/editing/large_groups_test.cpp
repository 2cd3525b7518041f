// Undo and redo of groups of tens of thousands of items under one parent: the store must come
// back to its state before exactly, and the tree must show it.
#include "editing/paste/paste_in_proc.h"
#include "editing/session_fixture.h"

namespace quib::test {
namespace {

constexpr int kLines = 20000;

class LargeGroups : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        open({"Root", "\t. before", "\t. X", "\t. after"});
    }
    bool paste(TreeNode* target, bool inside) {
        std::vector<std::string> lines;
        for (int i = 0; i < kLines; ++i) lines.push_back(". line " + std::to_string(i));
        return session().paster().wi_pasteInProc(PasteList{lines, false}, target, inside, true,
                                                 false);
    }
    std::vector<std::string> childTexts(TreeNode* node) {
        loadAll(node);
        std::vector<std::string> texts;
        for (int i = 0; i < node->childCount(); ++i) texts.push_back(node->child(i)->text());
        return texts;
    }
    // The questions of a group that re-creates: "Insert n items?".
    void agreeToInsert() { ui.answerNext(Answer::Yes); }
    // ... and of one that deletes: "Delete the item", "Really delete?".
    void agreeToDelete() {
        ui.answerNext(Answer::Ok);
        ui.answerNext(Answer::Ok);
    }
};

TEST_F(LargeGroups, a_flat_paste_is_undone_and_redone_exactly) {
    const StoreImage first = image();
    // Among the root's children: the nodes after the pasted ones move on every single step.
    ASSERT_TRUE(paste(node("X"), false));
    const StoreImage pasted = image();
    ASSERT_EQ(root()->childCount(), kLines + 3);
    agreeToDelete();
    editor().undo();
    EXPECT_EQ(image(), first);
    EXPECT_EQ(childTexts(root()), (std::vector<std::string>{"before", "X", "after"}));
    agreeToInsert();
    editor().redo();
    EXPECT_EQ(image(), pasted);
    const std::vector<std::string> texts = childTexts(root());
    ASSERT_EQ(texts.size(), static_cast<size_t>(kLines + 3));
    EXPECT_EQ(texts[1], "line 0");
    EXPECT_EQ(texts[kLines], "line 19999");
    EXPECT_EQ(texts[kLines + 1], "X");
}

TEST_F(LargeGroups, the_delete_of_a_flat_sub_tree_is_undone_and_redone_exactly) {
    ASSERT_TRUE(paste(node("X"), true));
    const StoreImage before = image();
    agreeToDelete();
    ASSERT_TRUE(editor().node_delete(node("X")));
    const StoreImage deleted = image();
    EXPECT_EQ(childTexts(root()), (std::vector<std::string>{"before", "after"}));
    agreeToInsert();
    editor().undo();
    EXPECT_EQ(image(), before);
    const std::vector<std::string> texts = childTexts(node("X"));
    ASSERT_EQ(texts.size(), static_cast<size_t>(kLines));
    EXPECT_EQ(texts.front(), "line 0");
    EXPECT_EQ(texts.back(), "line 19999");
    agreeToDelete();
    editor().redo();
    EXPECT_EQ(image(), deleted);
    EXPECT_EQ(childTexts(root()), (std::vector<std::string>{"before", "after"}));
}

}  // namespace
}  // namespace quib::test
