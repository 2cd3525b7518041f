// Whole-table reads for the store checks.
#include "store/validation_queries.h"

#include "store/child_list_blob.h"
#include "store/store.h"

namespace quib::store {

namespace {

// Must match the "?99" in the users query, because firstUser binds the string id under this
// number.
constexpr int kUsersParam = 99;

}  // namespace

int CheckQueries::prepareItems() {
    return m_items.prepare(m_store.m_db.get(), "SELECT * FROM itemsTab;");
}

int CheckQueries::prepareStrings() {
    return m_strings.prepare(m_store.m_db.get(), "SELECT * FROM stringsTab;");
}

int CheckQueries::prepareUsers() {
    return m_users.prepare(m_store.m_db.get(), "SELECT ix FROM itemsTab WHERE sx= ?99;");
}

void CheckQueries::finalize() {
    m_items.finalize();
    m_strings.finalize();
    m_users.finalize();
}

// Reads column 0 of each row as a 32-bit int until step stops returning SQLITE_ROW. That final
// step code is returned, so SQLITE_DONE tells the caller that every row was read.
int CheckQueries::collect(Statement& query, const std::function<void(int32_t)>& add) {
    StatementUse use(query);
    int rc = SQLITE_ROW;
    while ((rc = query.step()) == SQLITE_ROW) add(query.columnInt(0));
    return rc;
}

int CheckQueries::collectItemIds(TIntegerList& ids) {
    return collect(m_items, [&ids](int32_t ix) { ids.add(ix); });
}

int CheckQueries::collectStringIds(TIntegerList& ids) {
    return collect(m_strings, [&ids](int32_t sx) { ids.add(sx); });
}

int CheckQueries::collectStringIds(std::vector<int32_t>& ids) {
    return collect(m_strings, [&ids](int32_t sx) { ids.push_back(sx); });
}

namespace {

// A row whose ix, px or sx does not fit a child list entry; empty when all fit.
std::string outOfRangeText(const Statement& items) {
    // Labels for the first four columns of "SELECT * FROM itemsTab" in the order the scan reads
    // them. A value outside the int32 range is listed under its label, for example "item row 7 (px
    // 4294967296)".
    static const char* const kNames[] = {"ix", "px", "tx", "sx"};
    std::string text;
    for (int column = 0; column < 4; ++column) {
        int64_t value = items.columnInt64(column);
        if (value >= INT32_MIN && value <= INT32_MAX) continue;
        text += (text.empty() ? "" : ", ") + std::string(kNames[column]) + " " +
                std::to_string(value);
    }
    // Every column fitting gives an empty text, which scanItems takes as a row to visit.
    if (text.empty()) return text;
    return "item row " + std::to_string(items.columnInt64(0)) + " (" + text + ")";
}

}  // namespace

int CheckQueries::scanItems(const std::function<void(const ScannedRow&)>& visit) {
    StatementUse use(m_items);
    // One vector serves every row, and row.children points at it. A visitor that needs a row's
    // list after it returns must copy it, since the next row overwrites it.
    std::vector<int32_t> children;
    ScannedRow row;
    row.children = &children;
    int rc = SQLITE_ROW;
    while ((rc = m_items.step()) == SQLITE_ROW) {
        // Out-of-range rows are recorded and skipped before columnInt narrows their values to 32
        // bits.
        if (std::string range = outOfRangeText(m_items); !range.empty()) {
            m_outOfRange.push_back(std::move(range));
            continue;
        }
        row.ix = m_items.columnInt(0);
        row.px = m_items.columnInt(1);
        row.tx = m_items.columnInt(2);
        row.sx = m_items.columnInt(3);
        int size = 0;
        const void* blob = m_items.columnBlob(4, size);
        // `children` gets whatever readChildListBlob read; a false result from it marks the row's
        // list as damaged.
        row.listDamaged = !readChildListBlob(blob, size, children);
        visit(row);
    }
    return rc;
}

int32_t CheckQueries::firstUser(int32_t sx) {
    StatementUse use(m_users);
    m_users.bindInt(kUsersParam, sx);
    // Only the first matching row is read, and 0 stands for no user.
    return m_users.step() == SQLITE_ROW ? m_users.columnInt(0) : 0;
}

std::optional<std::string> CheckQueries::stringText(int32_t sx) {
    // Uses the store's shared StringBySx statement, not one prepared by this object.
    if (!m_store.isOpen()) return std::nullopt;
    StatementUse query(m_store.statement(Stmt::StringBySx));
    query->bindInt(param::kReadSx, sx);
    if (query->step() != SQLITE_ROW) return std::nullopt;
    return query->columnText(0);
}

int CheckQueries::integrityCheck(std::vector<std::string>& problems) {
    // Prepared here and dropped when `check` leaves scope, so it is independent of the three kept
    // statements.
    Statement check;
    if (int rc = check.prepare(m_store.m_db.get(), "PRAGMA integrity_check;"); rc != SQLITE_OK)
        return rc;
    int rc = SQLITE_ROW;
    while ((rc = check.step()) == SQLITE_ROW) {
        std::string line = check.columnText(0);
        if (line != "ok") problems.push_back(line);
    }
    // SQLITE_DONE after the last line becomes SQLITE_OK; any other stop code goes back to the
    // caller.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string CheckQueries::errorText() const {
    return m_store.m_db.errorText();
}

}  // namespace quib::store
