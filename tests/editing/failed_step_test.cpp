// A store write that fails in the middle of a step takes the whole step back: the store, the
// recorder and the tree are as before it.
#include "editing/session_fixture.h"

namespace quib::test {
namespace {

// Seven items: A holds B and D, B holds C and C2, and E is the second root child.
const char* const kTree = "1 Root\n  5 A\n    5 B\n      5 C\n      5 C2\n    5 D\n  5 E\n";

class FailedStep : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        open({"Root", "\t. A", "\t\t. B", "\t\t\t. C", "\t\t\t. C2", "\t\t. D", "\t. E"});
        start = image();
    }
    // Makes the engine refuse the given statement on one row, as a full disk would.
    void refuse(const std::string& when) {
        // The trigger aborts the chosen statement, so the store write fails inside the step. Only
        // one trigger named refuse can exist until allow drops it.
        execRaw("CREATE TRIGGER refuse " + when + " BEGIN SELECT RAISE(ABORT, 'no room'); END;");
    }
    void allow() { execRaw("DROP TRIGGER refuse;"); }
    StoreImage start;
};

TEST_F(FailedStep, a_sub_tree_delete_that_fails_halfway_leaves_everything_as_it_was) {
    // Only D's row refuses, so the delete of A's sub-tree fails partway and must take back its own
    // earlier writes.
    refuse("BEFORE DELETE ON itemsTab WHEN OLD.ix = " + std::to_string(node("D")->data()));
    ui.answerNext(Answer::Ok);
    ui.answerNext(Answer::Ok);
    EXPECT_FALSE(editor().node_delete(node("A")));
    EXPECT_EQ(ui.messages().back(), "ERROR in ix_delete, ERROR by step = 19");
    EXPECT_EQ(image(), start);
    // No DEL record or carrier remains, and the tree still shows A's sub-tree.
    EXPECT_EQ(recorder().top(), 0);
    EXPECT_EQ(dump(), kTree);
    EXPECT_EQ(store().pix_Count(), 7);
}

TEST_F(FailedStep, an_undo_that_fails_halfway_keeps_the_records_where_they_were) {
    ui.answerNext(Answer::Ok);
    ui.answerNext(Answer::Ok);
    ASSERT_TRUE(editor().node_delete(node("A")));
    StoreImage deleted = image();
    refuse("BEFORE INSERT ON itemsTab WHEN NEW.ix = 5");  // C2, re-created fourth
    editor().undo();
    // The failed undo leaves its records on the undo side. Five DEL records and the carrier make
    // top 6, with nothing moved to redo.
    EXPECT_EQ(ui.messages().back(), "ERROR ix_New by ix_recycle = -1");
    EXPECT_EQ(image(), deleted);
    EXPECT_EQ(recorder().top(), 6);
    EXPECT_EQ(recorder().redoCount(), 0);
    EXPECT_EQ(dump(), "1 Root\n  5 E\n");
    allow();
    // Once the trigger is gone, the same records undo the delete fully.
    editor().undo();
    EXPECT_EQ(image(), start);
    EXPECT_EQ(dump(), kTree);
}

TEST_F(FailedStep, an_edit_whose_string_cannot_be_written_changes_nothing) {
    refuse("BEFORE UPDATE ON stringsTab");
    // The edit needs an update of stringsTab, which the trigger refuses, so the store, the
    // recorder and the tree stay unchanged.
    edit(node("E"), ".   E changed");
    EXPECT_EQ(image(), start);
    EXPECT_EQ(recorder().top(), 0);
    EXPECT_EQ(node("E")->text(), "E");
    allow();
    edit(node("E"), ".   E changed");
    EXPECT_EQ(node("E changed")->type(), 5);
    // Without the trigger the same edit goes through as one record.
    EXPECT_EQ(recorder().top(), 1);
}

TEST_F(FailedStep, a_move_whose_row_cannot_be_written_stays_where_it_was) {
    // Moving E into D needs an update of its px, which is refused.
    refuse("BEFORE UPDATE OF px ON itemsTab");
    EXPECT_FALSE(editor().node_move(node("E"), node("D"), true));
    EXPECT_EQ(image(), start);
    EXPECT_EQ(dump(), kTree);
    EXPECT_EQ(recorder().top(), 0);
}

}  // namespace
}  // namespace quib::test
