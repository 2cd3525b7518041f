// The key manager over a real store: the first-run box, the clipboard and its count, the
// current key lines, the look-up by key prefix, and the Key List command.
#include "keys/key_manager.h"

#include "app/key_commands.h"
#include "editing/session_fixture.h"

namespace quib::test {
namespace {

// The text of the first-run box that km_update shows before collecting; the test expects it word
// for word.
const char* const kExplanation =
    "quIb keyManager prototype:\r\r"
    "The ixKM collects all items which ending with 2 or more colons.\r"
    "The prototype result is available as text at the clipboard.\r"
    "Also the search-suport function is enabled. Details see the quIb Homepage.\r\r";

// project:: is in two items, one nested, with no other key, and so is single. plan:: shares a
// string with idea::: and also stands behind a bare ":::". The key "(note::" loses its bracket.
const std::vector<std::string> kStore = {
    "Root",
    "\t. The text plan:: call idea::: later",
    "\t. project:: kickoff",
    "\t\t. project:: review",
    "\t. Projection:: slides",
    "\t. (note:: in brackets",
    "\t. :::  plan::",
    "\t. no key at all",
};

// Lines are sorted case-insensitively within each kind, so note:: comes before Projection::, and
// each is ended with CR LF on the clipboard.
const std::string kLines =
    "==:::orphan  -  note::\r\n"
    "==:::orphan  -  Projection::\r\n"
    "==:::single  -  project::\r\n"
    "==:::united  -  idea::: .. plan::\r\n"
    "==:::united  -  plan:: .. idea:::\r\n";

// Each test opens its store through the session fixture, whose ui records questions, messages and
// events and takes queued answers, and whose clipboard can be read back.
class KeyManagerTest : public SessionTest {
protected:
    KeyManager& keys() { return session().keys(); }
    // The first run, its box answered with OK.
    int update() {
        ui.answerNext(Answer::Ok);
        return keys().km_update();
    }
};

TEST_F(KeyManagerTest, a_run_puts_the_sorted_lines_on_the_clipboard_and_counts_them) {
    open(kStore);
    ui.answerNext(Answer::Ok);
    // km_update returns the number of key lines, 5 here, after exactly one question.
    EXPECT_EQ(keys().km_update(), 5);
    EXPECT_EQ(ui.questions(), std::vector<std::string>{kExplanation});
    EXPECT_EQ(ui.events()[0].caption, "keyManager Update");
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"copy at clipboard, count = 5"});
    EXPECT_EQ(clipboard.text(), kLines);
    // No busy state remains after the run.
    EXPECT_FALSE(ui.busy());
    // After OK the box does not come again in this run; a new key is in the next lines.
    edit(node("no key at all"), ".  no key:: at all");
    ui.clear();
    EXPECT_EQ(keys().km_update(), 6);
    EXPECT_TRUE(ui.questions().empty());
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"copy at clipboard, count = 6"});
}

TEST_F(KeyManagerTest, cancel_in_the_first_box_does_nothing_and_asks_again_next_time) {
    open(kStore);
    clipboard.setText("kept");
    ui.answerNext(Answer::Cancel);
    // Cancel gives -1 and leaves the clipboard, the messages and the current key lines untouched.
    // Because OK was not given, the box comes again, making two questions in all.
    EXPECT_EQ(keys().km_update(), -1);
    EXPECT_EQ(clipboard.text(), "kept");
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_TRUE(keys().current().empty());
    EXPECT_EQ(update(), 5);
    EXPECT_EQ(ui.questions().size(), 2u);
}

TEST_F(KeyManagerTest, a_store_without_double_colons_gives_nothing) {
    open({"Root", "\t. plain", "\t. one: colon"});
    clipboard.setText("kept");
    // Single colons are no key: the run counts 0, writes no message and leaves the clipboard
    // alone.
    EXPECT_EQ(update(), 0);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(clipboard.text(), "kept");
}

TEST_F(KeyManagerTest, look_up_by_key_prefix_without_regard_to_case) {
    open(kStore);
    // Before a run there are no current key lines: nothing to look up.
    EXPECT_EQ(keys().km_lookup("project").state, KeyLookupState::Idle);
    ASSERT_EQ(update(), 5);
    // A lookup matches the text as a case-insensitive prefix of a line's first key only. So "pla"
    // finds plan:: .. idea::: but not idea::: .. plan::, "PROJECT::" no longer fits Projection::,
    // and "idea::::", longer than the key, finds nothing.
    const struct {
        std::string text;
        KeyLookupState state;
        std::vector<std::string> lines;
    } cases[] = {
        {"pro",
         KeyLookupState::Found,
         {"==:::orphan  -  Projection::", "==:::single  -  project::"}},
        {"PROJECT::", KeyLookupState::Found, {"==:::single  -  project::"}},
        {"pla", KeyLookupState::Found, {"==:::united  -  plan:: .. idea:::"}},
        {"idea::::", KeyLookupState::NoMatch, {}},
        {"xyz", KeyLookupState::NoMatch, {}},
        {"pr", KeyLookupState::Idle, {}},  // two characters are not looked up
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const KeyLookupResult result = keys().km_lookup(c.text);
        EXPECT_EQ(result.state, c.state);
        EXPECT_EQ(result.lines, c.lines);
    }
}

TEST_F(KeyManagerTest, look_up_works_with_a_single_key_line) {
    open({"Root", "\t. lonely:: key"});
    ASSERT_EQ(update(), 1);
    // A single key line is enough for a lookup to find it.
    EXPECT_EQ(keys().km_lookup("lon").lines, std::vector<std::string>{"==:::orphan  -  lonely::"});
}

TEST_F(KeyManagerTest, the_key_lines_stay_when_the_store_is_opened_again) {
    open(kStore);
    ASSERT_EQ(update(), 5);
    // Reopening the store keeps the current key lines.
    reopen();
    EXPECT_EQ(keys().km_lookup("pro").state, KeyLookupState::Found);
}

TEST_F(KeyManagerTest, key_list_shows_the_children_of_the_key_list_item) {
    // The item "~keys // quIb" is found, and its two children become the listed rows.
    open({"Root", "\t~keys // quIb", "\t\t+ project::", "\t\t+ idea:::", "\t. other"});
    ASSERT_TRUE(showKeyList(session()));
    ASSERT_NE(session().contentList().listedNode(), nullptr);
    EXPECT_EQ(session().contentList().listedNode()->text(), "~keys // quIb");
    EXPECT_EQ(session().contentList().rows().size(), 2u);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(KeyManagerTest, key_list_without_the_item_says_so) {
    open({"Root", "\t. keys // quIb"});
    EXPECT_FALSE(showKeyList(session()));
    // Without that item showKeyList returns false and reports the missing text under the caption
    // Not found.
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Key-List = \"~keys // quIb\" not found"});
    EXPECT_EQ(ui.events().back().caption, "Not found");
}

}  // namespace
}  // namespace quib::test
