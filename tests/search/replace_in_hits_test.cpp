/*
 * Tests Search::replaceInHits on a store built by SearchTest. A search first fills the hit list;
 * then the fixture's UI answers the undo warning and RecordingView answers the replace dialog. The
 * returned number counts the hits whose text was changed. The tests check the stored strings and
 * that a link follows the string it shares. They also check the messages shown, the rollback when
 * one write fails, and the skipping of a new text that already exists. The last ones cover a
 * warning that is asked only until it is answered Ok, and loaded tree nodes that show the new
 * text.
 */
#include "search/search_fixture.h"

namespace quib::test {
namespace {

class ReplaceInHitsTest : public SearchTest {
protected:
    // Finds `text`, then answers the two warnings and the dialog.
    int replaceAfterFinding(const std::string& text, const std::string& original,
                            const std::string& with) {
        find(text);
        ui.answerNext(Answer::Ok);
        view.replaceAnswer = true;
        view.replaceOriginal = original;
        view.replaceWith = with;
        // The dialog answers are set before the call, because replaceInHits asks for them during
        // the call.
        return search.replaceInHits();
    }
};

TEST_F(ReplaceInHitsTest, every_occurrence_is_replaced_and_the_counts_are_shown) {
    int cab = addItem(root, txNote, "cab");
    int abab = addItem(root, txNote, "abab");
    // A negative type makes a link item. It shares the text "abab", so three hits are replaced and
    // counted.
    int link = addItem(root, -txNote, "abab");
    int changedHook = 0;
    // The hook must fire once for the whole replace, not once per string.
    search.setStringsChangedHook([&] { ++changedHook; });
    EXPECT_EQ(replaceAfterFinding("ab", "ab", "x"), 3);
    // The dialog opens with the last search text as its original.
    EXPECT_EQ(view.replaceDialogStart, "ab");
    EXPECT_EQ(store.sx_sx2string(store.readItemRow(cab)->sx), "cx");
    EXPECT_EQ(store.sx_sx2string(store.readItemRow(abab)->sx), "xx");
    // After the replace, the link must point at the same string row as the item it links.
    EXPECT_EQ(store.readItemRow(link)->sx, store.readItemRow(abab)->sx);
    EXPECT_EQ(ui.messages(),
              (std::vector<std::string>{"By complex replacings maybe You make a backup copy first",
                                        "changed strings == 3\rupdated nodes  == 3\r"
                                        "See list count; remember case-sensitivity"}));
    EXPECT_EQ(changedHook, 1);
    // The hits are stale after the replace, so the list is closed and the last search text
    // cleared.
    EXPECT_FALSE(view.shown);
    EXPECT_EQ(search.lastSearchText(), "");
}

TEST_F(ReplaceInHitsTest, a_string_that_cannot_be_written_takes_back_the_whole_replace) {
    int cab = addItem(root, txNote, "cab");
    int abab = addItem(root, txNote, "abab");
    // The engine refuses the second rename, as a full disk or a damaged page would.
    RawDb(path).exec("CREATE TRIGGER refuse BEFORE UPDATE ON stringsTab WHEN NEW.strings = 'xx' "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    EXPECT_EQ(replaceAfterFinding("ab", "ab", "x"), 0);
    EXPECT_EQ(store.sx_sx2string(store.readItemRow(cab)->sx), "cab");
    EXPECT_EQ(store.sx_sx2string(store.readItemRow(abab)->sx), "abab");
    EXPECT_EQ(ui.messages().back(), "Nothing was replaced: a string could not be written.");
}

TEST_F(ReplaceInHitsTest, a_new_text_that_already_exists_is_skipped_and_not_counted) {
    int cab = addItem(root, txNote, "cab");
    int abab = addItem(root, txNote, "abab");
    // An existing "cx" is what "cab" would turn into. That rename is skipped with a message naming
    // the text, so only "abab" counts.
    addItem(root, txNote, "cx");
    EXPECT_EQ(replaceAfterFinding("ab", "ab", "x"), 1);
    EXPECT_EQ(store.sx_sx2string(store.readItemRow(cab)->sx), "cab");
    EXPECT_EQ(store.sx_sx2string(store.readItemRow(abab)->sx), "xx");
    EXPECT_EQ(ui.messages(),
              (std::vector<std::string>{"By complex replacings maybe You make a backup copy first",
                                        "ATTENTION: skip changing because string already exist "
                                        "==>\rcx",
                                        "changed strings == 1\rupdated nodes  == 1\r"
                                        "See list count; remember case-sensitivity"}));
}

TEST_F(ReplaceInHitsTest, the_original_is_matched_with_its_case) {
    addItem(root, txNote, "Plan B");
    int lower = addItem(root, txNote, "plan c");
    // The search ignores case and finds both items. The replace matches "plan" with its case, so
    // only the lower-case item changes.
    EXPECT_EQ(replaceAfterFinding("plan", "plan", "idea"), 1);
    EXPECT_EQ(store.sx_sx2string(store.readItemRow(lower)->sx), "idea c");
    // "Plan B" must still exist as a string in the store.
    EXPECT_GT(store.sx_string2sx("Plan B"), 0);
}

TEST_F(ReplaceInHitsTest, the_warning_comes_once_and_anything_but_ok_ends_the_command) {
    int item = addItem(root, txNote, "old name");
    find("old");
    ui.answerNext(Answer::Cancel);
    // Cancel on the undo warning ends the command before any dialog.
    EXPECT_EQ(search.replaceInHits(), 0);
    EXPECT_EQ(ui.questions(), std::vector<std::string>{
                                  "By now, with this version changes can't\rrestore by undo !"});

    ui.answerNext(Answer::Ok);
    view.replaceAnswer = false;  // the dialog's Cancel
    EXPECT_EQ(search.replaceInHits(), 0);
    view.replaceAnswer = true;
    view.replaceOriginal = "old";
    view.replaceWith = "new";
    // The warning was answered Ok in the previous call, so this call asks no question. That leaves
    // the two questions from the first two calls.
    EXPECT_EQ(search.replaceInHits(), 1);  // no second warning
    EXPECT_EQ(ui.questions().size(), 2u);
    EXPECT_EQ(store.sx_sx2string(store.readItemRow(item)->sx), "new name");
}

TEST_F(ReplaceInHitsTest, loaded_nodes_show_the_new_text) {
    int item = addItem(root, txNote, "draft text");
    loader.loadRoot();
    loader.ix_show(item);
    EXPECT_EQ(replaceAfterFinding("draft", "draft", "final"), 1);
    // The node already loaded into the tree must show the new text without being reloaded.
    EXPECT_EQ(loader.nodeOf(item)->text(), "final text");
}

}  // namespace
}  // namespace quib::test
