// Items dragged within the tree and dropped on another item.
#include "editing/editing_fixture.h"

namespace quib::test {
namespace {

class DropTest : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        open({"Root", "\t. A", "\t\t. A1", "\t. B", "\t~~ Report", "\t\t. entry", "\t* 12 EUR pay"});
        // Each test that undoes compares against this snapshot of the tree.
        start = dump();
    }
    std::string start;
};

TEST_F(DropTest, a_drop_moves_the_item_before_the_target_and_undo_moves_it_back) {
    // The two flags are false, so A1 moves to just before B.
    ASSERT_TRUE(core().session().dropTreeNode(node("A1"), node("B"), false, false));
    EXPECT_EQ(node("B")->previousSibling(), node("A1"));
    EXPECT_EQ(node("A")->childCount(), 0);
    editor().undo();
    EXPECT_EQ(dump(), start);
}

TEST_F(DropTest, shift_drops_inside_and_a_drop_into_its_own_branch_is_refused) {
    ASSERT_TRUE(core().session().dropTreeNode(node("B"), node("A1"), true, false));
    EXPECT_EQ(node("A1")->child(0), node("B"));
    // B now lies inside A's branch, so dropping A into B is refused.
    EXPECT_FALSE(core().session().dropTreeNode(node("A"), node("B"), true, false));
    editor().undo();
    EXPECT_EQ(dump(), start);
}

TEST_F(DropTest, ctrl_clones_and_undo_removes_the_clone) {
    // Both flags set put a link to A1 inside B.
    ASSERT_TRUE(core().session().dropTreeNode(node("A1"), node("B"), true, true));
    ASSERT_EQ(node("B")->childCount(), 1);
    EXPECT_TRUE(node("B")->child(0)->isLink());
    EXPECT_EQ(node("A")->child(0)->text(), "A1");  // the original stays
    // Undoing the clone asks once, and the question is answered Ok.
    ui.answerNext(Answer::Ok);
    editor().undo();
    EXPECT_EQ(dump(), start);
}

TEST_F(DropTest, a_money_item_dropped_among_report_entries_is_cloned_not_moved) {
    // Child 3 of the root is the money item "* 12 EUR pay".
    TreeNode* money = root()->child(3);
    ASSERT_TRUE(core().session().dropTreeNode(money, node("entry"), false, false));
    // The money item keeps its place, and the report gains a link to it as its first child.
    EXPECT_EQ(root()->child(3), money);
    EXPECT_TRUE(node("~~ Report")->child(0)->isLink());
}

}  // namespace
}  // namespace quib::test
