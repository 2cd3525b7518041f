// The in-place editor's key commands on the edit text.
#include "keys/key_edits.h"

#include <gtest/gtest.h>

namespace quib {
namespace {

// UseAsKey appends two colons and a blank to the selection. AddEndAsKey appends "  // key:: " at
// the end, and AddLeadAsKey puts "key::  -  " after the type characters and any date stamp near
// the start. Those last two add no second pair of colons to a selection already ending in ::, but
// UseAsKey doubles it to plan::::.
TEST(KeyEdits, each_command_with_and_without_a_date_stamp_and_a_trailing_key_mark) {
    using C = KeyEditCommand;
    const struct {
        C command;
        std::string text;
        std::string selected;  // found in `text`; the selection
        std::string result;    // "|" marks the caret
    } cases[] = {
        {C::UseAsKey, ".  meeting about budget", "budget", ".  meeting about budget:: |"},
        {C::UseAsKey, ".  plan the trip", "plan", ".  plan:: | the trip"},
        {C::UseAsKey, ".  plan:: the trip", "plan::", ".  plan:::: | the trip"},
        {C::AddEndAsKey, ".  meeting about budget", "budget",
         ".  meeting about budget  // budget:: |"},
        {C::AddEndAsKey, ".  plan:: the trip", "plan::", ".  plan:: the trip  // plan:: |"},
        {C::AddLeadAsKey, ".  meeting about budget", "budget",
         ".  budget::|  -  meeting about budget"},
        {C::AddLeadAsKey, "#  C:\\x\\budget.txt", "budget", "#  budget::|  -  C:\\x\\budget.txt"},
        {C::AddLeadAsKey, ". x", "x", ". x::|  -  x"},  // type chars of two characters
        {C::AddLeadAsKey, ".  .26.1211 - meeting about budget", "budget",
         ".  .26.1211 - budget::|  -  meeting about budget"},
        {C::AddLeadAsKey, ".  .26.1211 meeting budget::", "budget::",
         ".  .26.1211 - budget::|  -  meeting budget::"},
        {C::AddLeadAsKey, "?:  .26.1211:1435:09 - List of files", "files",
         "?:  .26.1211:1435:09 - files::|  -  List of files"},
        {C::AddLeadAsKey, ".  Call .26.1211 - Anna", "Anna", ".  Call .26.1211 - Anna::|  -  Anna"},
        {C::AddLeadAsKey, ".  .26.1211 -", ".26", ".  .26.1211 - .26::|  -  "},
        // A stamp further in is no date near the start; a malformed one is no stamp.
        {C::AddLeadAsKey, ".  a b .26.1211 c", "c", ".  c::|  -  a b .26.1211 c"},
        {C::AddLeadAsKey, ".  .26.121 c", "c", ".  c::|  -  .26.121 c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " / " + c.selected);
        // rfind takes the last occurrence of the selected text as the selection's start.
        const size_t at = c.text.rfind(c.selected);
        ASSERT_NE(at, std::string::npos);
        const std::optional<KeyEdit> edit = keyEdit(c.command, c.text, at, c.selected.size());
        ASSERT_TRUE(edit);
        std::string shown = edit->text;
        // The caret is an offset into the edited text, so the marker goes in at that position.
        shown.insert(edit->caret, "|");
        EXPECT_EQ(shown, c.result);
    }
}

// In ".  plan :: trip" (15 characters), an empty selection, the blanks at 1 and 2, the " ::" at 7
// and a start of 40 leave nothing to turn into a key, so keyEdit gives no edit.
TEST(KeyEdits, a_selection_of_nothing_but_blanks_or_key_marks_changes_nothing) {
    const struct {
        KeyEditCommand command;
        size_t start, length;
    } cases[] = {
        {KeyEditCommand::UseAsKey, 3, 0},
        {KeyEditCommand::UseAsKey, 1, 2},       // the blanks after the type chars
        {KeyEditCommand::AddEndAsKey, 7, 3},    // " ::" alone
        {KeyEditCommand::AddLeadAsKey, 40, 1},  // past the end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        EXPECT_FALSE(keyEdit(c.command, ".  plan :: trip", c.start, c.length));
    }
}

}  // namespace
}  // namespace quib
