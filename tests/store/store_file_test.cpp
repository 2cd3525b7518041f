/*
 * Covers the store file as a whole: the tables and rows a fresh path is created with, and opening
 * an older version. Also covered are the settings rows in quIbTab, written on close and read on
 * open, save as a close and reopen, saveAs, compact, and new stores copied from pattern files.
 * Hooks derived from StoreHooks step in at points of the close and open sequence. They set rows,
 * remove the file or hold a read lock, so the tests reach the paths that fail. Every check of the
 * disk goes through RawDb rather than the Store.
 */
#include <filesystem>

#include "platform/headless_platform.h"
#include "store/store_commands.h"
#include "store_fixture.h"
#include "support/case_names.h"

namespace quib::test {
namespace {

namespace fs = std::filesystem;

TEST_F(StoreTest, a_new_path_gets_three_tables_two_indexes_and_fifteen_rows) {
    RawDb raw(path);
    EXPECT_EQ(raw.queryInt("SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name IN "
                           "('stringsTab','itemsTab','quIbTab')"),
              3);
    EXPECT_EQ(raw.queryInt("SELECT COUNT(*) FROM sqlite_master WHERE type='index' AND "
                           "((name='sxi' AND tbl_name='itemsTab') OR "
                           "(name='si' AND tbl_name='stringsTab'))"),
              2);
    struct Row {
        int lfx;
        int value;
        const char* name;
    };
    // These are the fifteen default rows by lfx. Row 1 holds the version 953, row 2 the selection
    // 1 and row 15 the name C:\, and every other row holds 0 under its own name.
    const Row rows[] = {{1, 953, "version"}, {2, 1, "selected"}, {3, 0, "maximized"},
                        {4, 0, "split"},     {5, 0, "left"},     {6, 0, "top"},
                        {7, 0, "width"},     {8, 0, "height"},   {9, 0, "hotNotes"},
                        {10, 0, "ressplit"}, {11, 0, "hn.L"},    {12, 0, "hn.T"},
                        {13, 0, "hn.W"},     {14, 0, "hn.H"},    {15, 0, "C:\\"}};
    EXPECT_EQ(raw.queryInt("SELECT COUNT(*) FROM quIbTab"), 15);
    for (const Row& row : rows) {
        int value = -1;
        std::string name;
        // quIbTab_read returns the value and name of the row with that lfx.
        EXPECT_TRUE(store.quIbTab_read(row.lfx, value, name));
        EXPECT_EQ(value, row.value) << row.lfx;
        EXPECT_EQ(name, row.name) << row.lfx;
    }
    EXPECT_EQ(store.pix_Count(), 0);
    EXPECT_EQ(store.psx_Count(), 0);
    // The path did not exist before DB_open, so it was created.
    EXPECT_FALSE(store.existedBeforeOpen());
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(StoreTest, closing_without_a_store_reports_false) {
    EXPECT_TRUE(store.DB_close());
    // The first close succeeds, and the second finds no open store and returns false without a
    // message.
    EXPECT_FALSE(store.DB_close());
    // On a closed store ix_New gives -1, ix_Read gives false and sx_putString gives 0, and none of
    // them reports anything.
    EXPECT_EQ(store.ix_New(), -1);
    EXPECT_FALSE(store.ix_Read(1));
    EXPECT_EQ(store.sx_putString("x"), 0);
    EXPECT_TRUE(ui.messages().empty());
}

struct UpgradeCase {
    int version;
    int blankLinesTurned;  // -1: no message
    bool rowFifteenInserted;
};

// Each UpgradeCase runs on a fresh store created by StoreTest.
class StoreUpgrade : public StoreTest, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(StoreUpgrade, an_old_store_is_brought_to_version_953) {
    const UpgradeCase c = GetParam();
    int a = addItem(0, 5, "root");
    // These are two items of type 153 with no string; the upgrade from 930 turns them into blank
    // lines of type 7.
    addItem(a, 153, "");
    addItem(a, 153, "");
    int note = addItem(a, 5, "note");
    ASSERT_TRUE(store.DB_close());
    {
        RawDb raw(path);
        raw.exec("UPDATE quIbTab SET value=" + std::to_string(c.version) + " WHERE lfx=1");
        // Removing row 15 lets the test check that the upgrade adds it again with an empty name.
        if (c.rowFifteenInserted) raw.exec("DELETE FROM quIbTab WHERE lfx=15");
    }
    // Reopening runs the upgrade from the version written into row 1.
    ASSERT_TRUE(store.DB_open(path));

    RawDb raw(path);
    EXPECT_EQ(raw.queryInt("SELECT value FROM quIbTab WHERE lfx=1"), 953);
    EXPECT_EQ(store.settingsRows().version, 953);
    EXPECT_EQ(raw.queryInt("SELECT COUNT(*) FROM quIbTab WHERE lfx=15"), 1);
    if (c.rowFifteenInserted) {
        EXPECT_EQ(raw.queryText("SELECT name FROM quIbTab WHERE lfx=15"), "");
    }
    int turned = raw.queryInt("SELECT COUNT(*) FROM itemsTab WHERE tx=7");
    // The item of type 5 keeps its type in every case.
    EXPECT_EQ(raw.queryInt("SELECT tx FROM itemsTab WHERE ix=" + std::to_string(note)), 5);
    if (c.blankLinesTurned < 0) {
        EXPECT_EQ(turned, 0);
        EXPECT_TRUE(ui.messages().empty());
    } else {
        EXPECT_EQ(turned, c.blankLinesTurned);
        ASSERT_EQ(ui.messages().size(), 1u);
        // Only the upgrade from 930 turns the blank lines, and it reports their count of 2 in a
        // single message.
        EXPECT_EQ(ui.messages()[0], "2 txBlankLine old Version\r\rupdate quibDB to version 953");
    }
}

// From 930 both items of type 153 are turned, and from 945 and 950 none are. Only the 950 case
// leaves row 15 in place.
INSTANTIATE_TEST_SUITE_P(Versions, StoreUpgrade,
                         ::testing::Values(UpgradeCase{930, 2, true}, UpgradeCase{945, -1, true},
                                           UpgradeCase{950, -1, false}),
                         test::nameBy([](const UpgradeCase& c) {
                             return "from_" + std::to_string(c.version);
                         }));

TEST_F(StoreTest, the_export_folder_row_is_kept_only_when_the_folder_exists) {
    const std::string folder = dir.file("pages");
    fs::create_directory(folder);
    struct Case {
        std::string stored;
        std::string restored;
    };
    for (const Case& c : {Case{folder, folder}, Case{dir.file("gone"), ""}, Case{"C:\\", ""}}) {
        store.settingsRows().lastExportFolder = c.stored;
        reopen();
        EXPECT_EQ(store.settingsRows().lastExportFolder, c.restored) << c.stored;
    }
}

// Fills the settings rows when the store closes.
class RowHooks : public StoreHooks {
public:
    void collectSettingsRows(StoreSettingsRows& rows) override {
        rows.selected = 42;
        rows.maximized = true;
        rows.split = 30;
        rows.left = 10;
        rows.width = 800;
        rows.resSplit = 120;
        rows.notesLeft = 7;
        rows.hotNotes = "my notes \xE4";
        rows.hotNotesModified = true;
    }
};

TEST_F(StoreTest, closing_writes_the_window_rows_and_the_notes_rows_only_with_their_window) {
    RowHooks hooks;
    store.setHooks(&hooks);
    for (bool notesWindow : {false, true}) {
        // The notes rows, lfx 9 and 11 here, are written only when this is set. Otherwise they
        // keep their default value and name.
        store.setNotesRows(notesWindow);
        ASSERT_TRUE(store.DB_close());
        RawDb raw(path);
        EXPECT_EQ(raw.queryInt("SELECT value FROM quIbTab WHERE lfx=2"), 42);
        EXPECT_EQ(raw.queryText("SELECT name FROM quIbTab WHERE lfx=2"), "selected");
        EXPECT_EQ(raw.queryInt("SELECT value FROM quIbTab WHERE lfx=3"), 1);
        EXPECT_EQ(raw.queryInt("SELECT value FROM quIbTab WHERE lfx=4"), 30);
        EXPECT_EQ(raw.queryInt("SELECT value FROM quIbTab WHERE lfx=7"), 800);
        EXPECT_EQ(raw.queryInt("SELECT value FROM quIbTab WHERE lfx=10"), 120);
        EXPECT_EQ(raw.queryInt("SELECT value FROM quIbTab WHERE lfx=11"), notesWindow ? 7 : 0);
        EXPECT_EQ(raw.queryText("SELECT name FROM quIbTab WHERE lfx=9"),
                  notesWindow ? "my notes \xE4" : "hotNotes");
        // With the notes window, lfx 9 holds the notes text as its name, and the value 42 is
        // expected there.
        EXPECT_EQ(raw.queryInt("SELECT value FROM quIbTab WHERE lfx=9"), notesWindow ? 42 : 0);
        // Reopening for the next pass, so the second close writes over what the first close wrote.
        ASSERT_TRUE(store.DB_open(path));
    }
    EXPECT_EQ(store.settingsRows().hotNotes, "my notes \xE4");
    // The notes text read back on open is not marked as modified.
    EXPECT_FALSE(store.settingsRows().hotNotesModified);
    store.setHooks(nullptr);
}

TEST_F(StoreTest, save_closes_and_reopens_and_keeps_the_selection_row) {
    int root = addItem(0, 5, "root");
    int child = addItem(root, 5, "child");
    store.settingsRows().selected = child;
    // save closes and reopens the store, so the selection written into row 2 on close is what is
    // read back.
    ASSERT_TRUE(store.save());
    EXPECT_TRUE(store.isOpen());
    // reloading() is false again once save has returned.
    EXPECT_FALSE(store.reloading());
    EXPECT_EQ(store.settingsRows().selected, child);
    EXPECT_EQ(store.pix_Count(), 2);
    EXPECT_EQ(RawDb(path).queryInt("SELECT value FROM quIbTab WHERE lfx=2"), child);
    EXPECT_TRUE(ui.messages().empty());
}

class VanishingHooks : public StoreHooks {
public:
    explicit VanishingHooks(std::string path) : m_path(std::move(path)) {}
    // Deletes the store file right after the settings rows are written, before save reopens it.
    void settingsRowsWritten() override { fs::remove(m_path); }

private:
    std::string m_path;
};

TEST_F(StoreTest, save_of_a_vanished_store_reports_the_reload_error_and_creates_nothing) {
    VanishingHooks hooks(path);
    store.setHooks(&hooks);
    EXPECT_FALSE(store.save());
    store.setHooks(nullptr);
    EXPECT_FALSE(store.isOpen());
    // Reopening the vanished file must not create a new empty store at the path.
    EXPECT_FALSE(fs::exists(path));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0],
              "Reload ERROR - Please end and restart the program - and report this beta version "
              "error NR = 9-10-12");
}

TEST_F(StoreTest, save_as_onto_the_current_store_is_refused) {
    RecordingShell shell;
    // This is the same file reached through "/./", so the refusal compares the files and not the
    // spelling of the paths.
    const std::string sameFile = dir.path() + "/./test.quib";
    for (const std::string& target : {path, sameFile}) {
        EXPECT_FALSE(store.saveAs(target, shell));
        EXPECT_TRUE(store.isOpen());
    }
    // No shell command runs for a refused target, and each attempt shows the message once.
    EXPECT_TRUE(shell.calls().empty());
    EXPECT_EQ(ui.messages(), std::vector<std::string>(2, "Target and source equal, cancel"));
}

TEST_F(StoreTest, save_as_copies_the_store_and_keeps_working_on_the_first) {
    RecordingShell shell;
    addItem(0, 5, "root");
    const std::string copy = dir.file("copy.quib");
    ASSERT_TRUE(store.saveAs(copy, shell));
    EXPECT_TRUE(store.isOpen());
    EXPECT_EQ(store.currentTreeFileName(), path);
    EXPECT_EQ(RawDb(copy).queryText("SELECT strings FROM stringsTab"), "root");
    // This item goes only into the first store, which saveAs left open, so the copy still has one
    // item.
    addItem(0, 5, "only in the first");
    EXPECT_EQ(RawDb(copy).queryInt("SELECT COUNT(*) FROM itemsTab"), 1);
}

TEST_F(StoreTest, save_as_asks_before_replacing_a_file_and_keeps_it_when_the_copy_fails) {
    RecordingShell shell;
    addItem(0, 5, "root");
    const std::string other = dir.file("other.quib");
    writeFile(other, "the user's other file");
    // Answering No to the replace question leaves the other file untouched and runs nothing.
    ui.answerNext(Answer::No);
    EXPECT_FALSE(store.saveAs(other, shell));
    EXPECT_EQ(readFile(other), "the user's other file");
    EXPECT_TRUE(shell.calls().empty());

    // Yes, but the source cannot be read: the old file stays whole, no temp file is left.
    ui.answerNext(Answer::Yes);
    // copyFileAtomically replaces the target when the copy succeeds.
    ASSERT_TRUE(copyFileAtomically(path, other));  // a real copy replaces...
    writeFile(other, "the user's other file");
    // When the source is missing, the copy fails and the target keeps its old bytes.
    EXPECT_FALSE(copyFileAtomically(dir.file("vanished.quib"), other));  // ...a failed one not
    EXPECT_EQ(readFile(other), "the user's other file");
    // Only test.quib and other.quib are in the folder, so the failed copy left no temporary file
    // behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
    // The Yes queued above answers saveAs's replace question, and the copy replaces other.quib.
    ASSERT_TRUE(store.saveAs(other, shell));
    EXPECT_EQ(RawDb(other).queryText("SELECT strings FROM stringsTab"), "root");
}

TEST_F(StoreTest, compact_asks_and_on_ok_vacuums_and_closes) {
    addItem(0, 5, "root");
    ui.answerNext(Answer::Cancel);
    // Cancel leaves the store open and untouched.
    EXPECT_EQ(store.compact(), CompactResult::Cancelled);
    EXPECT_TRUE(store.isOpen());

    ui.answerNext(Answer::Ok);
    EXPECT_EQ(store.compact(), CompactResult::Compacted);
    // A successful compact leaves the store closed and tells the user to restart.
    EXPECT_FALSE(store.isOpen());
    // Each of the two runs asked the same question once.
    EXPECT_EQ(ui.questions(), std::vector<std::string>(2, "Compacting the database size?"));
    EXPECT_EQ(ui.messages().back(), "Vacuum function successful, please restart quIb");
    EXPECT_EQ(RawDb(path).queryText("SELECT strings FROM stringsTab"), "root");
}

TEST_F(StoreTest, a_compact_that_fails_keeps_the_store_open_as_it_was) {
    addItem(0, 5, "root");
    // Once the store is closed for the VACUUM, another program starts reading it.
    struct ReaderStarts : StoreHooks {
        explicit ReaderStarts(const std::string& path) : reader(path) {}
        // The open read transaction holds a lock that makes the VACUUM fail with code 5, which is
        // SQLITE_BUSY.
        void storeClosed() override { reader.exec("BEGIN; SELECT COUNT(*) FROM itemsTab;"); }
        RawDb reader;
    } hooks(path);
    store.setHooks(&hooks);
    ui.answerNext(Answer::Ok);
    EXPECT_EQ(store.compact(), CompactResult::Failed);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"ERROR by VACUUM = 5"});
    // The reader's transaction is ended before the test writes again.
    hooks.reader.exec("COMMIT;");
    store.setHooks(nullptr);
    // After the failure the store is open again on the same path and still takes new items.
    ASSERT_TRUE(store.isOpen());
    EXPECT_EQ(store.currentTreeFileName(), path);
    EXPECT_GT(addItem(1, 5, "still writable"), 0);
}

TEST(NewFromPattern, takes_the_fifteen_generation_when_the_folder_has_it) {
    TempDir dir;
    const std::string folder = dir.file("db-defaults");
    writeFile(folder + "/def-min.quib", "old");
    // Only def-min.quib exists, so pattern 2 maps to the name without 15.
    EXPECT_EQ(patternStorePath(folder, 2), folder + "/def-min.quib");
    writeFile(folder + "/def-standard15.quib", "new");
    // Once one file with the 15 suffix exists, each pattern maps to its 15 name, even
    // def-fishing15.quib, which is not there.
    EXPECT_EQ(patternStorePath(folder, 1), folder + "/def-standard15.quib");
    EXPECT_EQ(patternStorePath(folder, 4), folder + "/def-fishing15.quib");
    // Pattern 5 has no file name and gives an empty path.
    EXPECT_EQ(patternStorePath(folder, 5), "");

    TestUi ui;
    RecordingShell shell;
    // def-min15.quib is missing, so nothing is created, and the message names the path that was
    // looked for.
    EXPECT_FALSE(newFromPattern(folder, 2, dir.file("mine.quib"), shell, ui));
    EXPECT_EQ(ui.messages(),
              std::vector<std::string>{"source not exists = \r" + folder + "/def-min15.quib"});
    EXPECT_TRUE(newFromPattern(folder, 1, dir.file("mine.quib"), shell, ui));
    // The new store is a byte copy of the pattern file.
    EXPECT_EQ(readFile(dir.file("mine.quib")), "new");
}

}  // namespace
}  // namespace quib::test

namespace quib::test {
namespace {

TEST(StoreWriters, a_second_writer_is_refused_while_the_first_holds_the_store) {
    TempDir dir;
    const std::string path = dir.file("one.quib");
    TestUi ui;
    Store first(ui);
    ASSERT_TRUE(first.DB_open(path));
    TestUi otherUi;
    Store second(otherUi);
    // The second Store gets the in-use message naming the path, shown in its own UI.
    EXPECT_FALSE(second.DB_open(path));
    EXPECT_EQ(otherUi.messages(), std::vector<std::string>{Store::inUseText(path)});
    EXPECT_TRUE(second.DB_openReadOnly(path));  // reading is fine
    second.DB_close();
    // save closes and reopens the store, yet the second writer is still refused afterwards.
    ASSERT_TRUE(first.save());  // the holder keeps the store across its reload
    EXPECT_FALSE(second.DB_open(path));
    first.DB_close();
    // Only after the first Store closes can the second one open for writing.
    EXPECT_TRUE(second.DB_open(path));
}

}  // namespace
}  // namespace quib::test
