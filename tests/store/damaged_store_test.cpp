/*
 * Checks how a Store reacts to files that are not, or no longer, valid stores. The cases are
 * foreign SQLite databases, plain text, empty files, missing folders, a string row removed under
 * the store, a replaced itemsTab, and a store cut short or overwritten in places. expectRefused
 * opens a file with a fresh Store and TestUi and expects exactly one message. It also expects the
 * read-only open to fail, the bytes to stay unchanged and no journal file to remain. DamagedStore
 * first writes a 2001-item store and closes it, so each test can damage the file before reopening
 * it with the fixture's store.
 */
#include <filesystem>

#include "store_fixture.h"

namespace quib::test {
namespace {

namespace fs = std::filesystem;

// Opens `path` with a fresh Store and expects it refused with `message`, the file unchanged
// and no journal left beside it.
void expectRefused(const std::string& path, const std::string& message) {
    // The whole file is read before any open, so a header rewrite or a created schema would show
    // up as a byte difference.
    const std::string before = readFile(path);
    TestUi ui;
    Store store(ui);
    EXPECT_FALSE(store.DB_open(path));
    EXPECT_FALSE(store.isOpen());
    EXPECT_EQ(ui.messages(), std::vector<std::string>{message});
    // The read-only open is tried after the messages were checked, so whatever it posts is not
    // part of the single expected message.
    EXPECT_FALSE(store.DB_openReadOnly(path));
    EXPECT_TRUE(readFile(path) == before) << "the file was changed";
    // SQLite keeps a "-journal" file beside the database while a rollback-journal write is open.
    // Its absence shows that no write was left behind.
    EXPECT_FALSE(fs::exists(path + "-journal"));
}

TEST(ForeignFile, an_sqlite_file_without_the_store_tables_is_refused_and_unchanged) {
    TempDir dir;
    const std::string path = dir.file("other.db");
    {
        RawDb raw(path, true);
        raw.exec(
            "CREATE TABLE itemsTab (ix INTEGER PRIMARY KEY); CREATE TABLE notes (t TEXT);"
            "INSERT INTO notes VALUES('keep me')");
    }
    expectRefused(path, "Not a quIb store (itemsTab, stringsTab or quIbTab missing):\r" + path);
    // Both foreign tables survive and no store tables were added, so sqlite_master still counts 2.
    EXPECT_EQ(RawDb(path).queryInt("SELECT COUNT(*) FROM sqlite_master"), 2);
}

TEST(ForeignFile, a_file_that_is_not_sqlite_is_refused_and_unchanged) {
    TempDir dir;
    const std::string path = dir.file("letter.quib");
    std::string bytes = "Dear reader,\nthis is plain text and no database at all.\n";
    bytes.resize(4096, 'x');
    writeFile(path, bytes);
    expectRefused(path, "Not a quIb store (not an SQLite database):\r" + path);
}

TEST(ForeignFile, an_empty_file_gets_no_schema) {
    TempDir dir;
    const std::string path = dir.file("empty.quib");
    writeFile(path, "");
    expectRefused(path, "Not a quIb store (itemsTab, stringsTab or quIbTab missing):\r" + path);
    // An empty file is refused like a database without the store tables. Its size stays 0, so
    // opening does not create a schema in it.
    EXPECT_EQ(fs::file_size(path), 0u);
}

TEST(ForeignFile, a_path_in_a_missing_folder_is_a_clear_failure) {
    TempDir dir;
    const std::string path = dir.file("no/such/folder/x.quib");
    TestUi ui;
    Store store(ui);
    EXPECT_FALSE(store.DB_open(path));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{
                                 "Store cannot be opened (No such file or directory):\r" + path});
    // A read-only open of a missing file fails and does not create the file.
    EXPECT_FALSE(store.DB_openReadOnly(dir.file("missing.quib")));
    EXPECT_FALSE(fs::exists(dir.file("missing.quib")));
}

TEST_F(StoreTest, an_item_whose_string_row_is_missing_shows_the_message_and_raises_the_flag) {
    int root = addItem(0, 5, "root");
    int child = addItem(root, 5, "lost");
    int sx = store.sx_string2sx("lost");
    // The string row is deleted directly in SQL, so the item still carries an sx with no row
    // behind it.
    RawDb(path).exec("DELETE FROM stringsTab WHERE sx=" + std::to_string(sx));
    ASSERT_TRUE(store.ix_Read(child));
    // sx_sx2string returns the placeholder text "ERROR sx2str = <sx>" instead of failing, and
    // storeDamaged() becomes true.
    EXPECT_EQ(store.sx_sx2string(store.ixRec().sx), "ERROR sx2str = " + std::to_string(sx));
    EXPECT_TRUE(store.storeDamaged());
    EXPECT_EQ(ui.messages(), std::vector<std::string>{
                                 "String not found - see selected note for information, sx = " +
                                 std::to_string(sx)});
    // Deleting the damaged item still works.
    EXPECT_TRUE(store.ix_delete(child, true));
}

TEST_F(StoreTest, a_store_with_unusable_tables_opens_with_the_prepare_message_and_no_crash) {
    ASSERT_TRUE(store.DB_close());
    {
        RawDb raw(path);
        // itemsTab is replaced by a table without the store's columns. Opening still succeeds, but
        // preparing statements fails, as the first message shows.
        raw.exec("DROP TABLE itemsTab; CREATE TABLE itemsTab (a INTEGER)");
    }
    ASSERT_TRUE(store.DB_open(path));
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages()[0], "ERROR by prepare pStmt_19tx2item = 1");
    ui.clear();
    // The fields run ix, px, tx, sx, so ix_New gets px 0 and tx 5. It returns -1 because it cannot
    // insert.
    store.ixRec() = {0, 0, 5, 0};
    EXPECT_EQ(store.ix_New(), -1);
    EXPECT_FALSE(store.ix_Read(1));
    EXPECT_FALSE(store.ix_Space_Read(1));
    EXPECT_FALSE(store.ix_delete(1, true));
    EXPECT_FALSE(ui.messages().empty());
}

class DamagedStore : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        root = addItem(0, 5, "root");
        // Adds 2000 children under root, 2001 rows in all, so the file spans many 4096-byte pages
        // for the damage tests.
        writeTree(store, [&] {
            for (int i = 0; i < 2000; ++i)
                addItem(root, 5, "item text number " + std::to_string(i));
        });
        ASSERT_TRUE(store.DB_close());
    }
    // Reads everything it can; every failure must be a message.
    void walk() {
        store.ix_Space_Read(root);
        // Reads every 7th ix from 1 to 2001 together with its text, to touch pages throughout the
        // file.
        for (int ix = 1; ix <= 2001; ix += 7)
            if (store.ix_Read(ix)) store.sx_sx2string(store.ixRec().sx);
        store.ix_delete(root + 1500, true);
        std::vector<StringHit> hits;
        store.sx_DB_findWord("text", hits, true);
    }
    int root = 0;
};

TEST_F(DamagedStore, a_truncated_store_is_refused_with_the_engine_reason_and_left_as_it_is) {
    for (int keptPercent : {90, 50, 5}) {
        // Each pass shortens the already shortened file to the given percent, rounded down to
        // whole 4096-byte pages. For example, a 1,000,000-byte file at 90 % gives 900000 / 4096 =
        // 219 pages, which is 897,024 bytes.
        fs::resize_file(path, fs::file_size(path) * keptPercent / 100 / 4096 * 4096);
        const std::string before = readFile(path);
        ui.clear();
        EXPECT_FALSE(store.DB_open(path));
        EXPECT_EQ(ui.messages(),
                  std::vector<std::string>{
                      "Store cannot be opened (database disk image is malformed):\r" + path});
        // The refused open must not repair or rewrite the cut file.
        EXPECT_TRUE(readFile(path) == before) << "the file was changed";
    }
}

TEST_F(DamagedStore, scribbled_pages_give_messages_and_no_crash) {
    std::string bytes = readFile(path);
    // Starting at page index 3, every 4th page has every 3rd byte from offset 100 overwritten.
    // Page 0, which holds the SQLite header, stays intact.
    for (size_t page = 3; page * 4096 < bytes.size(); page += 4)
        for (size_t i = 100; i < 4096; i += 3) bytes[page * 4096 + i] = '\xA5';
    writeFile(path, bytes);
    // Whether the open succeeds depends on which pages were hit. Either way, at least one message
    // must appear and nothing may crash.
    if (store.DB_open(path)) {
        walk();
        store.DB_close();
    }
    EXPECT_FALSE(ui.messages().empty());
}

}  // namespace
}  // namespace quib::test
