// The side index answers the first stage of a search: the hits are those of the scan, the
// store file is left as it was, and a stale or damaged index is never trusted.
#include "textindex/side_index.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "search/search_fixture.h"
#include "store/batch.h"
#include "textindex/index_location.h"
#include "textindex/trigram_query.h"
#include "util/file_helpers.h"

namespace quib::test {
namespace {

// Each word is a search pattern in which '_' stands for one character and '!' escapes the next
// one; the expected text is the match expression built from its literal runs. Only runs of three
// or more characters give trigrams: "ab_cde" keeps just "cde", because "ab" is too short. An empty
// expected text means the word gives nothing to narrow the search with.
TEST(TrigramMatch, every_literal_run_of_three_characters_gives_its_trigrams) {
    const struct {
        std::string word;
        std::string match;
    } cases[] = {
        {"ab", ""},
        {"abc", "\"abc\""},
        {"abcd", "\"abc\" AND \"bcd\""},
        {"ab_cd", ""},  // '_' is any one character
        {"ab_cde", "\"cde\""},
        {"a!_b", "\"a_b\""},  // an escaped wildcard is a character
        {"x!!y", "\"x!y\""},
        {"a\"bc", "\"\"\"bc\" AND \"a\"\"b\""},  // quotes doubled for the query
        {"\xC3\xA9xy", "\"\xC3\xA9xy\""},        // the engine reads C3 A9 as one character
        {"\xE9xy", "\"\xE9xy\""},                // a lone high byte is one character
        {std::string("abc\0def", 7), "\"abc\""},
    };
    // Streaming the word into the failure message shows which case failed.
    for (const auto& c : cases) EXPECT_EQ(trigramMatch(c.word), c.match) << c.word;
}

// Reads in binary mode so the whole file can be compared byte for byte before and after.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class SideIndexTest : public SearchTest {
protected:
    // XDG_CACHE_HOME is set before the base setup runs, so any cache placed there stays inside
    // this test's directory.
    void SetUp() override {
        ::setenv("XDG_CACHE_HOME", dir.file("cache").c_str(), 1);
        SearchTest::SetUp();
        const int list = addItem(root, txNote, "Garden things");
        // The texts cover letter case, the wildcard characters '_' and '%', high bytes, quotes,
        // digits, a repeated word and texts shorter than three characters. "Stra\xDF" and "e" are
        // separate literals because a hex escape would otherwise take the following 'e' as one of
        // its digits.
        const char* texts[] = {
            "garden budget 2026",
            "GARDEN Budget",
            "budgetplan",
            "bud get",
            "a_b c%d",
            "M\xFCller's garden",
            "Mueller",
            "\xC4pfel und Birnen",
            "\xE4pfel",
            "Stra\xDF"
            "e",
            "caf\xE9 au lait",
            "x\xC3\xA9yz",
            "quote \"this\"",
            "4711 cologne",
            "47 11",
            "budget budget",
            "ab",
            "abc",
            "Ab",
            "Ton",
            "tonne",
        };
        for (const char* text : texts) addItem(list, txNote, text);
        // Added with the negated type and the same text as the first entry, so the `noLinks` case
        // below has an entry for showLinks to leave out.
        const int link = addItem(list, -txNote, "garden budget 2026");
        (void)link;
    }
    void TearDown() override {
        // The index is detached before the base teardown so it no longer refers to the store while
        // that store is torn down.
        index.detach();
        SearchTest::TearDown();
        ::unsetenv("XDG_CACHE_HOME");
    }

    // The hits of `box` with the options, through the scan or the index.
    std::vector<std::string> hitsOf(const std::string& box, const SearchOptions& options,
                                    bool indexed) {
        // A null string index makes the store scan; passing `index` sends the first stage of the
        // search through it.
        store.setStringIndex(indexed ? &index : nullptr);
        search.setOptions(options);
        // Clearing the last search makes the scan run and the indexed run of the same box text
        // each search again.
        search.clearLastSearch();
        find(box);
        return hits();
    }

    SideIndex index{false};
};

TEST_F(SideIndexTest, hits_are_those_of_the_scan) {
    index.attach(store);
    std::string message;
    // Built explicitly so isCurrent holds before any comparison is made.
    ASSERT_TRUE(index.buildNow(message)) << message;
    ASSERT_TRUE(index.isCurrent());
    SearchOptions plain, cased, noLinks;
    cased.caseSensitive = true;
    noLinks.showLinks = false;
    // "bu" is shorter than a trigram, "|>" joins two terms, and "nothing here" should find
    // nothing. These cases check that the indexed path agrees with the scan at its edges as well.
    const struct {
        std::string box;
        const SearchOptions* options;
    } cases[] = {
        {"garden", &plain},
        {"GARDEN", &cased},
        {"bud", &plain},
        {"bu", &plain},
        {"budget", &noLinks},
        {"a_b", &plain},
        {"c%d", &plain},
        {"M\xFCller", &plain},
        {"\xE4pfel", &plain},
        {"\xC4PFEL", &plain},
        {"stra\xDF", &plain},
        {"caf\xE9", &plain},
        {"\"this", &plain},
        {"4711", &plain},
        {"garden |> 2026", &plain},
        {"budget |> plan", &plain},
        {"abc", &plain},
        {"Ab", &cased},
        {"ton", &cased},
        {"x\xC3\xA9y", &plain},
        {"nothing here", &plain},
    };
    for (const auto& c : cases) {
        // The scan runs first and sets the expected hits; the indexed run of the same box and
        // options must match them exactly.
        const std::vector<std::string> scanned = hitsOf(c.box, *c.options, false);
        EXPECT_EQ(hitsOf(c.box, *c.options, true), scanned) << c.box;
    }
    // Guards against a pass in which both sides came back empty.
    EXPECT_FALSE(hitsOf("garden", plain, true).empty());
    // The index answered: these hits did not come from a silent scan.
    EXPECT_TRUE(index.isCurrent());
    EXPECT_TRUE(index.candidates("garden").has_value());
    // Two characters give no trigram, as "ab" does in trigramMatch, so the index offers no
    // candidates and the search must scan.
    EXPECT_FALSE(index.candidates("bu").has_value());
}

TEST_F(SideIndexTest, the_store_file_is_unchanged_by_building_and_searching) {
    // The store is closed first so the bytes read are those on disk. It is then reopened
    // read-only, so any write during building or searching would fail rather than go unnoticed.
    ASSERT_TRUE(store.DB_close());
    const std::string before = fileBytes(path);
    ASSERT_TRUE(store.DB_openReadOnly(path));
    index.attach(store);
    std::string message;
    ASSERT_TRUE(index.buildNow(message)) << message;
    hitsOf("garden", SearchOptions{}, true);
    index.detach();
    ASSERT_TRUE(store.DB_close());
    EXPECT_EQ(fileBytes(path), before);
    // The index lives in its own file, whose path is derived from the store's path.
    EXPECT_TRUE(fileExists(sideIndexPath(path)));
}

TEST_F(SideIndexTest, our_own_writes_keep_the_index_current) {
    index.attach(store);
    std::string message;
    ASSERT_TRUE(index.buildNow(message)) << message;
    {
        // Both writes go through a committed Batch, the path by which the index is meant to follow
        // the store's own changes.
        store::Batch batch(store);
        addItem(root, txNote, "zebra crossing");
        ASSERT_TRUE(batch.commit());
    }
    // Looks up the id of an existing string; a value above zero means it was found.
    const int sx = store.sx_string2sx("budgetplan");
    ASSERT_GT(sx, 0);
    {
        store::Batch batch(store);
        store.sx_replaceString(sx, "zebraplan", false);
        ASSERT_TRUE(batch.commit());
    }
    EXPECT_TRUE(index.isCurrent());
    for (const char* box : {"zebra", "budgetplan", "plan"})
        EXPECT_EQ(hitsOf(box, SearchOptions{}, true), hitsOf(box, SearchOptions{}, false)) << box;
    std::vector<StringHit> strings;
    store.setStringIndex(&index);
    store.sx_DB_findWord("zebra", strings, true);
    // The replaced string and the new one both contain "zebra" and must both be found through the
    // index.
    ASSERT_EQ(strings.size(), 2u);
    EXPECT_EQ(strings[0].text, "zebraplan");
    EXPECT_EQ(strings[1].text, "zebra crossing");
}

TEST_F(SideIndexTest, a_change_by_another_program_makes_the_index_stale) {
    index.attach(store);
    std::string message;
    ASSERT_TRUE(index.buildNow(message)) << message;
    {
        // RawDb writes to the file outside the store, so the index gets no notice of the change.
        RawDb other(path);
        other.exec("UPDATE stringsTab SET strings = 'hidden garden' WHERE strings = 'Mueller';");
    }
    EXPECT_FALSE(index.isCurrent());
    store.setStringIndex(&index);
    EXPECT_EQ(hitsOf("hidden", SearchOptions{}, true), hitsOf("hidden", SearchOptions{}, false));
    // "hidden" exists only in the changed row, so a single hit shows the stale index was not used
    // to drop it.
    EXPECT_EQ(hitsOf("hidden", SearchOptions{}, true).size(), 1u);
}

TEST_F(SideIndexTest, a_damaged_index_file_is_dropped_and_the_search_scans) {
    index.attach(store);
    std::string message;
    ASSERT_TRUE(index.buildNow(message)) << message;
    const std::string file = index.indexPath();
    index.detach();
    // Cut the file in the middle: the index must not be trusted.
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    ASSERT_EQ(::truncate(file.c_str(), info.st_size / 2), 0);
    // Opening with in|out keeps the ofstream from truncating, so the 8 bytes overwrite the start
    // of the halved file.
    std::ofstream(file, std::ios::binary | std::ios::in | std::ios::out).write("garbage!", 8);
    index.attach(store);
    EXPECT_EQ(hitsOf("garden", SearchOptions{}, true), hitsOf("garden", SearchOptions{}, false));
    // A rebuild over the damaged file must succeed and leave the index current again.
    ASSERT_TRUE(index.buildNow(message)) << message;
    EXPECT_TRUE(index.isCurrent());
}

TEST_F(SideIndexTest, a_search_as_typed_lists_the_first_texts_quietly_and_find_lists_all) {
    const int many = addItem(root, txNote, "many");
    // 400 matching items are more than the 300 that typing lists.
    for (int i = 0; i < 400; ++i) addItem(many, txNote, "alpha " + std::to_string(i));
    EXPECT_EQ(search.searchAsTyped("alpha"), SearchOutcome::Listed);
    EXPECT_EQ(search.hitCount(), 300);
    EXPECT_NE(view.status.find("Enter lists all"), std::string::npos);
    EXPECT_TRUE(view.history.empty());  // partial words stay out of the history
    // An explicit find lists all 400 and is the only one of the two searches that records the word
    // in the history.
    EXPECT_EQ(find("alpha"), SearchOutcome::Listed);
    EXPECT_EQ(search.hitCount(), 400);
    EXPECT_EQ(view.history, std::vector<std::string>{"alpha"});
    // Nothing found while typing: the box says so, no message box comes.
    search.closeResults();
    // The message count is taken here so only messages from the typed searches below would change
    // it.
    const size_t messages = ui.messages().size();
    EXPECT_EQ(search.searchAsTyped("zzqx"), SearchOutcome::NotFound);
    EXPECT_EQ(view.state, SearchBoxState::NotFound);
    EXPECT_EQ(ui.messages().size(), messages);
    // A text the search refuses is left alone while typing.
    EXPECT_EQ(search.searchAsTyped("a"), SearchOutcome::Rejected);
    EXPECT_EQ(ui.messages().size(), messages);
}

}  // namespace
}  // namespace quib::test
