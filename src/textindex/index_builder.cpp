/*
 * Fills a trigram index file from the store's strings table in slices keyed by sx, either in the
 * calling thread or on a thread owned by IndexBuilder. Each slice opens a short read transaction
 * on the store. That transaction first compares the store's file state with the one read at the
 * start and ends the build with StoreChanged when they differ. Each slice is then written in its
 * own index transaction. A build that the index file records as unfinished for the same store
 * state continues after its last sx; any other build starts from an empty index.
 */
#include "textindex/index_builder.h"

#include <utility>
#include <vector>

namespace quib {

namespace {

// Rows per slice; this bounds how long one read transaction and one index write last.
constexpr int kSlice = 50000;

// A read transaction on the store that reads the file's state under its lock first.
class StoreRead {
public:
    // A deferred BEGIN takes no lock until the first read, so one row of stringsTab is stepped
    // before the file state is read; that state then matches what this transaction sees until the
    // destructor's COMMIT.
    StoreRead(store::Database& db, const std::string& osPath, StoreFileState& state) : m_db(db) {
        store::Statement lock;
        m_open = m_db.exec("BEGIN;") == SQLITE_OK &&
                 lock.prepare(m_db.get(), "SELECT 1 FROM stringsTab LIMIT 1;") == SQLITE_OK &&
                 lock.step() != SQLITE_ERROR && readStoreFileState(osPath, state);
    }
    ~StoreRead() { m_db.exec("COMMIT;"); }
    bool ok() const { return m_open; }

private:
    store::Database& m_db;
    bool m_open = false;
};

// Reads up to kSlice rows with sx greater than `after`, in sx order, replacing `strings`. Starting
// at 0 and passing the last sx read each time walks the table once without offsets: for example 0,
// then 50000 if that was the last sx of the first slice.
bool readSlice(store::Database& db, int64_t after,
               std::vector<std::pair<int32_t, std::string>>& strings, std::string& error) {
    strings.clear();
    store::Statement query;
    if (query.prepare(db.get(),
                      "SELECT sx, strings FROM stringsTab WHERE sx > ?1 ORDER BY sx LIMIT ?2;") !=
        SQLITE_OK) {
        error = db.errorText();
        return false;
    }
    query.bindInt64(1, after);
    query.bindInt(2, kSlice);
    int rc = SQLITE_ROW;
    while ((rc = query.step()) == SQLITE_ROW)
        strings.emplace_back(query.columnInt(0), query.columnText(1));
    if (rc == SQLITE_DONE) return true;
    error = db.errorText();
    return false;
}

// Used only for the progress total: 0 when the table is empty or the query fails.
int64_t largestSx(store::Database& db) {
    store::Statement query;
    if (query.prepare(db.get(), "SELECT max(sx) FROM stringsTab;") != SQLITE_OK ||
        query.step() != SQLITE_ROW)
        return 0;
    return query.columnInt64(0);
}

}  // namespace

BuildResult buildTrigramIndex(const std::string& storeOsPath, TrigramIndexFile& index,
                              const std::atomic<bool>& stop, BuildProgress& progress,
                              StoreFileState& built, std::string& error) {
    store::Database db;
    if (db.open(storeOsPath, SQLITE_OPEN_READONLY) != SQLITE_OK) {
        error = db.lastOpenError();
        return BuildResult::Failed;
    }
    sqlite3_busy_timeout(db.get(), 2000);
    StoreFileState start;
    int64_t upto = 0;
    {
        StoreRead read(db, storeOsPath, start);
        if (!read.ok()) {
            error = "the store cannot be read: " + db.errorText();
            return BuildResult::Failed;
        }
        progress.total = largestSx(db);
    }
    StoreFileState resumed;
    // Resumes only a build noted for exactly this store state; otherwise the index is emptied and
    // upto starts again at 0.
    if (!index.buildingState(resumed, upto) || !(resumed == start)) {
        upto = 0;
        if (!index.startBuild(start)) {
            error = "the index cannot be written: " + index.errorText();
            return BuildResult::Failed;
        }
    }
    std::vector<std::pair<int32_t, std::string>> strings;
    for (;;) {
        progress.done = upto;
        if (stop) return BuildResult::Stopped;
        {
            // Every slice re-reads the store state, so a write between slices ends the build
            // rather than mixing two versions of the store in one index.
            StoreFileState now;
            StoreRead read(db, storeOsPath, now);
            if (!read.ok()) {
                error = "the store cannot be read: " + db.errorText();
                return BuildResult::Failed;
            }
            if (!(now == start)) return BuildResult::StoreChanged;
            if (!readSlice(db, upto, strings, error)) return BuildResult::Failed;
        }
        // An empty slice means every sx up to the end has been added.
        if (strings.empty()) break;
        upto = strings.back().first;
        if (!index.addStrings(strings, upto)) {
            error = "the index cannot be written: " + index.errorText();
            return BuildResult::Failed;
        }
    }
    if (!index.finishBuild(start)) {
        error = "the index cannot be written: " + index.errorText();
        return BuildResult::Failed;
    }
    built = start;
    return BuildResult::Done;
}

IndexBuilder::IndexBuilder(std::string storeOsPath, std::string indexOsPath)
    : m_storePath(std::move(storeOsPath)), m_indexPath(std::move(indexOsPath)) {
    // m_thread is declared last, so every member the thread uses is constructed before it starts.
    m_thread = std::thread([this] { run(); });
}

IndexBuilder::~IndexBuilder() {
    stop();
    // The build checks m_stop before each slice, so the join waits for at most the slice under
    // way.
    if (m_thread.joinable()) m_thread.join();
}

void IndexBuilder::stop() {
    m_stop = true;
}

void IndexBuilder::run() {
    TrigramIndexFile index;
    if (index.open(m_indexPath, m_error))
        m_result = buildTrigramIndex(m_storePath, index, m_stop, m_progress, m_built, m_error);
    // Set last, so once finished() reads true, m_result, m_built and m_error have been written.
    // When the index cannot be opened, m_result keeps its initial Failed.
    m_finished = true;
}

}  // namespace quib
