// Creating items in a store: the record operations inside one batch, next to a plain SQLite
// loop that inserts the same rows in one transaction.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/headless_ui.h"
#include "store/batch.h"
#include "store/store.h"

namespace {

namespace fs = std::filesystem;

// Counts the root and the folders. Each folder is one folder item plus 100 children, so 990 full
// folders make 99,991 items and the 991st folder takes 8 children to reach 100,000. Both
// benchmarks build this shape.
constexpr int kItems = 100000;
constexpr int kChildrenPerFolder = 100;

// A fresh folder for one run's store file, removed afterwards.
class BenchFolder {
public:
    // mkdtemp fills in the XXXXXX in place; m_path is set only when the folder was made.
    BenchFolder() {
        std::string pattern = (fs::temp_directory_path() / "quib-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) m_path = pattern;
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    ~BenchFolder() {
        std::error_code ec;
        if (!m_path.empty()) fs::remove_all(m_path, ec);
    }
    // Not copyable, so the folder is removed only once.
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    std::string file(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

std::string itemText(int i) {
    return "item text number " + std::to_string(i);
}

// A root, folders of 100 children under it; each child list is written once, when full.
void storeOperationsInOneBatch(benchmark::State& state) {
    BenchFolder folder;
    quib::HeadlessUi ui;
    quib::Store store(ui);
    for (auto _ : state) {
        // Removing and reopening the file outside the timing makes each iteration start on an
        // empty store.
        state.PauseTiming();
        fs::remove(folder.file("bench.quib"));
        store.DB_open(folder.file("bench.quib"));
        state.ResumeTiming();

        quib::store::Batch batch(store);
        // The shared record is filled before each ix_New, and the value ix_New returns is used as
        // the new item's ix. The second field is the parent ix.
        quib::IxRec& rec = store.ixRec();
        rec = {0, 0, 5, store.sx_putString("root")};
        const int root = store.ix_New();
        quib::TIntegerList folders;
        int made = 1;
        while (made < kItems) {
            rec = {0, root, 5, store.sx_putString("folder " + std::to_string(made))};
            const int folderIx = store.ix_New();
            folders.add(folderIx);
            ++made;
            // The space list collects one folder's children. ix_Space_Write writes it once the
            // folder is full, so each child list is written once.
            store.spaceList().reset();
            for (int c = 0; c < kChildrenPerFolder && made < kItems; ++c, ++made) {
                rec = {0, folderIx, 5, store.sx_putString(itemText(made))};
                store.spaceList().add(store.ix_New());
            }
            store.ix_Space_Write(folderIx);
        }
        // The root's list of folders is written last, after every folder exists.
        store.spaceList().reset();
        for (int32_t ix : folders.values()) store.spaceList().add(ix);
        store.ix_Space_Write(root);
        // Everything done since the Batch was made is committed here; a failed commit skips the
        // benchmark.
        if (!batch.commit()) state.SkipWithError("commit failed");

        state.PauseTiming();
        store.DB_close();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(storeOperationsInOneBatch)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Errors from sqlite3_exec are ignored.
void exec(sqlite3* db, const char* sql) {
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// The same rows straight through SQLite: no interning lookup, no MAX() read-back.
void plainSqliteLoop(benchmark::State& state) {
    BenchFolder folder;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(folder.file("plain.db"));
        sqlite3* db = nullptr;
        sqlite3_open(folder.file("plain.db").c_str(), &db);
        // The schema is made in the fresh file each iteration, outside the timing. The indexes on
        // sx and strings are in place before the inserts.
        exec(db,
             "CREATE TABLE stringsTab (sx INTEGER PRIMARY KEY, strings TEXT);"
             "CREATE TABLE itemsTab (ix INTEGER PRIMARY KEY, px INTEGER, tx INTEGER, sx INTEGER, "
             "space BLOB);"
             "CREATE INDEX sxi ON itemsTab (sx); CREATE INDEX si ON stringsTab (strings);");
        exec(db, "PRAGMA synchronous=FULL;");
        state.ResumeTiming();

        sqlite3_stmt* putString = nullptr;
        sqlite3_stmt* putItem = nullptr;
        sqlite3_stmt* putSpace = nullptr;
        // NULL for the primary key lets SQLite assign the rowid.
        sqlite3_prepare_v2(db, "INSERT INTO stringsTab VALUES(NULL,?1);", -1, &putString, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO itemsTab VALUES(NULL,?1,5,?2,NULL);", -1, &putItem,
                           nullptr);
        sqlite3_prepare_v2(db, "UPDATE itemsTab SET space=?1 WHERE ix=?2;", -1, &putSpace, nullptr);
        // The item row takes last_insert_rowid right after the string insert, so the string must
        // be inserted before putItem steps. Returns the item's rowid. SQLITE_TRANSIENT makes
        // SQLite copy the text.
        auto insert = [&](int px, const std::string& text) {
            sqlite3_bind_text(putString, 1, text.data(), int(text.size()), SQLITE_TRANSIENT);
            sqlite3_step(putString);
            sqlite3_reset(putString);
            sqlite3_bind_int(putItem, 1, px);
            sqlite3_bind_int64(putItem, 2, sqlite3_last_insert_rowid(db));
            sqlite3_step(putItem);
            sqlite3_reset(putItem);
            return static_cast<int>(sqlite3_last_insert_rowid(db));
        };
        // All rows and child lists go into one transaction, ended by COMMIT.
        exec(db, "BEGIN;");
        const int root = insert(0, "root");
        quib::TIntegerList folders;
        int made = 1;
        while (made < kItems) {
            const int folderIx = insert(root, "folder " + std::to_string(made));
            folders.add(folderIx);
            ++made;
            quib::TIntegerList children;
            for (int c = 0; c < kChildrenPerFolder && made < kItems; ++c, ++made)
                children.add(insert(folderIx, itemText(made)));
            // Each folder's child ix values are stored in the space column as the list's raw
            // bytes.
            const std::string blob = children.rawBytes();
            sqlite3_bind_blob(putSpace, 1, blob.data(), int(blob.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(putSpace, 2, folderIx);
            sqlite3_step(putSpace);
            sqlite3_reset(putSpace);
        }
        const std::string blob = folders.rawBytes();
        sqlite3_bind_blob(putSpace, 1, blob.data(), int(blob.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(putSpace, 2, root);
        sqlite3_step(putSpace);
        exec(db, "COMMIT;");

        state.PauseTiming();
        sqlite3_finalize(putString);
        sqlite3_finalize(putItem);
        sqlite3_finalize(putSpace);
        sqlite3_close(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(plainSqliteLoop)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
