// Runs the built quib-cli search on a store in a temp folder.
#include <cstdlib>

#include "model/type_ids.h"
#include "store/store_fixture.h"
#include "support/cli_runner.h"

namespace quib::test {
namespace {

// The store holds a root, a folder whose name has a non-ASCII code page byte, a note below it, and
// a link with the note's text. It also holds a works report with one entry.
class SearchCommand : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        root = addItem(0, txQuibIcon, "Root");
        folder = addItem(root, txNote, "M\xFCller family");
        note = addItem(folder, txNote, "Garden plan");
        link = addItem(root, -txNote, "Garden plan");
        report = addItem(root, txWorksReport, "~~ works");
        entry = addItem(report, txNote, "garden work");
        // The store is closed so that the CLI opens the file on its own. A test that adds items
        // reopens the store first.
        store.DB_close();
    }

    // The arguments are single-quoted words; the temp folder's path holds no quote.
    CliRun run(const std::string& arguments) { return runCli("search " + arguments); }
    std::string storeArg() const { return "'" + path + "'"; }
    // One output line per hit: the index, a tab, the text with its type chars, a tab, the parent's
    // text, and a newline.
    static std::string line(int ix, const std::string& text, const std::string& parent) {
        std::string out = std::to_string(ix);
        out.append("\t").append(text).append("\t").append(parent).append("\n");
        return out;
    }

    int root = 0, folder = 0, note = 0, link = 0, report = 0, entry = 0;
};

TEST_F(SearchCommand, hits_print_one_utf8_line_each_and_exit_0) {
    CliRun result = run(storeArg() + " garden");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The hits come case-insensitively and in store order. The link's text carries an extra prefix
    // before its type chars, and the parent name is printed in UTF-8.
    EXPECT_EQ(result.out, line(note, ". Garden plan", "M\xC3\xBCller family") +
                              line(link, "\xC2\xB0. Garden plan", "Root") +
                              line(entry, ". garden work", "~~ works"));
    EXPECT_EQ(result.err, "");
}

TEST_F(SearchCommand, the_flags_change_case_links_and_reports) {
    // The two flags drop the link and the report entry, which leaves only the note.
    EXPECT_EQ(run("--no-links --no-reports " + storeArg() + " garden").out,
              line(note, ". Garden plan", "M\xC3\xBCller family"));
    // --case keeps only the entry written in lower case.
    EXPECT_EQ(run("--case " + storeArg() + " garden").out,
              line(entry, ". garden work", "~~ works"));
}

TEST_F(SearchCommand, the_utf8_text_is_searched_in_the_code_page) {
    // The lower-case UTF-8 text must match the capitalised folder name stored in the code page.
    CliRun result = run(storeArg() + " 'm\xC3\xBCller'");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, line(folder, ". M\xC3\xBCller family", "Root"));
}

TEST_F(SearchCommand, no_hits_and_short_texts_exit_1_with_the_message_on_stderr) {
    CliRun none = run(storeArg() + " nowhere");
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.out, "");
    // stdout stays empty, and the message goes to stderr behind the program name.
    EXPECT_EQ(none.err, "quib-cli: [nowhere]\n\nNo item found\n");
    CliRun shortText = run(storeArg() + " g");
    EXPECT_EQ(shortText.exitCode, 1);
    EXPECT_EQ(shortText.err, "quib-cli: [g] is to short or empty\n");
}

TEST_F(SearchCommand, a_missing_store_or_bad_arguments_exit_2) {
    std::string missing = dir.file("none.quib");
    // The missing path is quoted by hand, in the same way storeArg quotes the real one.
    EXPECT_EQ(run(missing.insert(0, 1, '\'').append("' garden")).exitCode, 2);
    // A store with no search text is a usage error, as is a --first value that is not a number.
    EXPECT_EQ(run(storeArg()).exitCode, 2);
    EXPECT_EQ(run("--first x " + storeArg() + " garden").exitCode, 2);
    const std::string before = readFile(path);
    EXPECT_EQ(run(storeArg() + " garden").exitCode, 0);
    // The file bytes are unchanged after a search that found hits.
    EXPECT_EQ(readFile(path), before);  // opened read-only
}

TEST_F(SearchCommand, hits_come_in_store_order_or_sorted_as_the_result_list_shows_them) {
    ASSERT_TRUE(store.DB_open(path));
    // "zz budget" is added before "AA budget", so store order and sorted order differ.
    const int late = addItem(folder, txNote, "zz budget");
    const int early = addItem(folder, txNote, "AA budget");
    store.DB_close();
    const std::string parent = "M\xC3\xBCller family";
    const std::string zz = line(late, ". zz budget", parent);
    const std::string aa = line(early, ". AA budget", parent);
    EXPECT_EQ(run(storeArg() + " budget").out, zz + aa);
    EXPECT_EQ(run("--sorted " + storeArg() + " budget").out, aa + zz);
    // --first 1 keeps only the first line of whichever order is in use.
    EXPECT_EQ(run("--first 1 " + storeArg() + " budget").out, zz);
    EXPECT_EQ(run("--sorted --first 1 " + storeArg() + " budget").out, aa);
    // With --case, "AA" finds only the item written that way.
    CliRun filtered = run("--case " + storeArg() + " AA");
    EXPECT_EQ(filtered.out, aa);
    EXPECT_EQ(filtered.exitCode, 0);
}

}  // namespace
}  // namespace quib::test
