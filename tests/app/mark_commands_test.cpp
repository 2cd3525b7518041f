// Moving and cloning the marked item, and walking a history whose entries were deleted.
#include <set>

#include "editing/editing_fixture.h"
#include "store/batch.h"

namespace quib::test {
namespace {

// Opens the tree Root with children A (holding A1), B and C (holding C1), then records its dump.
// Each test can then check that undo, or a refused command, leaves the store exactly as it was
// opened.
class MarkCommands : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        open({"Root", "\t. A", "\t\t. A1", "\t. B", "\t. C", "\t\t. C1"});
        // Taken after open, so the dump reflects the tree as loaded from the store.
        start = dump();
    }
    // Selects the item first because markSelected marks whatever is selected. A later select moves
    // only the selection, and the mark stays where it was set.
    void mark(const std::string& text) {
        select(node(text));
        core().session().markSelected();
    }
    std::string start;
};

// With A marked and C1 selected, moveMarked(false) should place A under C's parent list at C1's
// position, so A becomes C's first child.
TEST_F(MarkCommands, move_marked_puts_the_item_before_the_selection_and_undo_takes_it_back) {
    mark("A");
    select(node("C1"));
    ASSERT_TRUE(core().session().moveMarked(false));
    EXPECT_EQ(node("A")->parent(), node("C"));
    EXPECT_EQ(node("C")->child(0), node("A"));
    // The image row of A must carry C as its parent, so the move reached the stored rows and not
    // just the tree nodes.
    EXPECT_EQ(image().rows[node("A")->data()].px, node("C")->data());
    editor().undo();
    EXPECT_EQ(dump(), start);
}

TEST_F(MarkCommands, move_in_marked_makes_the_item_the_first_child) {
    mark("C1");
    select(node("B"));
    ASSERT_TRUE(core().session().moveMarked(true));
    EXPECT_EQ(node("B")->child(0), node("C1"));
    editor().undo();
    EXPECT_EQ(dump(), start);
}

// Every case must fail, show exactly one message and leave the dump unchanged. Refused moves
// therefore write nothing.
TEST_F(MarkCommands, illegal_targets_are_refused_and_change_nothing) {
    struct Case {
        std::string marked, selected;
        bool inside;
    };
    const Case cases[] = {
        {"A", "A1", false},  // inside its own sub-tree
        {"A", "A1", true},
        {"A", "A", false},   // onto itself
        {"A", "B", false},   // already directly before it
    };
    for (const Case& c : cases) {
        mark(c.marked);
        select(node(c.selected));
        // Cleared per case so the single-message check sees only this case's output.
        ui.clear();
        EXPECT_FALSE(core().session().moveMarked(c.inside)) << c.marked << " -> " << c.selected;
        EXPECT_EQ(ui.messages(), std::vector<std::string>{"illegal traget"});
        EXPECT_EQ(dump(), start);
    }
}

// With no mark set, each of the three commands fails and adds one message, in call order.
TEST_F(MarkCommands, without_a_mark_the_commands_say_so) {
    select(node("B"));
    EXPECT_FALSE(core().session().moveMarked(false));
    EXPECT_FALSE(core().session().moveMarked(true));
    EXPECT_FALSE(core().session().cloneMarked(false));
    EXPECT_EQ(ui.messages(),
              (std::vector<std::string>{"No marker exists", "No maker exists", "No marker exists"}));
}

// Before any mark exists, only Mark is offered. Once A is marked, Mark is refused on A itself.
TEST_F(MarkCommands, the_mark_menu_offers_only_what_can_run_on_the_selection) {
    using C = StoreSession::MarkCommand;
    select(node("B"));
    EXPECT_TRUE(core().session().markCommandAvailable(C::Mark));
    EXPECT_FALSE(core().session().markCommandAvailable(C::Goto));
    EXPECT_FALSE(core().session().markCommandAvailable(C::Clone));
    mark("A");
    EXPECT_FALSE(core().session().markCommandAvailable(C::Mark));  // the marked item itself
    struct Case {
        std::string selected;
        C command;
        bool available;
    };
    // The verdicts match moveMarked: B is refused for Move because A already sits directly before
    // it. A1 is refused for both Move and MoveIn because it lies inside A, while C and C1 are
    // accepted. Goto is refused only on the marked item itself.
    const Case cases[] = {
        {"B", C::Goto, true},     {"A", C::Goto, false},   {"B", C::Move, false},
        {"C", C::Move, true},     {"A1", C::Move, false},  {"A1", C::MoveIn, false},
        {"C1", C::MoveIn, true},  {"B", C::Clone, true},   {"B", C::CloneIn, true},
    };
    for (const Case& c : cases) {
        select(node(c.selected));
        EXPECT_EQ(core().session().markCommandAvailable(c.command), c.available) << c.selected;
    }
}

// cloneMarked(true) puts a link to A1 as the only child of B, which had no children.
TEST_F(MarkCommands, clone_marked_makes_a_link_and_undo_removes_it) {
    mark("A1");
    select(node("B"));
    ASSERT_TRUE(core().session().cloneMarked(true));
    ASSERT_EQ(node("B")->childCount(), 1);
    EXPECT_TRUE(node("B")->child(0)->isLink());
    ui.answerNext(Answer::Ok);  // undoing a creation asks before it deletes
    editor().undo();
    EXPECT_EQ(dump(), start);
}

// Each showListView call adds a visit, so the history holds A1, B and C1 after the one entry made
// at open.
TEST_F(MarkCommands, back_and_forward_step_over_a_history_whose_middle_entry_was_deleted) {
    // Not siblings: a walk along siblings keeps only one entry.
    for (const char* text : {"A1", "B", "C1"}) {
        select(node(text));
        core().session().contentList().showListView(node(text), true);
    }
    // Confirms the delete question that node_delete asks.
    ui.answerNext(Answer::Ok);
    ASSERT_TRUE(editor().node_delete(node("B")));
    // The four visits drop to three because B's entry goes with the deleted item.
    ASSERT_EQ(core().session().history().entries().size(), 3u);  // with the root shown at open
    select(node("C1"));
    // Going back from C1 lands on A1 and passes over the place where B stood.
    core().session().historyBack();
    EXPECT_EQ(core().session().tree().selected(), node("A1"));
    core().session().historyForward();
    EXPECT_EQ(core().session().tree().selected(), node("C1"));
}

}  // namespace
}  // namespace quib::test

namespace quib::test {
namespace {

// The children of the item whose text ends in "// quIb" become workshop menu entries. Deleting one
// of them must shrink the menu at once, without reopening the store.
TEST_F(EditingTest, a_deleted_workshop_item_leaves_the_workshop_menu) {
    open({"Root", "\t. Workshop // quIb", "\t\t. tool one", "\t\t. tool two"});
    ASSERT_TRUE(core().openStore(storePath));  // the menu is built when a store opens
    ASSERT_EQ(core().workshopMenu().size(), 2u);
    ui.answerNext(Answer::Ok);
    ASSERT_TRUE(editor().node_delete(node("tool one")));
    ASSERT_EQ(core().workshopMenu().size(), 1u);
    EXPECT_EQ(core().workshopMenu()[0].caption, "tool two");
}

// Every node of the tree below `node`, as loaded.
void collectNodes(const TreeNode* node, std::set<const TreeNode*>& out) {
    out.insert(node);
    for (int i = 0; i < node->childCount(); ++i) collectNodes(node->child(i), out);
}

// A rolled-back batch makes the tree load again, so every TreeNode pointer is replaced. The menu
// must name the new nodes and not the freed ones.
TEST_F(EditingTest, a_rolled_back_batch_leaves_the_workshop_menu_on_the_reloaded_tree) {
    open({"Root", "\t. Workshop // quIb", "\t\t. tool one", "\t\t. tool two"});
    ASSERT_TRUE(core().openStore(storePath));  // the menu is built when a store opens
    ASSERT_EQ(core().workshopMenu().size(), 2u);
    {
        store::Batch batch(store());
        store().ixRec() = {0, 1, 5, store().sx_putString("never kept")};
        // A positive result means the row was created inside the batch before the rollback
        // discards it.
        ASSERT_GT(store().ix_New(), 0);
    }  // left uncommitted: rolled back, and the tree is loaded again from the store
    // Collected after the reload, so a menu entry that still points at an old node fails the count
    // check.
    std::set<const TreeNode*> nodes;
    collectNodes(root(), nodes);
    ASSERT_EQ(core().workshopMenu().size(), 2u);
    for (const WorkshopEntry& entry : core().workshopMenu())
        ASSERT_TRUE(nodes.count(entry.node)) << entry.caption << " names a node that is gone";
    // The menu keeps the order of the workshop children.
    EXPECT_EQ(core().workshopMenu()[1].node->text(), "tool two");
}

}  // namespace
}  // namespace quib::test
