// The edit recorder's lists, its status text and save button, its view, its error messages.
#include "editing/edit_recorder.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/test_ui.h"

namespace quib {
namespace {

// Stands in for the window. It keeps the last status text and save-button state the recorder
// pushes, for the tests to read.
struct Display : RecorderDisplay {
    void showStatus(const std::string& text) override { status = text; }
    void saveButtonEnabled(bool enabled) override { save = enabled; }
    std::string status;
    bool save = false;
};

class Recorder : public testing::Test {
protected:
    // A plain change record whose only varying part is its text, which the view and the status
    // show.
    EdRecPtr change(const std::string& text) { return makeEdRec(edChange, 5, 0, 0, text); }
    // A replayed step: what the undo of a record writes, or the nil of a redo.
    void undoOne() {
        // In Undo mode Add takes the top record off the undo side and puts the given record on the
        // redo list, as the view test below shows with "reverse".
        recorder.setReplay(Replay::Undo);
        recorder.Add(change("reverse"));
        recorder.setReplay(Replay::None);
    }
    void redoOne() {
        recorder.setReplay(Replay::Redo);
        // In Redo mode Add expects null and moves the step from the redo list back to the undo
        // side; any other argument is reported.
        recorder.Add(nullptr);
        recorder.setReplay(Replay::None);
    }
    test::TestUi ui;
    Display display;
    TEditRecorder recorder{ui, &display};
};

TEST_F(Recorder, the_status_counts_steps_from_the_open_and_shows_the_top_record) {
    // Before any save point the status has no counters in front.
    recorder.showStatus();
    EXPECT_EQ(display.status, "last edit: <none>");
    recorder.setSavePoint();
    // The first number counts the steps between the current top and the save point.
    EXPECT_EQ(display.status, "(0)last edit: <none>");
    for (int i = 0; i < 3; ++i) recorder.Add(change(". step " + std::to_string(i)));
    recorder.setSavePoint();
    for (int i = 3; i < 6; ++i) recorder.Add(change(". step " + std::to_string(i)));
    undoOne();
    // Trace: the save point is at 3, top went to 6, and one undo brought it to 5. That gives 5 - 3
    // = 2, then top 5 with one redo record. The last edit shown is step 4, the new top.
    EXPECT_EQ(display.status, "(2)(5/1) last edit: CHANGE: \". step 4\"");
    // The save button is on here, with top two steps away from the save point.
    EXPECT_TRUE(display.save);
    while (recorder.top() > 0) undoOne();  // three steps below the state at the open
    // Top 0 is three steps below the save point at 3, all six records wait for redo, and "by undo"
    // tells how the top was reached.
    EXPECT_EQ(display.status, "(3)(0/6) last edit: <none> by undo");
}

TEST_F(Recorder, undo_and_redo_around_the_save_point_switch_the_save_button) {
    for (int i = 0; i < 3; ++i) recorder.Add(change("x"));
    recorder.setSavePoint();
    EXPECT_EQ(display.status.substr(0, 8), "(0)(3/0)");
    // Back at the save point the button goes off.
    EXPECT_FALSE(display.save);
    undoOne();
    EXPECT_EQ(display.status.substr(0, 8), "(1)(2/1)");
    EXPECT_TRUE(display.save);
    redoOne();
    EXPECT_EQ(display.status.substr(0, 8), "(0)(3/0)");
    EXPECT_FALSE(display.save);
    // markDirty turns the button on without moving top.
    recorder.markDirty();
    EXPECT_TRUE(display.save);
}

TEST_F(Recorder, a_new_record_drops_what_waited_for_a_redo) {
    for (int i = 0; i < 3; ++i) recorder.Add(change("x"));
    undoOne();
    undoOne();
    // count is top plus redo records: 1 + 2 = 3.
    EXPECT_EQ(recorder.count(), 3);
    EXPECT_EQ(recorder.redoCount(), 2);
    // A fresh record drops both redo records and becomes top 2, giving count 2.
    recorder.Add(change("new"));
    EXPECT_EQ(recorder.count(), 2);
    EXPECT_EQ(recorder.top(), 2);
    EXPECT_EQ(recorder.redoCount(), 0);
}

TEST_F(Recorder, inconsistent_calls_are_reported_and_change_nothing) {
    // Each inconsistent call below is reported to the ui once, in this order: a null outside
    // replay, decTop at zero, incTop at the end, getTopRec on an empty list, the same in Redo
    // mode, then a non-null and a null with nothing to redo.
    recorder.Add(nullptr);
    recorder.decTop();
    recorder.incTop();
    EXPECT_EQ(recorder.getTopRec(), nullptr);
    recorder.setReplay(Replay::Redo);
    EXPECT_EQ(recorder.getTopRec(), nullptr);
    recorder.Add(change("x"));
    recorder.Add(nullptr);
    recorder.setReplay(Replay::None);
    EXPECT_EQ(ui.messages(), (std::vector<std::string>{
                                 "ERROR in EditRecorder: Add: NIL", "try decTop by zerro",
                                 "try incTop by max", "ERROR getTopRec", "ERROR getTopRec/redo",
                                 "ERROR in EditRecorder: Add by reDo: not nil",
                                 "ERROR in EditRecorder: Add by reDo: top error"}));
    // None of the calls above left a record behind.
    EXPECT_EQ(recorder.count(), 0);
}

TEST_F(Recorder, the_view_lists_redo_and_undo_records_and_hides_carried_groups) {
    recorder.Add(change(". first"));
    for (const char* text : {". c", ". b", ". a"}) recorder.Add(makeEdRec(edDel, 7, 1, 0, text));
    // The carrier covers the three DEL records under it and carries the text of the topmost, ".
    // a".
    recorder.Add(makeCarrier(edDel, 3, ". a"));
    recorder.Add(makeEdRec(edMove, 8, 1, 0, ". moved"));
    // The undo takes the move off and puts "reverse" on the redo side.
    undoOne();
    // Redo records come first under their header, then the undo side newest first. The carrier
    // line stands for its three hidden DEL records.
    EXPECT_EQ(recorder.viewLines(),
              (std::vector<std::string>{
                  "----  < reDo >  ---------------------------------------", "CHANGE: \"reverse\"",
                  "----  < unDo >  ---------------------------------------",
                  "DEL: [carrier 3 items of] \". a\"", "CHANGE: \". first\""}));
    // Kind 0 has its own name, while 9 is out of range and gets the error text.
    EXPECT_EQ(edKindName(0), "CLASSBASE");
    EXPECT_EQ(edKindName(9), "ERROR TEdRec");
}

TEST_F(Recorder, a_parent_record_moves_in_front_of_its_children_and_groups_reverse) {
    for (const char* text : {"c1", "c2", "parent"}) recorder.Add(change(text));
    // Order c1, c2, parent becomes parent, c1, c2 once the top is moved to 0. Reversing from 1
    // then gives parent, c2, c1.
    recorder.moveTopRecordTo(0);
    recorder.reverseFrom(1);
    EXPECT_EQ(recorder.at(0)->text, "parent");
    EXPECT_EQ(recorder.at(1)->text, "c2");
    EXPECT_EQ(recorder.at(2)->text, "c1");
}

TEST_F(Recorder, clear_forgets_everything_of_the_store_before) {
    recorder.Add(change("x"));
    recorder.setSavePoint();
    // Clear drops the save point too, so the status loses its leading counter.
    recorder.Clear();
    recorder.showStatus();
    EXPECT_EQ(display.status, "last edit: <none>");
    EXPECT_EQ(recorder.count(), 0);
}

// Everything a rolled back step may have done to the lists is put back by the checkpoint.
TEST_F(Recorder, a_checkpoint_puts_back_whatever_the_step_changed) {
    // Save point 0, six records, then two undos give top 4 and redo 2, the state each change below
    // must be rolled back to.
    recorder.setSavePoint();
    for (int i = 0; i < 6; ++i) recorder.Add(change("r" + std::to_string(i)));
    undoOne();
    undoOne();
    const std::vector<std::string> before = recorder.viewLines();
    const std::string status = recorder.statusText();
    using Change = std::function<void()>;
    const std::vector<std::pair<const char*, Change>> changes = {
        {"a new record drops the redo list", [&] { recorder.Add(change("new")); }},
        {"an undo", [&] { undoOne(); }},
        {"a redo", [&] { redoOne(); }},
        {"regrouping",
         [&] {
             recorder.reverseFrom(0);
             recorder.moveTopRecordTo(1);
             recorder.replaceAt(2, change("replaced"));
         }},
        {"dropping",
         [&] {
             recorder.dropTop(3);
             recorder.dropNewestRedo();
             recorder.appendRedo(change("carrier"));
         }},
        {"emptying", [&] { recorder.emptyLists(); }},
    };
    for (const auto& [what, step] : changes) {
        // The checkpoint marks the state the rollback returns to, whatever the step does to the
        // lists.
        recorder.checkpoint();
        step();
        // The extra Add makes the lists differ before the rollback, so the check after it has
        // something to take back.
        recorder.Add(change("more"));
        ASSERT_NE(recorder.viewLines(), before) << what;
        // Rolling back must restore the view, the status with its save-point counter, top 4 and
        // the two redo records.
        recorder.rollBackToCheckpoint();
        EXPECT_EQ(recorder.viewLines(), before) << what;
        EXPECT_EQ(recorder.statusText(), status) << what;
        EXPECT_EQ(recorder.top(), 4) << what;
        EXPECT_EQ(recorder.redoCount(), 2) << what;
    }
    // A step that went through keeps its changes.
    recorder.checkpoint();
    recorder.Add(change("kept"));
    // dropCheckpoint keeps the step, so the rollback after it leaves the lists as they are. That
    // gives top 4 + 1 = 5, and the new record dropped the redo list.
    recorder.dropCheckpoint();
    recorder.rollBackToCheckpoint();
    EXPECT_EQ(recorder.top(), 5);
    EXPECT_EQ(recorder.redoCount(), 0);
}

}  // namespace
}  // namespace quib
