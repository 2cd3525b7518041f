/*
 * Exercises the search through the SearchTest fixture: each test adds items with addItem, runs
 * find or searchButtonClicked, and checks the SearchOutcome, the rows from hits(), and the view's
 * label, status, state and shown flag. Options are toggled on the shared search object, and
 * closeResults is called between searches so each find starts from a closed list. The search
 * remembers its last text and its hits, so repeating that text reuses the old hits until
 * clearLastSearch runs. The Ui double records messages, questions and sounds, and answers
 * questions from a queue filled with answerNext.
 */
#include "search/search_fixture.h"
#include "store/batch.h"

namespace quib::test {
namespace {

using Hits = std::vector<std::string>;

// ".." joins AND terms, and matching ignores case by default, so "plan the GARDEN" is a hit while
// "garden party" lacks "plan" and drops out.
TEST_F(SearchTest, and_terms_keep_only_strings_with_every_term) {
    int a = addItem(root, txNote, "Garden plan 2026");
    addItem(root, txNote, "garden party");
    int c = addItem(root, txNote, "plan the GARDEN");
    EXPECT_EQ(find("garden .. plan"), SearchOutcome::Listed);
    EXPECT_EQ(hits(), (Hits{std::to_string(a) + " Garden plan 2026",
                            std::to_string(c) + " plan the GARDEN"}));
    // The first number counts the hits left after the filters and the one in brackets counts them
    // before; here no filter removes anything, so both are 2.
    EXPECT_EQ(view.label, "Found: 2 (2)");
    EXPECT_EQ(view.status, "  search =  [garden]  AND  [plan]");
    EXPECT_TRUE(view.shown);
    EXPECT_EQ(view.state, SearchBoxState::Current);
}

TEST_F(SearchTest, the_case_option_compares_letters_exactly) {
    int upper = addItem(root, txNote, "Meeting notes");
    int lower = addItem(root, txNote, "meeting room");
    find("meeting");
    EXPECT_EQ(search.hitCount(), 2);
    search.closeResults();

    // With the case option on, "Meeting" matches only the capitalised item.
    search.toggleCaseSensitive();
    find("Meeting");
    EXPECT_EQ(hits(), Hits{std::to_string(upper) + " Meeting notes"});
    search.closeResults();

    // Cleared so that the message check below sees only this search's output.
    ui.clear();
    // No item matches "MEETING" letter for letter, but some would without the case option, so the
    // search names that option in its message and still ends NotFound.
    EXPECT_EQ(find("MEETING"), SearchOutcome::NotFound);
    EXPECT_EQ(ui.messages(),
              std::vector<std::string>{"Item(s) found, but active capital/small letter option"});
    EXPECT_EQ(view.state, SearchBoxState::NotFound);
    (void)lower;
}

// A leading "# " limits the search to txFile items: two strings contain "plan.txt", the type
// filter keeps one, giving "Found: 1 (2)".
TEST_F(SearchTest, a_typed_search_lists_only_items_of_that_type) {
    int file = addItem(root, txFile, "/home/user/plan.txt");
    addItem(root, txNote, "plan.txt is a note");
    EXPECT_EQ(find("# plan.txt"), SearchOutcome::Listed);
    EXPECT_EQ(hits(), Hits{std::to_string(file) + " /home/user/plan.txt"});
    EXPECT_EQ(view.label, "Found: 1 (2)");
    EXPECT_EQ(view.status, "  search =  TYPE = [# ]  AND  [plan.txt]");
}

// Type characters with no term list every item of the type, and each of the two items sharing
// "/a/first.txt" appears once; the note is left out.
TEST_F(SearchTest, type_chars_alone_list_every_item_of_the_type_once) {
    int a = addItem(root, txFile, "/b/second.txt");
    int b = addItem(root, txFile, "/a/first.txt");
    int c = addItem(root, txFile, "/a/first.txt");  // an item lot shares one string
    addItem(root, txNote, "/a/first.txt is noted");
    EXPECT_EQ(find("# .. "), SearchOutcome::Listed);
    // Rows come in the order of their text, not of insertion: "/a/first.txt" was added after
    // "/b/second.txt" but is listed first, and its two items follow in ix order.
    EXPECT_EQ(hits(),
              (Hits{std::to_string(b) + " /a/first.txt", std::to_string(c) + " /a/first.txt",
                    std::to_string(a) + " /b/second.txt"}));
    EXPECT_EQ(view.status, "  search =  TYPE = [# ]");
}

TEST_F(SearchTest, a_single_master_key_hit_is_selected_in_the_tree) {
    int folder = addItem(root, txNote, "keys");
    int key = addItem(folder, txMasterKey, "Vault");
    addItem(root, txNote, "Vault notes");
    // The tree is loaded and root is shown first, so there is a current node for the jump to
    // leave.
    loader.loadRoot();
    loader.ix_show(root);
    std::vector<int> history;
    search.setHistoryHook([&](TreeNode* node) { history.push_back(node ? node->data() : 0); });
    // "++ " selects the master-key type; exactly one hit makes the search jump rather than list,
    // so the hook sees root and then the key, and the view stays hidden.
    EXPECT_EQ(find("++ Vault"), SearchOutcome::Jumped);
    EXPECT_EQ(history, (std::vector<int>{root, key}));
    ASSERT_NE(tree.selected(), nullptr);
    EXPECT_EQ(tree.selected()->data(), key);
    EXPECT_EQ(view.jumpedTo, key);
    EXPECT_FALSE(view.shown);
    EXPECT_EQ(view.history, std::vector<std::string>{"++ Vault"});
}

// A negative tx marks the linked copy; with an original and a link there are two hits, so the
// search lists them instead of jumping.
TEST_F(SearchTest, a_master_key_held_twice_is_listed) {
    addItem(root, txMasterKey, "Vault");
    addItem(root, -txMasterKey, "Vault");
    EXPECT_EQ(find("++ Vault"), SearchOutcome::Listed);
    EXPECT_EQ(search.hitCount(), 2);
}

// Of the three hits only the -txNote link is dropped when the links filter is on; the -txKey row
// stays, giving "Found: 2 (3)".
TEST_F(SearchTest, links_are_left_out_when_the_links_button_is_up) {
    int origin = addItem(root, txNote, "shared idea");
    int link = addItem(root, -txNote, "shared idea");
    int keyLink = addItem(root, -txKey, "shared idea");
    find("shared");
    EXPECT_EQ(search.hitCount(), 3);
    search.closeResults();
    search.toggleLinks();
    find("shared");
    EXPECT_EQ(hits(), (Hits{std::to_string(origin) + " shared idea",
                            std::to_string(keyLink) + " shared idea"}));
    EXPECT_EQ(view.label, "Found: 2 (3)");
    (void)link;
}

// When every hit is removed by a filter, the message names the term and the filters instead of
// reporting plain NotFound.
TEST_F(SearchTest, a_text_held_only_by_links_is_filtered_away) {
    addItem(root, -txNote, "only linked");
    search.toggleLinks();
    EXPECT_EQ(find("linked"), SearchOutcome::NotFound);
    EXPECT_EQ(ui.messages(),
              std::vector<std::string>{"[linked]\r\rAfter filter* no item found\r(*) => "
                                       "typeSearch or L/R/G"
                                       "linked"});
    EXPECT_EQ(view.state, SearchBoxState::NotFound);
}

// With the reports filter on, a hit whose parent is a txWorksReport item is left out.
TEST_F(SearchTest, report_entries_are_left_out_when_the_reports_button_is_up) {
    int report = addItem(root, txWorksReport, "~~ works");
    addItem(report, txNote, "call back Anna");
    int plain = addItem(root, txNote, "call back Bert");
    search.toggleReports();
    find("call back");
    EXPECT_EQ(hits(), Hits{std::to_string(plain) + " call back Bert"});
    EXPECT_EQ(view.label, "Found: 1 (2)");
}

// "_" and "%" are wildcard characters in SQL LIKE; here "a_b" must not match "axb" and "50%" must
// not match "50x", so both are matched as themselves, and so is "!".
TEST_F(SearchTest, like_characters_in_the_text_are_found_literally) {
    int underscore = addItem(root, txNote, "a_b");
    addItem(root, txNote, "axb");
    int percent = addItem(root, txNote, "rate 50% off");
    addItem(root, txNote, "rate 50x off");
    int bang = addItem(root, txNote, "hey!you");
    find("a_b");
    EXPECT_EQ(hits(), Hits{std::to_string(underscore) + " a_b"});
    search.closeResults();
    find("50%");
    EXPECT_EQ(hits(), Hits{std::to_string(percent) + " rate 50% off"});
    search.closeResults();
    find("y!y");
    EXPECT_EQ(hits(), Hits{std::to_string(bang) + " hey!you"});
}

// Matching without the case option also covers these non-ASCII bytes: both stored forms are found,
// the two ASCII-only strings are not, and the hits come in text order.
TEST_F(SearchTest, an_umlaut_finds_both_cases_but_not_the_plain_vowel) {
    int upper = addItem(root, txNote, "\xDC\x62\x65r uns");
    int capitals = addItem(root, txNote, "\xDC\x42\x45R ALLES");
    addItem(root, txNote, "uber alles");
    addItem(root, txNote, "xber alles");
    find("\xFC\x62\x65r");
    EXPECT_EQ(hits(), (Hits{std::to_string(capitals) + " \xDC\x42\x45R ALLES",
                            std::to_string(upper) + " \xDC\x62\x65r uns"}));
    // highlights marks one matching span in the hit's text.
    EXPECT_EQ(search.highlights("\xDC\x62\x65r uns").size(), 1u);
}

TEST_F(SearchTest, hostile_text_reaches_the_store_only_as_a_value) {
    addItem(root, txNote, "harmless");
    // SQL-shaped text is matched only as a search value: it finds nothing, and afterwards the
    // store still maps "harmless" to a string index.
    EXPECT_EQ(find("x'; DROP TABLE stringsTab; --"), SearchOutcome::NotFound);
    EXPECT_EQ(store.sx_string2sx("harmless") > 0, true);
    EXPECT_EQ(find("%\" OR 1=1 --"), SearchOutcome::NotFound);
}

TEST_F(SearchTest, too_short_texts_beep_and_leave_the_last_hits) {
    addItem(root, txNote, "garden");
    find("garden");
    search.closeResults();
    ui.clear();
    // One character is too short: the search beeps first, shows the message exactly as written,
    // and leaves the previous single hit in place.
    EXPECT_EQ(find("g"), SearchOutcome::Rejected);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"[g] is to short or empty"});
    EXPECT_EQ(ui.events().front().kind, HeadlessUi::Event::Sound);
    EXPECT_EQ(search.hitCount(), 1);
}

TEST_F(SearchTest, a_path_not_found_offers_the_hits_of_its_file_name) {
    int file = addItem(root, txFile, "/home/user/docs/plan.txt");
    addItem(root, txFile, "D:\\docs\\plan.txt");
    ui.answerNext(Answer::Ok);
    // The full path matches nothing, so the search asks whether to show the hits for the file
    // name, and Ok lists them; of the two stored paths only the first is listed.
    EXPECT_EQ(find("# /media/old/plan.txt"), SearchOutcome::Listed);
    EXPECT_EQ(ui.questions(),
              std::vector<std::string>{"File found, but not with this path\r\rView results?"});
    EXPECT_EQ(hits(), Hits{std::to_string(file) + " /home/user/docs/plan.txt"});
    search.closeResults();

    ui.answerNext(Answer::Cancel);
    // A backslash path with a "#2" suffix takes the same fallback; Cancel asks a second question
    // and leaves the view hidden.
    EXPECT_EQ(find("C:\\old\\plan.txt#2"), SearchOutcome::Cancelled);
    EXPECT_EQ(ui.questions().size(), 2u);
    EXPECT_FALSE(view.shown);
}

TEST_F(SearchTest, an_address_not_found_offers_the_hits_before_its_first_ampersand) {
    int page = addItem(root, txInternet, "example.org/list?a=1&b=7");
    ui.answerNext(Answer::Ok);
    EXPECT_EQ(find("#http://example.org/list?a=1&b=2&c=3"), SearchOutcome::Listed);
    EXPECT_EQ(ui.questions(), std::vector<std::string>{
                                  "HTTP-Path found without the '&'-attributs\r\rView results?"});
    EXPECT_EQ(hits(), Hits{std::to_string(page) + " example.org/list?a=1&b=7"});
}

TEST_F(SearchTest, the_same_text_again_shows_the_old_hits_without_a_query) {
    addItem(root, txNote, "travel plan");
    find("travel");
    // A second click with the same text while the hits are shown closes them.
    EXPECT_EQ(search.searchButtonClicked("travel"), SearchOutcome::Closed);
    addItem(root, txNote, "travel books");  // behind the search's back: no edit flag
    EXPECT_EQ(find("travel"), SearchOutcome::Listed);
    EXPECT_EQ(search.hitCount(), 1);
    search.closeResults();
    search.clearLastSearch();  // what an edit does
    find("travel");
    EXPECT_EQ(search.hitCount(), 2);
}

// Toggling a filter while hits are shown reruns the search at once and keeps the view open: the
// link drops out, giving "Found: 1 (2)".
TEST_F(SearchTest, toggling_an_option_while_hits_are_shown_searches_again) {
    addItem(root, txNote, "idea one");
    addItem(root, -txNote, "idea one");
    find("idea");
    EXPECT_EQ(search.hitCount(), 2);
    search.toggleLinks();
    EXPECT_TRUE(view.shown);
    EXPECT_EQ(search.hitCount(), 1);
    EXPECT_EQ(view.label, "Found: 1 (2)");
}

TEST_F(SearchTest, breaking_the_search_keeps_the_strings_found_so_far) {
    // The batch commits the seven inserts together.
    store::Batch batch(store);
    for (int i = 0; i < 7; ++i) addItem(root, txNote, "many " + std::to_string(i));
    ASSERT_TRUE(batch.commit());
    // The store asks after every 3 strings found, with no minimum wait between questions.
    store.setFindAskStep(3);
    store.setFindAskInterval(std::chrono::milliseconds(0));
    // The first question is answered No and the search goes on; the second is answered Yes at 6
    // strings, and those 6 are kept as hits although 7 items match.
    ui.answerNext(Answer::No);
    ui.answerNext(Answer::Yes);
    find("many");
    EXPECT_EQ(ui.questions(),
              (std::vector<std::string>{"Break search? Already 3 strings found <!>",
                                        "Break search? Already 6 strings found <!>"}));
    EXPECT_EQ(search.hitCount(), 6);
}

// A Ui whose message loop lets the test act between two items, as the user's Escape would.
class ServingUi : public HeadlessUi {
public:
    // Runs the normal event processing and then the test's hook, so the test can act at each point
    // where the search serves the message loop.
    void processEvents() override {
        HeadlessUi::processEvents();
        if (onServe) onServe();
    }
    std::function<void()> onServe;
};

TEST_F(SearchTest, escape_stops_the_expansion_and_shows_what_was_collected) {
    for (int i = 0; i < 5; ++i) addItem(root, txNote, "stop " + std::to_string(i));
    ServingUi servingUi;
    Search local(store, &tree, &loader, types, servingUi);
    // A zero interval makes the search serve the loop after each item, so onServe runs once per
    // item.
    local.setServeInterval(std::chrono::milliseconds(0));  // after every item
    int served = 0;
    servingUi.onServe = [&] {
        // On the third call, stop ends the search with 3 of the 5 matches collected.
        if (++served == 3) local.stop();
    };
    EXPECT_EQ(local.searchButtonClicked("stop"), SearchOutcome::Listed);
    EXPECT_EQ(local.hitCount(), 3);
    // A stopped search forgets its text, so repeating "stop" runs a full search instead of reusing
    // the 3 partial hits.
    EXPECT_EQ(local.lastSearchText(), "");  // the same text searches in full again
    EXPECT_FALSE(local.searchRunning());
}

// After "alpha", "beta", "alpha", the repeated "alpha" moves to the front instead of being stored
// twice.
TEST_F(SearchTest, the_history_keeps_each_text_once_newest_first) {
    addItem(root, txNote, "alpha beta");
    for (const char* text : {"alpha", "beta", "alpha"}) {
        find(text);
        search.closeResults();
    }
    EXPECT_EQ(search.history(), (std::vector<std::string>{"alpha", "beta"}));
}

TEST_F(SearchTest, hit_rows_carry_the_parent_for_the_left_list) {
    int folder = addItem(root, txChapter, "Chapter one");
    int hit = addItem(folder, -txNote, "deep text");
    addItem(root, txNote, "deep text");
    find("deep");
    ASSERT_EQ(search.hitCount(), 2);
    // Both rows carry the same text, so their order is not fixed by text; the row is picked by its
    // ix instead.
    SearchHitRow row = search.hitRow(search.hitRow(0).ix == hit ? 0 : 1);
    EXPECT_EQ(row.ix, hit);
    EXPECT_EQ(row.tx, -txNote);
    // The row carries its parent's text and type, here the chapter holding the link.
    EXPECT_EQ(row.parentText, "Chapter one");
    EXPECT_EQ(row.parentTx, txChapter);
}

}  // namespace
}  // namespace quib::test
