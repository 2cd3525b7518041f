/*
 * Tests planRetype, which works out what happens to an item's text when its type changes. The plan
 * holds the bare text, the old and new full texts with their type chars, the text shown in the
 * tree, and whether money values must be recounted. Several tests feed the new full text back
 * through TxCharList to show that the edit commit reads back the chosen type and the same text.
 */
#include "model/retype.h"

#include <gtest/gtest.h>

#include <string>

#include "model/type_ids.h"
#include "model/type_table.h"

namespace quib {
namespace {

// A string made of the single link mark character, which starts the full text of a linked item.
const std::string kLink(1, txLinkMark);

// The note prefix ". " is swapped for the file prefix "# "; the shown text has no chars, because a
// file keeps none in its text.
TEST(Retype, a_note_becomes_a_file_as_if_its_prefix_were_retyped) {
    TxCharList types;
    const RetypePlan plan = planRetype(types, txNote, "/home/me/a.txt", txFile);
    EXPECT_EQ(plan.bareText, "/home/me/a.txt");
    EXPECT_EQ(plan.oldFullText, ". /home/me/a.txt");
    EXPECT_EQ(plan.newFullText, "# /home/me/a.txt");
    EXPECT_EQ(plan.shownText, "/home/me/a.txt");
    EXPECT_FALSE(plan.recountValues);
    // The edit commit reads the new text back as the chosen type and the same text.
    EXPECT_EQ(types.tx_string2IconID(plan.newFullText), txFile);
    EXPECT_EQ(types.tx_cutTxChars(plan.newFullText, true), plan.bareText);
}

// A negative id keeps the link mark, and "++" has no trailing blank, so the new text is "++door".
TEST(Retype, a_link_stays_a_link) {
    TxCharList types;
    const RetypePlan plan = planRetype(types, -txKey, "door", txMasterKey);
    EXPECT_EQ(plan.oldFullText, kLink + "+ door");
    EXPECT_EQ(plan.newFullText, kLink + "++door");
    EXPECT_EQ(types.tx_string2IconID(plan.newFullText), -txMasterKey);
}

// Report chars belong to the shown text. The bare text loses "~~" but keeps the blank after it, so
// a new note is ". " plus " done", which trims back to "done". Going the other way, "~~" is added
// to both the full text and the shown text.
TEST(Retype, report_chars_come_off_the_shown_text_and_go_on_again) {
    TxCharList types;
    const RetypePlan fromReport = planRetype(types, txWorksReport, "~~ done", txNote);
    EXPECT_EQ(fromReport.bareText, " done");
    EXPECT_EQ(fromReport.oldFullText, "~~ done");
    EXPECT_EQ(fromReport.newFullText, ".  done");
    EXPECT_EQ(fromReport.shownText, " done");
    EXPECT_EQ(types.tx_cutTxChars(fromReport.newFullText, true), "done");

    const RetypePlan linkReport = planRetype(types, -txFoundsReport, "~\xB0 seen", txWorksReport);
    EXPECT_EQ(linkReport.oldFullText, kLink + "~\xB0 seen");
    EXPECT_EQ(linkReport.newFullText, kLink + "~~ seen");
    EXPECT_EQ(linkReport.shownText, "~~ seen");

    const RetypePlan toReport = planRetype(types, txNote, "weekly", txWorksReport);
    EXPECT_EQ(toReport.newFullText, "~~weekly");
    EXPECT_EQ(toReport.shownText, "~~weekly");
    EXPECT_EQ(types.tx_cutTxChars(toReport.newFullText, true), "~~weekly");
}

// A recount happens when either side is txMoney or txMoneyDir, whatever the link sign; txMoneyBlue
// does not count as a money type here.
TEST(Retype, money_types_on_either_side_recount_the_values) {
    TxCharList types;
    EXPECT_TRUE(planRetype(types, txNote, "12", txMoney).recountValues);
    EXPECT_TRUE(planRetype(types, txMoneyDir, "Bank", txNote).recountValues);
    EXPECT_TRUE(planRetype(types, -txMoney, "12", txMoneyDir).recountValues);
    EXPECT_FALSE(planRetype(types, txMoneyBlue, "12", txNote).recountValues);
}

// txFileDir has no chars, so the new full text is the bare text alone and still classifies as
// txFileDir.
TEST(Retype, to_a_plain_item_the_text_goes_without_chars) {
    TxCharList types;
    const RetypePlan plan = planRetype(types, txNote, "abc", txFileDir);
    EXPECT_EQ(plan.newFullText, "abc");
    EXPECT_EQ(types.tx_string2IconID(plan.newFullText), txFileDir);
}

}  // namespace
}  // namespace quib
