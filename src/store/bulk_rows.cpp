// Bulk rows: the fast path of whole-store text exchange. One prepared statement per row, no
// MAX() queries and no counter or hook calls per row; the caller recounts at the end.
#include "store/child_list_blob.h"
#include "store/store.h"

namespace quib {

namespace param = store::param;
using store::StatementUse;
using store::Stmt;

namespace {

void appendWord(std::string& bytes, int32_t value) {
    const auto w = static_cast<uint32_t>(value);
    for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<char>((w >> (8 * b)) & 0xFF));
}

// Walks the rows of `sql`, whose first five columns are ix, px, tx, sx and the child list,
// and hands each decoded row to `visit` together with the statement, for the columns after
// these. The list is reused between rows. False when `visit` stopped the walk or the scan
// failed before its end.
template <typename Visit>
bool scanItems(sqlite3* db, const char* sql, Visit&& visit) {
    store::Statement scan;
    if (scan.prepare(db, sql) != SQLITE_OK) return false;
    IxRec row;
    std::vector<int32_t> children;
    int rc = SQLITE_ROW;
    while ((rc = scan.step()) == SQLITE_ROW) {
        row.ix = scan.columnInt(0);
        row.px = scan.columnInt(1);
        row.tx = scan.columnInt(2);
        row.sx = scan.columnInt(3);
        int size = 0;
        const void* blob = scan.columnBlob(4, size);
        store::readChildListBlob(blob, size, children);
        if (!visit(scan, row, children)) return false;
    }
    return rc == SQLITE_DONE;
}

// The string joined in as columns 5 (its sx) and 6 (its bytes), held in `text`; null when
// the item names no stored string.
const std::string_view* joinedText(const store::Statement& scan, std::string_view& text) {
    if (scan.columnIsNull(5)) return nullptr;
    int length = 0;
    const void* bytes = scan.columnBlob(6, length);
    if (bytes) text = std::string_view(static_cast<const char*>(bytes), length);
    return &text;
}

}  // namespace

void Store::setBulkCache(bool on) {
    if (!isOpen()) return;
    // A large import touches index pages all over the file; with the engine's small default
    // cache it would spill and re-read them again and again.
    m_db.exec(on ? "PRAGMA cache_size=-65536;" : "PRAGMA cache_size=-2000;");
}

void Store::inOneReadSnapshot(const std::function<void()>& work) {
    // One read transaction keeps the shared lock for the whole walk; in autocommit mode the
    // engine would take it, check the journal and drop it again for every single row.
    const bool own = isOpen() && m_batchDepth == 0 && m_snapshotDepth == 0 &&
                     m_db.exec("BEGIN DEFERRED;") == SQLITE_OK;
    ++m_snapshotDepth;
    work();
    --m_snapshotDepth;
    if (own) m_db.exec("COMMIT;");
}

int Store::internStringBulk(const std::string& text) {
    if (!isOpen()) return 0;
    if (int sx = findString(text)) return sx;
    StatementUse insert(statement(Stmt::InsertString));
    insert->bindText(param::kNewString, text);
    if (int rc = insert->step(); rc != SQLITE_DONE) {
        m_ui.message("ERROR by step = " + std::to_string(rc) + " String = " + text);
        return 0;
    }
    int sx = newRowId("stringsTab", "sx");
    return sx > 0 ? sx : 0;
}

int Store::insertItemBulk(int px, int tx, int sx) {
    if (!isOpen()) return -1;
    StatementUse insert(statement(Stmt::InsertItem));
    insert->bindInt(param::kNewPx, px);
    insert->bindInt(param::kNewTx, tx);
    insert->bindInt(param::kNewSx, sx);
    if (insert->step() != SQLITE_DONE) return -1;
    return newRowId("itemsTab", "ix");
}

bool Store::writeChildListBulk(int ix, const std::vector<int32_t>& children) {
    if (!isOpen()) return false;
    StatementUse update(statement(Stmt::WriteSpace));
    if (children.empty()) {
        update->bindNull(param::kSpaceBlob);
    } else {
        // Sized to fit: capacity = count + 2 words. Readers go by word 0 alone.
        const auto words = static_cast<int32_t>(children.size() + 2);
        std::string bytes;
        bytes.reserve(static_cast<size_t>(words) * 4);
        appendWord(bytes, words);
        appendWord(bytes, words);
        for (int32_t child : children) appendWord(bytes, child);
        update->bindBlob(param::kSpaceBlob, bytes);
    }
    update->bindInt(param::kSpaceIx, ix);
    return update->step() == SQLITE_DONE;
}

bool Store::scanItemRows(const ItemRowVisitor& visit) {
    if (!isOpen()) return false;
    return scanItems(
        m_db.get(), "SELECT ix, px, tx, sx, space FROM itemsTab ORDER BY ix;",
        [&visit](const store::Statement&, const IxRec& row, const std::vector<int32_t>& children) {
            return visit(row, children);
        });
}

bool Store::scanItemRowsWithText(const ItemTextVisitor& visit) {
    if (!isOpen()) return false;
    return scanItems(m_db.get(),
                     "SELECT i.ix, i.px, i.tx, i.sx, i.space, s.sx, s.strings FROM itemsTab i "
                     "LEFT JOIN stringsTab s ON s.sx = i.sx ORDER BY i.ix;",
                     [&visit](const store::Statement& scan, const IxRec& row,
                              const std::vector<int32_t>& children) {
                         std::string_view text;
                         return visit(row, children, joinedText(scan, text));
                     });
}

bool Store::readStringInto(int sx, std::string& out) {
    out.clear();
    if (!isOpen()) return false;
    StatementUse query(statement(Stmt::StringBySx));
    query->bindInt(param::kReadSx, sx);
    if (query->step() != SQLITE_ROW) return false;
    int size = 0;
    const void* bytes = query->columnBlob(0, size);
    if (bytes) out.assign(static_cast<const char*>(bytes), static_cast<size_t>(size));
    return true;
}

}  // namespace quib
