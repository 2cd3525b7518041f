// The store's side of a side index over its strings: a log of our own string changes kept by
// temporary triggers, and the state of the file the index can compare against.
#include "store/store.h"
#include "util/cp1252.h"

namespace quib {

namespace {

// TEMP objects live in the connection's temporary database: the store file stays as it is,
// and other programs writing it see nothing of them. The first entry of an sx wins, so the
// log keeps the text the index holds until the log is taken.
constexpr const char* kLogSql =
    "CREATE TEMP TABLE IF NOT EXISTS quib_string_log"
    " (sx INTEGER PRIMARY KEY, indexed INTEGER, before TEXT);"
    "CREATE TEMP TRIGGER IF NOT EXISTS quib_string_added AFTER INSERT ON main.stringsTab BEGIN"
    " INSERT OR IGNORE INTO quib_string_log VALUES (new.sx, 0, NULL); END;"
    "CREATE TEMP TRIGGER IF NOT EXISTS quib_string_changed AFTER UPDATE ON main.stringsTab BEGIN"
    " INSERT OR IGNORE INTO quib_string_log VALUES (old.sx, 1, old.strings);"
    " INSERT OR IGNORE INTO quib_string_log VALUES (new.sx, 0, NULL); END;"
    "CREATE TEMP TRIGGER IF NOT EXISTS quib_string_deleted AFTER DELETE ON main.stringsTab BEGIN"
    " INSERT OR IGNORE INTO quib_string_log VALUES (old.sx, 1, old.strings); END;";

}  // namespace

bool Store::logStringChanges() {
    if (!isOpen() || inTransaction()) return false;
    if (!m_logsStringChanges) {
        if (m_db.exec(kLogSql) != SQLITE_OK) return false;
        // Statements prepared before hold no trigger code: they are made again.
        m_statements.finalizeAll();
        if (m_statements.prepareAll(m_db.get()) != SQLITE_OK) return false;
        m_logsStringChanges = true;
    }
    m_db.exec("DELETE FROM temp.quib_string_log;");
    m_seenDataVersion = dataVersion();
    return true;
}

void Store::stopLoggingStringChanges() {
    if (!m_logsStringChanges || !isOpen() || inTransaction()) return;
    m_db.exec(
        "DROP TRIGGER IF EXISTS temp.quib_string_added;"
        "DROP TRIGGER IF EXISTS temp.quib_string_changed;"
        "DROP TRIGGER IF EXISTS temp.quib_string_deleted;"
        "DROP TABLE IF EXISTS temp.quib_string_log;");
    m_statements.finalizeAll();
    m_statements.prepareAll(m_db.get());
    m_logsStringChanges = false;
}

int64_t Store::dataVersion() {
    store::Statement query;
    if (!isOpen() || query.prepare(m_db.get(), "PRAGMA main.data_version;") != SQLITE_OK ||
        query.step() != SQLITE_ROW)
        return -1;
    return query.columnInt64(0);
}

bool Store::fileState(StoreFileState& state) {
    if (!isOpen()) return false;
    bool read = false;
    inOneReadSnapshot([&] {
        // A read takes the shared lock: no other connection can commit while the header is
        // read.
        store::Statement lock;
        if (lock.prepare(m_db.get(), "SELECT 1 FROM main.stringsTab LIMIT 1;") == SQLITE_OK)
            lock.step();
        read = readStoreFileState(toOsPath(m_currentTreeFileName), state);
    });
    return read;
}

bool Store::takeStringChanges(std::vector<StringChange>& changes, StoreFileState& state) {
    changes.clear();
    if (!isOpen() || !m_logsStringChanges || inTransaction()) return false;
    bool ok = false;
    inOneReadSnapshot([&] {
        store::Statement lock, query;
        if (lock.prepare(m_db.get(), "SELECT 1 FROM main.stringsTab LIMIT 1;") != SQLITE_OK) return;
        lock.step();
        if (query.prepare(m_db.get(),
                          "SELECT l.sx, l.indexed, l.before, s.sx, s.strings "
                          "FROM temp.quib_string_log l "
                          "LEFT JOIN main.stringsTab s ON s.sx = l.sx ORDER BY l.sx;") != SQLITE_OK)
            return;
        int rc = SQLITE_ROW;
        while ((rc = query.step()) == SQLITE_ROW) {
            StringChange change;
            change.sx = query.columnInt(0);
            if (query.columnInt(1) != 0) change.before = query.columnText(2);
            if (!query.columnIsNull(3)) change.after = query.columnText(4);
            changes.push_back(std::move(change));
        }
        if (rc != SQLITE_DONE) return;
        const int64_t version = dataVersion();
        ok = version == m_seenDataVersion &&
             readStoreFileState(toOsPath(m_currentTreeFileName), state);
    });
    if (!changes.empty()) m_db.exec("DELETE FROM temp.quib_string_log;");
    if (!ok) changes.clear();
    return ok;
}

}  // namespace quib
