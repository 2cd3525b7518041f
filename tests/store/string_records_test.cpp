/*
 * Tests the string table. sx_putString interns a text once and returns its sx, and sx_string2sx
 * and sx_sx2string look a string up either way. sx_replaceString rewrites or merges rows, and
 * sx_DB_findWord searches every text. Looking up a missing sx raises a damage flag that stays set
 * for the run. The search tests set a small ask step and interval, so the break question can be
 * driven by queued answers.
 */
#include "store_fixture.h"

namespace quib::test {
namespace {

TEST_F(StoreTest, a_text_is_stored_once_and_case_and_bytes_matter) {
    int sx = store.sx_putString("Apfel \xE4");
    EXPECT_EQ(store.sx_putString("Apfel \xE4"), sx);
    EXPECT_EQ(store.psx_Count(), 1);
    // Matching is exact on bytes, so a different case or a single different byte gives a new row.
    EXPECT_NE(store.sx_putString("apfel \xE4"), sx);
    EXPECT_NE(store.sx_putString("Apfel \xC4"), sx);
    EXPECT_EQ(store.psx_Count(), 3);
    EXPECT_EQ(store.sx_string2sx("Apfel \xE4"), sx);
    // A prefix of a stored text is not a match, and 0 means no row.
    EXPECT_EQ(store.sx_string2sx("Apfel"), 0);
    EXPECT_EQ(store.sx_sx2string(sx), "Apfel \xE4");
}

TEST_F(StoreTest, texts_keep_their_bytes_after_a_nul) {
    const std::string withNul("ab\0cd", 5);
    int plain = store.sx_putString("ab");
    int sx = store.sx_putString(withNul);
    EXPECT_NE(sx, plain);
    EXPECT_EQ(store.sx_sx2string(sx), withNul);
    // Putting the text with the NUL again finds its own row, so there the full bytes are compared.
    EXPECT_EQ(store.sx_putString(withNul), sx);
    // The lookup by text stops at the first NUL.
    EXPECT_EQ(store.sx_string2sx(withNul), plain);
}

TEST_F(StoreTest, a_string_is_shared_only_when_two_items_use_it) {
    int root = addItem(0, 5, "root");
    int a = addItem(root, 5, "same");
    int sx = store.sx_string2sx("same");
    // One item using the string does not make it shared.
    EXPECT_FALSE(store.sx_isShared(sx));
    int b = addItem(root, -5, "same");
    EXPECT_TRUE(store.sx_isShared(sx));
    // sx_sx2ixe returns how many items name the sx and leaves them in ixeList, here a then b; an
    // unknown sx gives 0.
    EXPECT_EQ(store.sx_sx2ixe(sx), 2);
    EXPECT_EQ(store.ixeList().values(), (std::vector<int32_t>{a, b}));
    EXPECT_EQ(store.sx_sx2ixe(9999), 0);
}

TEST_F(StoreTest, replacing_with_a_new_text_rewrites_the_row) {
    int sx = store.sx_putString("old");
    // No row holds "new" yet, so the row keeps its sx and takes the new text.
    EXPECT_EQ(store.sx_replaceString(sx, "new", false), sx);
    EXPECT_EQ(store.sx_sx2string(sx), "new");
    EXPECT_EQ(store.sx_string2sx("old"), 0);
    EXPECT_EQ(store.psx_Count(), 1);
}

TEST_F(StoreTest, replacing_with_a_stored_text_merges_into_that_row) {
    struct Case {
        bool keepOld;
        bool oldRowRemains;
    };
    for (Case c : {Case{false, false}, Case{true, true}}) {
        int sx = store.sx_putString(c.keepOld ? "first kept" : "first");
        int sx2 = store.sx_putString("second");
        int before = store.psx_Count();
        // The result is the sx of the row already holding the text, and keepOld decides whether
        // the old row is deleted.
        EXPECT_EQ(store.sx_replaceString(sx, "second", c.keepOld), sx2);
        EXPECT_EQ(store.sx_sx2string(sx2), "second");
        EXPECT_EQ(
            RawDb(path).queryInt("SELECT COUNT(*) FROM stringsTab WHERE sx=" + std::to_string(sx)),
            c.oldRowRemains ? 1 : 0);
        EXPECT_EQ(store.psx_Count(), before - (c.oldRowRemains ? 0 : 1));
    }
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(StoreTest, a_missing_string_gives_its_error_text_the_message_and_the_damage_flag) {
    EXPECT_FALSE(store.storeDamaged());
    // A missing sx returns an error text rather than an empty string.
    EXPECT_EQ(store.sx_sx2string(31), "ERROR sx2str = 31");
    EXPECT_TRUE(store.storeDamaged());
    ASSERT_EQ(ui.events().size(), 2u);
    EXPECT_EQ(ui.events()[0].kind, HeadlessUi::Event::Sound);
    // The first event is a sound with the text 0, and the second is the message.
    EXPECT_EQ(ui.events()[0].text, "0");
    EXPECT_EQ(ui.messages(), std::vector<std::string>{
                                 "String not found - see selected note for information, sx = 31"});
    store.sx_putString("x");
    reopen();
    // The flag stays set through a write and a reopen.
    EXPECT_TRUE(store.storeDamaged());  // never lowered while the program runs
}

TEST_F(StoreTest, find_word_lists_every_hit_with_its_sx) {
    int a = store.sx_putString("Haus am See");
    store.sx_putString("Baum");
    int c = store.sx_putString("HAUSBOOT");
    // The stale entry shows that the list is cleared before the search fills it.
    std::vector<StringHit> hits{{"stale", 1}};
    // The search ignores case, so haus finds Haus am See and HAUSBOOT but not Baum.
    store.sx_DB_findWord("haus", hits, false);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].text, "Haus am See");
    EXPECT_EQ(hits[0].sx, a);
    EXPECT_EQ(hits[1].sx, c);
    // A word found in no text leaves the list empty.
    store.sx_DB_findWord("50!%", hits, false);
    EXPECT_TRUE(hits.empty());
}

TEST_F(StoreTest, find_word_asks_at_every_step_and_stops_on_yes) {
    for (int i = 0; i < 12; ++i) store.sx_putString("hit " + std::to_string(i));
    store.setFindAskStep(5);
    store.setFindAskInterval(std::chrono::milliseconds(0));
    std::vector<StringHit> hits;
    ui.answerNext(Answer::No);
    ui.answerNext(Answer::Yes);
    store.sx_DB_findWord("hit", hits, false);
    // At 5 hits the answer No lets the search go on, and at 10 hits Yes stops it with those 10.
    EXPECT_EQ(hits.size(), 10u);
    EXPECT_EQ(ui.questions(),
              (std::vector<std::string>{"Break search? Already 5 strings found <!>",
                                        "Break search? Already 10 strings found <!>"}));
    // With true the search asks nothing and finds all 12.
    store.sx_DB_findWord("hit", hits, true);
    EXPECT_EQ(hits.size(), 12u);
}

TEST_F(StoreTest, find_word_asks_at_most_once_an_interval) {
    for (int i = 0; i < 12; ++i) store.sx_putString("hit " + std::to_string(i));
    store.setFindAskStep(2);
    store.setFindAskInterval(std::chrono::hours(1));
    std::vector<StringHit> hits;
    store.sx_DB_findWord("hit", hits, false);
    EXPECT_EQ(hits.size(), 12u);
    // With one hour between questions, the step of 2 is reached many times but no question is
    // asked.
    EXPECT_TRUE(ui.questions().empty());
}

}  // namespace
}  // namespace quib::test
