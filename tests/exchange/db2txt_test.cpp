// Saving a store as tree text: the exact lines, the companion notes file, cancel, damage.
#include <filesystem>

#include "exchange/hot_notes_file.h"
#include "exchange/txt2db.h"
#include "exchange_fixture.h"
#include "model/type_ids.h"
#include "store/store_fixture.h"
#include "support/case_names.h"
#include "util/file_helpers.h"

namespace quib::test {
namespace {

// Each test starts from an empty store.quib in the fixture's folder and saves to saved.txt.
class Db2Txt : public ExchangeTest {
protected:
    void SetUp() override { ASSERT_TRUE(store.DB_open(dir.file("store.quib"))); }
    std::string textPath() const { return dir.file("saved.txt"); }
};

TEST_F(Db2Txt, writes_tabs_type_chars_link_marks_and_blank_lines_with_cr_lf) {
    const int root = addItem(0, txQuibIcon, "Root");
    const int note = addItem(root, txNote, "note");
    addItem(note, txInternet, "example.org");
    addItem(note, txBlankLine, "");
    addItem(root, -txNote, "note");
    addItem(root, txWorksReport, "~~.2026");
    addItem(root, -txFoundsReport, "~\xB0.2026");
    addItem(root, txFileDir, "plain");

    const Db2TxtResult result = db2txtSave(store, types, ui, textPath());
    EXPECT_TRUE(result.saved);
    EXPECT_EQ(result.lines, 8);
    EXPECT_EQ(readFile(textPath()),
              "~*Root\r\n"
              "\t. note\r\n"
              "\t\t#http://example.org\r\n"
              "\t\t \r\n"
              "\t\xB0. note\r\n"
              "\t~~.2026\r\n"
              "\t\xB0~\xB0.2026\r\n"
              "\tplain\r\n");
    EXPECT_TRUE(ui.messages().empty());
}

// Writing as UTF-8 and reading back with txt2db must restore the original single-byte text.
TEST_F(Db2Txt, the_utf8_option_writes_utf8_that_txt2db_reads_back_as_it_was) {
    const int root = addItem(0, txQuibIcon, "Root");
    addItem(root, txNote, "f\xFCr \x80 5");  // ü and the euro sign in Windows-1252
    Db2TxtOptions options;
    options.utf8 = true;
    ASSERT_TRUE(db2txtSave(store, types, ui, textPath(), options).saved);
    EXPECT_EQ(readFile(textPath()), "~*Root\r\n\t. f\xC3\xBCr \xE2\x82\xAC 5\r\n");
    store.DB_close();
    const Txt2DbResult back = txt2db(store, types, ui, textPath(), dir.file("back.quib"));
    ASSERT_TRUE(back.complete);
    EXPECT_EQ(dumpTree(store), "0 91 Root\n1 5 f\xFCr \x80 5\n");
}

TEST_F(Db2Txt, tabs_and_line_breaks_inside_a_stored_text_cannot_break_the_lines) {
    const int root = addItem(0, txQuibIcon, "Root");
    addItem(root, txNote, "a\tb\r\nc");
    ASSERT_TRUE(db2txtSave(store, types, ui, textPath()).saved);
    // A tab becomes " |> " and each of CR and LF becomes a space, so "a\tb\r\nc" is written as "a
    // |> b  c".
    EXPECT_EQ(readFile(textPath()), "~*Root\r\n\t. a |> b  c\r\n");
}

TEST_F(Db2Txt, depths_beyond_101_are_written_with_101_tabs) {
    writeTree(store, [&] {
        int parent = addItem(0, txQuibIcon, "Root");
        // Adds a chain 103 levels below the root, two beyond the 101-tab limit.
        for (int depth = 1; depth <= 103; ++depth) parent = addItem(parent, txFileDir, "d");
    });
    ASSERT_TRUE(db2txtSave(store, types, ui, textPath()).saved);
    const std::string text = readFile(textPath());
    // Searching from size-3 skips the final CR LF and finds the one before the last line; adding 2
    // moves to that line's start.
    const size_t last = text.rfind("\r\n", text.size() - 3) + 2;
    EXPECT_EQ(text.substr(last), std::string(101, '\t') + "d\r\n");
}

TEST_F(Db2Txt, progress_comes_every_10_lines_with_the_item_count_as_maximum) {
    writeTree(store, [&] {
        const int root = addItem(0, txQuibIcon, "Root");
        for (int i = 0; i < 24; ++i) addItem(root, txFileDir, "item " + std::to_string(i));
    });
    ASSERT_TRUE(db2txtSave(store, types, ui, textPath()).saved);
    // Root plus 24 items gives a maximum of 25. Progress moves every 10 lines, so the last
    // position is 20, not 25.
    EXPECT_EQ(ui.progressMaximum(), 25);
    EXPECT_EQ(ui.progressPosition(), 20);
    EXPECT_EQ(ui.progressLabel(), "20");
}

TEST_F(Db2Txt, a_cancelled_save_leaves_an_older_file_untouched_and_no_partial_file) {
    writeTree(store, [&] {
        const int root = addItem(0, txQuibIcon, "Root");
        for (int i = 0; i < 50; ++i) addItem(root, txFileDir, "item " + std::to_string(i));
    });
    writeText("saved.txt", "older save");
    ui.cancelProgressAfter(2);
    const Db2TxtResult result = db2txtSave(store, types, ui, textPath());
    EXPECT_TRUE(result.cancelled);
    EXPECT_FALSE(result.saved);
    EXPECT_EQ(readFile(textPath()), "older save");
    EXPECT_TRUE(folderExists(dir.path()));
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
        ++files;
    // Exactly two entries means no temporary or partial file was left behind.
    EXPECT_EQ(files, 2);  // the store and the older save
}

TEST_F(Db2Txt, missing_and_repeated_children_are_skipped_so_a_cycle_cannot_hang_the_walk) {
    const int root = addItem(0, txQuibIcon, "Root");
    const int a = addItem(root, txFileDir, "a");
    addItem(a, txFileDir, "a1");
    store.ix_Space_Read(a);
    store.spaceList().add(root);  // a cycle back to the root
    store.spaceList().add(999);   // an item that does not exist
    ASSERT_TRUE(store.ix_Space_Write(a));

    ASSERT_TRUE(db2txtSave(store, types, ui, textPath()).saved);
    EXPECT_EQ(readFile(textPath()), "~*Root\r\n\ta\r\n\t\ta1\r\n");
    // Both bad entries, the repeat of the root and the missing 999, are counted in a single
    // message.
    EXPECT_EQ(ui.messages(),
              std::vector<std::string>{
                  "db2txt: 2 child list entries skipped (missing or repeated items)"});
}

TEST_F(Db2Txt, a_store_without_a_root_is_not_saved) {
    store.DB_close();
    // Removing the file and opening it again gives a store with no items.
    std::filesystem::remove(dir.file("store.quib"));
    ASSERT_TRUE(store.DB_open(dir.file("store.quib")));
    EXPECT_FALSE(db2txtSave(store, types, ui, textPath()).saved);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"db2txt: the store has no root item (ix 1)"});
    EXPECT_FALSE(fileExists(textPath()));
}

TEST_F(Db2Txt, a_missing_string_is_reported_once_and_written_as_the_error_text) {
    const int root = addItem(0, txQuibIcon, "Root");
    const int a = addItem(root, txNote, "gone");
    addItem(root, txNote, "gone");
    store.ix_Read(a);
    store.sx_delete(store.ixRec().sx);
    ASSERT_TRUE(db2txtSave(store, types, ui, textPath()).saved);
    // Both items show the error text, while only one message is raised.
    EXPECT_EQ(readFile(textPath()), "~*Root\r\n\t. ERROR sx2str = 2\r\n\t. ERROR sx2str = 2\r\n");
    EXPECT_EQ(ui.messages().size(), 1u);
}

struct NotesCase {
    const char* name;
    bool option;
    // Text stored in row 9 of the store, which is used when window has no value.
    const char* row9;
    std::optional<std::string> window;
    std::optional<std::string> expected;  // none: no companion file
};

class HotNotesCompanion : public Db2Txt, public ::testing::WithParamInterface<NotesCase> {};

// The companion file is named after the save file with "-hotNotes" added before the extension.
TEST_P(HotNotesCompanion, is_written_only_when_the_option_is_on_and_the_text_is_not_empty) {
    addItem(0, txQuibIcon, "Root");
    ASSERT_TRUE(store.quIbTab_write(9, 1, GetParam().row9));
    Db2TxtOptions options;
    options.addHotNotes = GetParam().option;
    options.hotNotesText = GetParam().window;
    ASSERT_TRUE(db2txtSave(store, types, ui, textPath(), options).saved);
    const std::string notes = dir.file("saved-hotNotes.txt");
    EXPECT_EQ(fileExists(notes), GetParam().expected.has_value());
    if (GetParam().expected) {
        EXPECT_EQ(readFile(notes), *GetParam().expected);
    }
}

// A window text, when present, wins over row 9. An empty window text gives no file even though row
// 9 holds text.
INSTANTIATE_TEST_SUITE_P(
    Db2Txt, HotNotesCompanion,
    ::testing::Values(NotesCase{"from_row_9", true, "row notes", std::nullopt, "row notes"},
                      NotesCase{"from_the_window", true, "row notes", "window", "window"},
                      NotesCase{"option_off", false, "row notes", std::nullopt, std::nullopt},
                      NotesCase{"empty_text", true, "", std::nullopt, std::nullopt},
                      NotesCase{"empty_window", true, "row", "", std::nullopt}),
    test::byName);

}  // namespace
}  // namespace quib::test
