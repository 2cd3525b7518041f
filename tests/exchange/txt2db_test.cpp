// Building a store from tree text: the depth rules, cuts, line breaks and refusals.
#include <sys/wait.h>
#include <unistd.h>

#include "exchange/hot_notes_file.h"
#include "exchange_fixture.h"
#include "model/type_ids.h"
#include "store/store_fixture.h"
#include "support/case_names.h"
#include "util/file_helpers.h"

namespace quib::test {
namespace {

using Txt2Db = ExchangeTest;

// Wraps one expected message for comparison with ui.messages().
std::vector<std::string> only(const std::string& message) {
    return {message};
}

TEST_F(Txt2Db, line_1_becomes_the_root_with_type_91_whatever_its_type_chars) {
    const Txt2DbResult result = importText(". Projects\r\n\tplan\r\n");
    ASSERT_TRUE(result.complete);
    EXPECT_EQ(dumpTree(store), "0 91 Projects\n1 1 plan\n");
    ASSERT_TRUE(store.ix_Read(1));
    // As in every store, the root is its own parent.
    EXPECT_EQ(store.ixRec().px, 1);
    // rfind at position 0 only tests the prefix: the status starts with the count of items made,
    // here root and child.
    EXPECT_EQ(result.statusText.rfind("2 item in ", 0), 0u);
}

// name labels the case, bytes is the file content, and tree is the expected dump.
struct EncodingCase {
    const char* name;
    std::string bytes;
    std::string tree;
};

class TextEncodings : public ExchangeTest, public testing::WithParamInterface<EncodingCase> {};

// Texts written on Linux are UTF-8; older tree texts are Windows-1252. Each line is stored
// as Windows-1252 either way.
TEST_P(TextEncodings, are_told_apart_and_stored_as_windows_1252) {
    ASSERT_TRUE(importText(GetParam().bytes).complete);
    EXPECT_EQ(dumpTree(store), GetParam().tree);
    EXPECT_TRUE(ui.messages().empty());
}

// Shared letters come out as the same stored byte whether the input is UTF-8 or Windows-1252. The
// byte order mark is dropped, and the three-byte UTF-8 sequence in the first case is stored as a
// plain '-'.
INSTANTIATE_TEST_SUITE_P(
    Txt2Db, TextEncodings,
    testing::Values(EncodingCase{"utf8", "Notes\r\n\tf\xC3\xBCr Anna \xE2\x80\x93 gut\r\n",
                                 "0 91 Notes\n1 1 f\xFCr Anna - gut\n"},
                    EncodingCase{"utf8_with_byte_order_mark",
                                 "\xEF\xBB\xBFNotes\r\n\t\xC3\x84pfel\r\n",
                                 "0 91 Notes\n1 1 \xC4pfel\n"},
                    EncodingCase{"windows_1252", "Notes\r\n\tf\xFCr Anna \x96 gut\r\n",
                                 "0 91 Notes\n1 1 f\xFCr Anna \x96 gut\n"},
                    EncodingCase{"ascii", "Notes\r\n\tplain\r\n", "0 91 Notes\n1 1 plain\n"}),
    test::byName);

// Depth may grow by only one per line. Jumping from 0 to 2 stops the import but keeps what was
// built, so created is true and complete is false.
TEST_F(Txt2Db, a_second_line_with_two_tabs_stops_with_the_depth_message) {
    const Txt2DbResult result = importText("root\r\n\t\tchild\r\n");
    EXPECT_TRUE(result.created);
    EXPECT_FALSE(result.complete);
    EXPECT_EQ(ui.messages(), only("illegal tab-wide in line: 2"));
    EXPECT_EQ(dumpTree(store), "0 91 root\n");
}

TEST_F(Txt2Db, an_illegal_depth_keeps_the_lines_before_it_with_their_child_lists) {
    importText("root\r\n\tA\r\n\t\tB\r\n\t\t\t\tC\r\n\tD\r\n");
    EXPECT_EQ(ui.messages(), only("illegal tab-wide in line: 4"));
    EXPECT_EQ(dumpTree(store), "0 91 root\n1 1 A\n2 1 B\n");
    EXPECT_EQ(treeProblems(store), "");
}

TEST_F(Txt2Db, empty_lines_are_dropped_and_not_counted_in_line_numbers) {
    // Message line numbers count only non-empty lines: B is the sixth line of the file but the
    // third counted.
    importText("root\r\n\r\n\tA\r\n\r\n\r\n\t\t\t\tB\r\n");
    EXPECT_EQ(ui.messages(), only("illegal tab-wide in line: 3"));
    EXPECT_EQ(dumpTree(store), "0 91 root\n1 1 A\n");
}

TEST_F(Txt2Db, a_line_without_a_tab_after_the_first_has_depth_1) {
    // Untabbed lines after the first get depth 1, and one tab also means depth 1, so A1 sits
    // beside A rather than under it.
    ASSERT_TRUE(importText("root\nA\n\tA1\n\t\tA2\nB\n").complete);
    EXPECT_EQ(dumpTree(store), "0 91 root\n1 1 A\n1 1 A1\n2 1 A2\n1 1 B\n");
}

struct TopLevelCase {
    const char* name;
    std::string text;
    int moved;  // lines after the first without a tab
};

class TopLevelLines : public ExchangeTest, public testing::WithParamInterface<TopLevelCase> {};

// Every line after the first without a tab is counted in movedUnderTop. The warning appears only
// when that count is above zero.
TEST_P(TopLevelLines, go_under_the_first_line_and_are_counted_in_a_warning) {
    const TopLevelCase& c = GetParam();
    const Txt2DbResult result = importText(c.text);
    ASSERT_TRUE(result.complete);
    EXPECT_EQ(result.movedUnderTop, c.moved);
    EXPECT_EQ(ui.messages(),
              c.moved > 0 ? only(movedUnderTopText(c.moved)) : std::vector<std::string>{});
    EXPECT_EQ(treeProblems(store), "");
}

// Empty lines count neither as moved nor as items, so in the last case only A is counted.
INSTANTIATE_TEST_SUITE_P(
    Txt2Db, TopLevelLines,
    testing::Values(TopLevelCase{"every_line_indented", "root\n\tA\n\t\tA1\n", 0},
                    TopLevelCase{"one_more_top_line", "root\n\tA\nB\n\tB1\n", 1},
                    TopLevelCase{"three_top_lines", "root\nA\nB\n\tB1\nC\n", 3},
                    TopLevelCase{"empty_lines_are_not_counted", "root\n\n\nA\n\n", 1}),
    test::byName);

// 250 characters is the stored limit: 300 become 250, shortened counts one string, and a beep
// comes before the message.
TEST_F(Txt2Db, a_line_of_300_characters_is_stored_cut_to_250_and_reported) {
    const std::string longText(300, 'x');
    const Txt2DbResult result = importText("root\r\n\t" + longText + "\r\n");
    EXPECT_EQ(result.shortened, 1);
    EXPECT_EQ(ui.messages(), only("1 string(s) shortened"));
    ASSERT_FALSE(ui.events().empty());
    EXPECT_EQ(ui.events()[0].kind, HeadlessUi::Event::Sound);  // the warning beep first
    // The child's string is read as sx 2, after the root's text was stored.
    EXPECT_EQ(store.sx_sx2string(2), std::string(250, 'x'));
}

TEST_F(Txt2Db, a_single_blank_line_becomes_a_blank_line_item) {
    // A line of only a tab and a space becomes a blank line item, tx 7 with sx 0 and no string
    // stored.
    ASSERT_TRUE(importText("root\r\n\t \r\n\tafter\r\n").complete);
    ASSERT_TRUE(store.ix_Read(2));
    EXPECT_EQ(store.ixRec().tx, txBlankLine);
    EXPECT_EQ(store.ixRec().sx, 0);
    EXPECT_EQ(dumpTree(store), "0 91 root\n1 7 <blank>\n1 1 after\n");
}

TEST_F(Txt2Db, inner_tabs_become_the_tab_mark_and_links_keep_their_sign) {
    // A real tab inside the text becomes " |> ", so both lines get the same text. The byte before
    // ". " on the second line makes it a link, tx -5 instead of 5.
    ASSERT_TRUE(importText("root\r\n\t. one\ttwo\r\n\t\xB0. one |> two\r\n").complete);
    EXPECT_EQ(dumpTree(store), "0 91 root\n1 5 one |> two\n1 -5 one |> two\n");
}

struct LineBreakCase {
    const char* name;
    const char* text;
};

class LineBreaks : public ExchangeTest, public ::testing::WithParamInterface<LineBreakCase> {};

// CR LF, LF, CR and mixed breaks give the same tree, including a final line with no break in the
// mixed case.
TEST_P(LineBreaks, every_kind_of_line_break_gives_the_same_tree) {
    ASSERT_TRUE(importText(GetParam().text).complete);
    EXPECT_EQ(dumpTree(store), "0 91 root\n1 5 a\n2 1 b\n1 7 <blank>\n");
}

INSTANTIATE_TEST_SUITE_P(Txt2Db, LineBreaks,
                         ::testing::Values(LineBreakCase{"crlf",
                                                         "root\r\n\t. a\r\n\t\tb\r\n\t \r\n"},
                                           LineBreakCase{"lf", "root\n\t. a\n\t\tb\n\t \n"},
                                           LineBreakCase{"cr", "root\r\t. a\r\t\tb\r\t \r"},
                                           LineBreakCase{"mixed", "root\r\t. a\n\t\tb\r\n\t "}),
                         test::byName);

struct RefusedCase {
    const char* name;
    std::string text;
    std::string message;
};

class RefusedTexts : public ExchangeTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedTexts, create_nothing_and_say_why) {
    const Txt2DbResult result = importText(GetParam().text);
    EXPECT_FALSE(result.created);
    EXPECT_FALSE(store.isOpen());
    // No store is left behind: tree.quib is where importText would build it.
    EXPECT_FALSE(fileExists(dir.file("tree.quib")));
    const std::string path = dir.file("tree.txt");
    std::string expected = GetParam().message;
    // A message ending in CR is followed by the text's path, so the expected text is completed
    // with it here.
    if (expected.back() == '\r') expected += path;
    EXPECT_EQ(ui.messages(), only(expected));
}

// The values run from 1 to 250, so the file holds no NUL byte and its refusal cannot come from
// one.
const std::string kBinaryText = [] {
    std::string bytes;
    for (int i = 0; i < 4000; ++i) bytes += static_cast<char>(1 + (i * 37) % 250);
    return bytes;
}();

// A file of line breaks only and a file of no bytes both give "file empty". A tabbed first line
// after empty lines is refused before any store exists, unlike a bad depth later.
INSTANTIATE_TEST_SUITE_P(
    Txt2Db, RefusedTexts,
    ::testing::Values(
        RefusedCase{"empty", "\r\n\r\n\n\r", "file empty"},
        RefusedCase{"no_bytes", "", "file empty"},
        RefusedCase{"nul_bytes", std::string("root\r\n\tab\0cd\r\n", 14),
                    "txt2db: not a text file (it holds binary data), nothing imported:\r"},
        RefusedCase{"binary", kBinaryText,
                    "txt2db: not a text file (it holds binary data), nothing imported:\r"},
        RefusedCase{"first_line_tabbed", "\r\n\troot\r\n\tchild\r\n",
                    "illegal tab-wide in line: 1\r\rThe first line is the top item and must "
                    "not begin with a tab. Nothing imported."}),
    test::byName);

TEST_F(Txt2Db, a_missing_text_file_creates_nothing) {
    const std::string path = dir.file("missing.txt");
    // Called directly, since importText would write the file first.
    EXPECT_FALSE(txt2db(store, types, ui, path, storePathForText(path)).created);
    EXPECT_EQ(ui.messages(), only("txt2db: the text file cannot be read:\r" + path));
    EXPECT_FALSE(fileExists(dir.file("missing.quib")));
}

TEST_F(Txt2Db, an_existing_store_is_refused_and_left_as_it_was) {
    // importText's default tree.txt targets tree.quib, which already exists here, so it must be
    // refused and kept byte for byte.
    const std::string existing = writeText("tree.quib", "not touched");
    const Txt2DbResult result = importText("root\r\n");
    EXPECT_FALSE(result.created);
    EXPECT_EQ(ui.messages(), only("Database already exists <!>"));
    EXPECT_EQ(readFile(existing), "not touched");
}

TEST_F(Txt2Db, the_store_path_is_the_text_path_with_the_extension_quib) {
    // Only the last extension of the file name is replaced, whatever its case. A dot in a folder
    // name stays, and a name without an extension gets ".quib" appended.
    EXPECT_EQ(storePathForText("/a/b.c/tree.txt"), "/a/b.c/tree.quib");
    EXPECT_EQ(storePathForText("/a/b.c/tree"), "/a/b.c/tree.quib");
    EXPECT_EQ(storePathForText("/a/my.tree.TXT"), "/a/my.tree.quib");
}

// Builds count lines: the root, then line i at depth kDepths[i % 4]. For example, i = 4 gives 4 %
// 4 = 0, so two tabs. Each step changes depth by one at most, so every line is legal.
std::string textOfLines(int count) {
    // A root, then depths 1 2 3 2 1 2 3 2 ...
    constexpr int kDepths[] = {2, 1, 2, 3};
    std::string text = "root\r\n";
    for (int i = 1; i < count; ++i) {
        text.append(kDepths[i % 4], '\t');
        text += "line " + std::to_string(i + 1) + "\r\n";
    }
    return text;
}

TEST_F(Txt2Db, cancel_halfway_keeps_the_lines_before_it_with_their_child_lists) {
    const std::string full = textOfLines(200);
    ui.cancelProgressAfter(5);  // progress comes every 10 lines: stops after line 50
    const Txt2DbResult result = importText(full);
    EXPECT_TRUE(result.cancelled);
    EXPECT_FALSE(result.complete);
    // lines counts the root too: 50 is the root plus 49 children.
    EXPECT_EQ(result.lines, 50);
    EXPECT_EQ(ui.messages(), only("Database incomplete by trancitation <!!!>"));
    EXPECT_EQ(treeProblems(store), "");
    const std::string cancelled = dumpTree(store);
    store.DB_close();

    // The second import must not be cancelled, since it has to run to its end.
    ui.cancelProgressAfter(-1);
    std::string first50;
    size_t pos = 0;
    for (int i = 0; i < 50; ++i) pos = full.find("\r\n", pos) + 2;
    ASSERT_TRUE(importText(full.substr(0, pos), "first50.txt").complete);
    // The cancelled store equals a full import of those same 50 lines.
    EXPECT_EQ(cancelled, dumpTree(store));
}

// A Ui that ends the process in the middle of an import, the way a kill would.
class DyingUi : public HeadlessUi {
public:
    // Exits on the 19000th call with status 3 via _exit. That skips destructors and exit handlers,
    // so the open store is left as a killed process would leave it.
    void processEvents() override {
        if (++m_calls == 19000) ::_exit(3);
    }

private:
    int m_calls = 0;
};

TEST_F(Txt2Db, a_process_killed_during_the_import_leaves_the_empty_new_store) {
    // Long, distinct texts: the engine has to spill rows into the file before the commit.
    std::string text = "root\r\n";
    // 20000 lines of over 200 bytes each make about 4 MB of distinct text.
    for (int i = 0; i < 20000; ++i) {
        text += '\t';
        text += std::to_string(i);
        text.append(200, 'x');
        text += "\r\n";
    }
    const std::string path = writeText("tree.txt", text);
    const std::string storePath = storePathForText(path);
    // The import runs in a forked child so that the exit ends only the child. The parent then
    // checks what is on disk.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DyingUi dying;
        Store doomed(dying);
        const TxCharList childTypes;
        // If the import ends before the 19000th call, the child exits with 0 and the status check
        // below fails.
        txt2db(doomed, childTypes, dying, path, storePath);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 3);
    EXPECT_TRUE(fileExists(storePath + "-journal"));  // the engine rolls it back on open

    ASSERT_TRUE(store.DB_open(storePath));
    // After the rollback the store has no items and no strings: nothing from the interrupted
    // import remains.
    EXPECT_EQ(store.pix_Count(), 0);
    EXPECT_EQ(store.psx_Count(), 0);
    store.DB_close();
    RawDb raw(storePath);
    // SQLite's integrity check returns the single row "ok" for an intact file.
    EXPECT_EQ(raw.queryText("PRAGMA integrity_check;"), "ok");
}

TEST_F(Txt2Db, a_hot_notes_file_becomes_settings_row_9) {
    // The companion file is found next to the text: tree.txt takes tree-hotNotes.txt.
    writeText("tree-hotNotes.txt", "remember\r\nthe milk");
    const Txt2DbResult result = importText("root\r\n\tA\r\n\tB\r\n");
    ASSERT_TRUE(result.hotNotes.has_value());
    EXPECT_EQ(*result.hotNotes, "remember\r\nthe milk");
    int value = 0;
    std::string name;
    ASSERT_TRUE(store.quIbTab_read(9, value, name));
    EXPECT_EQ(name, "remember\r\nthe milk");
    EXPECT_EQ(value, 3);  // the number of lines read
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(Txt2Db, a_hot_notes_file_of_40000_characters_is_cut_to_30000_with_a_warning) {
    // 40000 characters exceed the limit and are cut to 30000, with a warning and a beep first.
    const std::string notesPath = writeText("tree-hotNotes.txt", std::string(40000, 'n'));
    importText("root\r\n");
    int value = 0;
    std::string name;
    ASSERT_TRUE(store.quIbTab_read(9, value, name));
    EXPECT_EQ(name, std::string(30000, 'n'));
    // The path is followed directly by "Cut text" with no separator; the message is compared
    // exactly as produced.
    EXPECT_EQ(ui.messages(),
              only("Irregular size > 30 kByte in:\r\r" + notesPath + "Cut text to 30 kByte"));
    ASSERT_FALSE(ui.events().empty());
    EXPECT_EQ(ui.events()[0].kind, HeadlessUi::Event::Sound);
}

TEST_F(Txt2Db, an_open_store_is_closed_before_the_new_one_is_built) {
    // A store is open with one item. The import must close it and make tree.quib the current
    // store.
    ASSERT_TRUE(store.DB_open(dir.file("old.quib")));
    addItem(0, txQuibIcon, "old root");
    ASSERT_TRUE(importText("new root\r\n").complete);
    EXPECT_EQ(store.currentTreeFileName(), dir.file("tree.quib"));
    EXPECT_EQ(dumpTree(store), "0 91 new root\n");
}

}  // namespace
}  // namespace quib::test
