/*
 * Exercises val_sx2ix, the check for strings that no item refers to, through a headless UI that
 * records messages, questions, sounds and progress and answers questions from a queue. Each test
 * starts from the fixture's store, where root uses string 1, then adds items and unused strings
 * and runs the check. Afterwards it reads the strings table through a second raw connection. As
 * these tests show, one run asks about one orphan, returns false whenever it found one, and asks
 * nothing once progress is cancelled. The last test goes through runDbTestAndRepair, which runs
 * the item-to-string check first.
 */
#include "validation_fixture.h"

namespace quib::test {
namespace {

using Strings = std::vector<std::string>;

// Caption that every delete question must carry.
const std::string kQuestionCaption = "String wird nicht mehr verwendet!";
// Shown right after the report of an orphan that was deleted; an orphan kept with No gets the
// report alone.
const std::string kMoreOrphans =
    "Es k\xF6nnten noch weitere Waisen existieren\rBitte erneut testen";

class StringItemCheck : public ValidationTest {
protected:
    // Counts rows on a fresh raw connection, so it sees what the check committed, apart from the
    // store's own psx_Count.
    int stringRows() { return RawDb(path).queryInt("SELECT COUNT(*) FROM stringsTab"); }
};

TEST_F(StringItemCheck, a_store_without_unused_strings_says_no_errors) {
    addItem(root, txNote, "alpha");
    EXPECT_TRUE(validation.val_sx2ix());
    EXPECT_EQ(ui.messages(), Strings{"- Keine Fehler -"});
    ASSERT_EQ(ui.events().size(), 2u);
    EXPECT_EQ(ui.events()[0].kind, HeadlessUi::Event::Sound);
    // The maximum counts strings: root's and alpha's make 2.
    EXPECT_EQ(ui.progressMaximum(), 2);
}

TEST_F(StringItemCheck, yes_deletes_the_unused_string_and_asks_for_another_run) {
    addItem(root, txNote, "alpha");
    // Strings 1 and 2 belong to root and alpha, so the new one gets sx 3.
    int orphan = store.sx_putString("nobody's \xE4 text");
    const int countBefore = store.psx_Count();
    ui.answerNext(Answer::Yes);

    // False even though the orphan was deleted: finding one counts as an error.
    EXPECT_FALSE(validation.val_sx2ix());

    EXPECT_EQ(ui.messages(), (Strings{"no user for sx = 3 = nobody's \xE4 text", kMoreOrphans}));
    ASSERT_EQ(ui.questions(), Strings{"Verwaisten String l\xF6schen?\r\rnobody's \xE4 text"});
    for (const HeadlessUi::Event& e : ui.events()) {
        if (e.kind == HeadlessUi::Event::Question) {
            EXPECT_EQ(e.caption, kQuestionCaption);
        }
    }
    EXPECT_EQ(orphan, 3);
    // Three rows before the delete, two after it.
    EXPECT_EQ(stringRows(), 2);
    EXPECT_EQ(store.psx_Count(), countBefore - 1);
}

TEST_F(StringItemCheck, no_keeps_the_unused_string) {
    store.sx_putString("keep me");
    ui.answerNext(Answer::No);
    EXPECT_FALSE(validation.val_sx2ix());
    EXPECT_EQ(ui.messages(), Strings{"no user for sx = 2 = keep me"});
    EXPECT_EQ(stringRows(), 2);
}

TEST_F(StringItemCheck, two_unused_strings_need_two_runs) {
    addItem(root, txNote, "alpha");
    store.sx_putString("first orphan");
    addItem(root, txNote, "beta");
    store.sx_putString("second orphan");

    ui.answerNext(Answer::Yes);
    EXPECT_FALSE(validation.val_sx2ix());
    EXPECT_EQ(ui.questions(), Strings{"Verwaisten String l\xF6schen?\r\rfirst orphan"});
    // Five strings existed (root 1, alpha 2, first orphan 3, beta 4, second orphan 5); this run
    // removed only the first, leaving 4.
    EXPECT_EQ(stringRows(), 4);

    // Clearing the recorded events lets each run's question be checked on its own.
    ui.clear();
    ui.answerNext(Answer::Yes);
    EXPECT_FALSE(validation.val_sx2ix());
    EXPECT_EQ(ui.questions(), Strings{"Verwaisten String l\xF6schen?\r\rsecond orphan"});
    EXPECT_EQ(stringRows(), 3);

    ui.clear();
    // No answer is queued: with no orphan left, nothing is asked.
    EXPECT_TRUE(validation.val_sx2ix());
    EXPECT_EQ(ui.messages(), Strings{"- Keine Fehler -"});
}

TEST_F(StringItemCheck, a_cancelled_walk_neither_asks_nor_reports_no_errors) {
    writeTree(store, [&] {
        for (int i = 0; i < 15; ++i) addItem(root, txNote, "item " + std::to_string(i));
    });
    store.sx_putString("orphan at the end");
    // Cancels at the first progress update, before the walk reaches the orphan.
    ui.cancelProgressAfter(1);
    EXPECT_FALSE(validation.val_sx2ix());
    EXPECT_TRUE(ui.events().empty());
    // 17 strings: root, fifteen items and the orphan; the first update came at the tenth of them.
    EXPECT_EQ(ui.progressLabel(), "10 /17");
    EXPECT_EQ(stringRows(), 17);
}

TEST_F(StringItemCheck, the_command_runs_both_checks) {
    int alpha = addItem(root, txNote, "alpha");
    store.sx_putString("orphan");
    // alpha has sx 2 and the orphan has sx 3; deleting string 2 leaves alpha without its text, so
    // lost is 2.
    const int lost = dropStringOf(alpha);
    tree.select(loader.loadRoot());
    ui.answerNext(Answer::Yes);
    int shown = 0;
    ui.onMessage = [&](const std::string&) {
        // No box waits for the user while the checks hold the store locked.
        RawDb(path).exec("BEGIN IMMEDIATE; COMMIT;");
        ++shown;
    };

    validation.runDbTestAndRepair();
    // Six boxes: four from the item-to-string repair, two from the orphan delete.
    EXPECT_EQ(shown, 6);

    // The repaired text is the fixture's repairName followed by the lost sx, here 2.
    const std::string repairText = repairName + std::to_string(lost);
    EXPECT_EQ(ui.messages(),
              (Strings{"ix2sx error for ix = 2 sx =  2", "set new text for node = Root",
                       "SEARCH FOR THIS TO FIND THE NODE = >> Root",
                       "Repair 1 item(s)\r\rYou can find all repairs by search =>\r\r" + repairName,
                       "no user for sx = 3 = orphan", kMoreOrphans}));
    EXPECT_EQ(textOf(alpha), repairText);

    // Both run even when the first is cancelled.
    ui.clear();
    ui.cancelProgressAfter(0);
    validation.runDbTestAndRepair();
    EXPECT_TRUE(ui.events().empty());
    // The last label names the orphan check, so that check started after the first one was
    // cancelled.
    EXPECT_EQ(ui.progressLabel(), "val_sx2ix");
}

}  // namespace
}  // namespace quib::test
