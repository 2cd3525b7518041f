/*
 * Keeps one store's strings in an SQLite FTS5 trigram table whose rowids are the strings' sx. A
 * single indexState row records the store file state the table matches, whether it is complete,
 * and how far an unfinished build got. A build calls startBuild, then addStrings once per slice,
 * then finishBuild. After that, apply carries the store's own changes across, but only while the
 * row still holds the expected state. Every write goes through inTransaction, so the table and the
 * state row always change together, and match turns a trigram query into ascending sx.
 */
#include "textindex/index_file.h"

namespace quib {

namespace {

// Raised whenever the file's layout changes: an older file is built anew.
constexpr int kFormat = 1;

// Contentless and without positions: the trigram lists alone, about 1.3 times the text. Every
// candidate is checked against the store's own text, so the index only has to find a
// superset of the hits.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS indexState (id INTEGER PRIMARY KEY CHECK (id = 1),"
    " format INTEGER, complete INTEGER, path BLOB, device INTEGER, inode INTEGER,"
    " size INTEGER, modified INTEGER, counter INTEGER, upto INTEGER);"
    "CREATE VIRTUAL TABLE IF NOT EXISTS strings USING fts5(text, tokenize = 'trigram',"
    " content = '', detail = 'none');";

}  // namespace

// Closes any earlier connection first. A file with no state row yet counts as a fresh index; a
// state row of another format is refused.
bool TrigramIndexFile::open(const std::string& osPath, std::string& error) {
    close();
    if (m_db.open(osPath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) != SQLITE_OK) {
        error = m_db.lastOpenError();
        return false;
    }
    // Waits up to two seconds for a lock held by the builder thread or another program instead of
    // failing at once.
    sqlite3_busy_timeout(m_db.get(), 2000);
    // Makes SQLite check page cells as it reads them, so a damaged file tends to surface as an
    // error rather than as wrong rows.
    m_db.exec("PRAGMA cell_size_check=ON;");
    // A cache: WAL keeps every commit consistent without waiting for the disk; a commit lost
    // to a power cut leaves an older state that no longer matches the store, so it is built
    // anew.
    if (m_db.exec("PRAGMA journal_mode=WAL;") != SQLITE_OK ||
        m_db.exec("PRAGMA synchronous=NORMAL;") != SQLITE_OK || m_db.exec(kSchema) != SQLITE_OK) {
        error = m_db.errorText();
        close();
        return false;
    }
    store::Statement format;
    if (format.prepare(m_db.get(), "SELECT format FROM indexState WHERE id = 1;") != SQLITE_OK) {
        error = m_db.errorText();
        close();
        return false;
    }
    const int rc = format.step();
    if (rc == SQLITE_ROW && format.columnInt(0) != kFormat) {
        error = "an index of another format";
        close();
        return false;
    }
    // Any step result other than a row or done is a read failure, such as a damaged file.
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        error = m_db.errorText();
        close();
        return false;
    }
    return true;
}

void TrigramIndexFile::close() {
    m_db.close();
}

// BEGIN IMMEDIATE takes the write lock at the start, so a competing writer is met (after the busy
// timeout) before any work is done. A false from the work or a failed COMMIT rolls everything
// back.
bool TrigramIndexFile::inTransaction(const std::function<bool()>& work) {
    if (m_db.exec("BEGIN IMMEDIATE;") != SQLITE_OK) return false;
    if (work() && m_db.exec("COMMIT;") == SQLITE_OK) return true;
    m_db.exec("ROLLBACK;");
    return false;
}

// Replaces the one row with id 1; the values follow the column order of indexState. The unsigned
// device and inode are stored as int64 bit patterns, and readState casts them back.
bool TrigramIndexFile::writeState(const StoreFileState& state, bool complete, int64_t upto) {
    store::Statement write;
    if (write.prepare(m_db.get(),
                      "INSERT OR REPLACE INTO indexState VALUES (1, ?1, ?2, ?3, ?4, ?5, ?6, ?7, "
                      "?8, ?9);") != SQLITE_OK)
        return false;
    write.bindInt(1, kFormat);
    write.bindInt(2, complete ? 1 : 0);
    write.bindBlob(3, state.path);
    write.bindInt64(4, static_cast<int64_t>(state.device));
    write.bindInt64(5, static_cast<int64_t>(state.inode));
    write.bindInt64(6, state.size);
    write.bindInt64(7, state.modifiedNs);
    write.bindInt64(8, state.changeCounter);
    write.bindInt64(9, upto);
    return write.step() == SQLITE_DONE;
}

// False without a connection or without a state row. A NULL path blob reads as an empty path.
bool TrigramIndexFile::readState(StoreFileState& state, bool& complete, int64_t& upto) {
    store::Statement read;
    if (!m_db ||
        read.prepare(m_db.get(),
                     "SELECT complete, path, device, inode, size, modified, counter, upto "
                     "FROM indexState WHERE id = 1;") != SQLITE_OK ||
        read.step() != SQLITE_ROW)
        return false;
    complete = read.columnInt(0) != 0;
    int size = 0;
    const void* path = read.columnBlob(1, size);
    state.path = path ? std::string(static_cast<const char*>(path), size) : std::string();
    state.device = static_cast<uint64_t>(read.columnInt64(2));
    state.inode = static_cast<uint64_t>(read.columnInt64(3));
    state.size = read.columnInt64(4);
    state.modifiedNs = read.columnInt64(5);
    state.changeCounter = static_cast<uint32_t>(read.columnInt64(6));
    upto = read.columnInt64(7);
    return true;
}

std::optional<StoreFileState> TrigramIndexFile::completeState() {
    StoreFileState state;
    bool complete = false;
    int64_t upto = 0;
    if (!readState(state, complete, upto) || !complete) return std::nullopt;
    return state;
}

// complete starts true, so only a state row actually read with complete 0 counts as a build under
// way.
bool TrigramIndexFile::buildingState(StoreFileState& state, int64_t& upto) {
    bool complete = true;
    return readState(state, complete, upto) && !complete;
}

// The FTS5 'delete-all' command empties the contentless table. Doing it in one transaction with
// the state row means an old complete state never stands over a half-emptied table.
bool TrigramIndexFile::startBuild(const StoreFileState& state) {
    return inTransaction([&] {
        return m_db.exec("INSERT INTO strings (strings) VALUES ('delete-all');") == SQLITE_OK &&
               writeState(state, false, 0);
    });
}

bool TrigramIndexFile::addStrings(const std::vector<std::pair<int32_t, std::string>>& strings,
                                  int64_t upto) {
    // The rows and the new upto commit together, so a resumed build starts right after the last
    // slice that was fully written. Each rowid is the string's sx, which match returns.
    return inTransaction([&] {
        store::Statement insert;
        if (insert.prepare(m_db.get(), "INSERT INTO strings (rowid, text) VALUES (?1, ?2);") !=
            SQLITE_OK)
            return false;
        for (const auto& [sx, text] : strings) {
            insert.reset();
            insert.bindInt(1, sx);
            insert.bindText(2, text);
            if (insert.step() != SQLITE_DONE) return false;
        }
        store::Statement note;
        if (note.prepare(m_db.get(), "UPDATE indexState SET upto = ?1 WHERE id = 1;") != SQLITE_OK)
            return false;
        note.bindInt64(1, upto);
        return note.step() == SQLITE_DONE;
    });
}

bool TrigramIndexFile::finishBuild(const StoreFileState& state) {
    // complete 1 makes the state visible to completeState; upto goes back to 0.
    return inTransaction([&] { return writeState(state, true, 0); });
}

bool TrigramIndexFile::apply(const std::vector<Store::StringChange>& changes,
                             const StoreFileState& expected, const StoreFileState& now) {
    return inTransaction([&] {
        // Checked inside the write transaction, so no other writer can rebuild the index between
        // this check and the changes.
        const std::optional<StoreFileState> held = completeState();
        if (!held || !(*held == expected)) return false;
        store::Statement remove, insert;
        if (remove.prepare(m_db.get(),
                           "INSERT INTO strings (strings, rowid, text) VALUES ('delete', ?1, "
                           "?2);") != SQLITE_OK ||
            insert.prepare(m_db.get(), "INSERT INTO strings (rowid, text) VALUES (?1, ?2);") !=
                SQLITE_OK)
            return false;
        // A change with `before` removes the old text, one with `after` adds the new text, and one
        // with both is an update. The contentless table keeps no text, so its 'delete' command
        // needs the old text to find the trigrams to take out.
        for (const Store::StringChange& change : changes) {
            if (change.before) {
                remove.reset();
                remove.bindInt(1, change.sx);
                remove.bindText(2, *change.before);
                if (remove.step() != SQLITE_DONE) return false;
            }
            if (change.after) {
                insert.reset();
                insert.bindInt(1, change.sx);
                insert.bindText(2, *change.after);
                if (insert.step() != SQLITE_DONE) return false;
            }
        }
        return writeState(now, true, 0);
    });
}

// Gives at most `most` sx in ascending order. A failed prepare or step gives none, which differs
// from an empty vector (no hits).
std::optional<std::vector<int32_t>> TrigramIndexFile::match(const std::string& match, size_t most) {
    store::Statement query;
    if (!m_db || query.prepare(m_db.get(),
                               "SELECT rowid FROM strings WHERE strings MATCH ?1 "
                               "ORDER BY rowid LIMIT ?2;") != SQLITE_OK)
        return std::nullopt;
    query.bindText(1, match);
    query.bindInt64(2, static_cast<int64_t>(most));
    std::vector<int32_t> sxs;
    int rc = SQLITE_ROW;
    while ((rc = query.step()) == SQLITE_ROW) sxs.push_back(query.columnInt(0));
    if (rc != SQLITE_DONE) return std::nullopt;
    return sxs;
}

}  // namespace quib
