// Item rows: create, read, rewrite, count, find by type.
#include "store/store.h"

namespace quib {

namespace param = store::param;
using store::StatementUse;
using store::Stmt;

// Inserts a row built from m_ixRec's px, tx and sx, so the caller fills m_ixRec first; returns the
// new ix, or -1 when the store is closed or the insert fails. The item count goes up only on
// success.
int Store::ix_New() {
    if (!isOpen()) return -1;
    // A nonzero m_ixRecycle makes the insert reuse that ix; it is cleared before the insert, so it
    // is taken at most once.
    if (m_ixRecycle != 0) {
        int ix = m_ixRecycle;
        m_ixRecycle = 0;
        StatementUse insert(statement(Stmt::InsertItemAt));
        insert->bindInt(param::kRecycledIx, ix);
        insert->bindInt(param::kNewPx, m_ixRec.px);
        insert->bindInt(param::kNewTx, m_ixRec.tx);
        insert->bindInt(param::kNewSx, m_ixRec.sx);
        if (insert->step() != SQLITE_DONE) {
            m_ui.message("ERROR ix_New by ix_recycle");
            m_ui.message("ERROR ix_New by ix_recycle = -1");
            return -1;
        }
        setCounts(m_pixCount + 1, m_psxCount);
        return ix;
    }
    StatementUse insert(statement(Stmt::InsertItem));
    insert->bindInt(param::kNewPx, m_ixRec.px);
    insert->bindInt(param::kNewTx, m_ixRec.tx);
    insert->bindInt(param::kNewSx, m_ixRec.sx);
    // A failed insert must not hand out the ix of an existing row.
    int ix = insert->step() == SQLITE_DONE ? newRowId("itemsTab", "ix") : -1;
    if (ix < 0) {
        m_ui.message("ERROR ix_New by new = -1");
        return -1;
    }
    setCounts(m_pixCount + 1, m_psxCount);
    return ix;
}

// Gives -1 when the statement yields no row, a NULL (an empty table) or an id outside 1 to
// kMaxRowId, so any result of 0 or more fits in a child list.
int Store::maxRowId(Stmt which) {
    StatementUse query(statement(which));
    if (query->step() != SQLITE_ROW || query->columnIsNull(0)) return -1;
    int64_t id = query->columnInt64(0);
    return id > 0 && id <= kMaxRowId ? static_cast<int>(id) : -1;
}

// The row just inserted. Child lists hold 32-bit entries, so a store whose rows already
// reach past that range (written by another tool) gets no new row: its number would not fit
// and, cut to 32 bits, would name an unrelated item.
int Store::newRowId(const char* table, const char* key) {
    int64_t id = sqlite3_last_insert_rowid(m_db.get());
    if (id > 0 && id <= kMaxRowId) return static_cast<int>(id);
    // The just-inserted row is deleted again, so the table keeps no row that child lists cannot
    // name; the only call shown passes the fixed names itemsTab and ix.
    std::string undo = std::string("DELETE FROM ") + table + " WHERE " + key + " = " +
                       std::to_string(id) + ";";
    m_db.exec(undo.c_str());
    m_ui.message(std::string("ERROR: ") + key + " " + std::to_string(id) +
                 " is beyond the range of child lists; run quib-cli check on the store.");
    return -1;
}

// Fills m_ixRec only when the row exists, taking px, tx and sx from columns 1 to 3; on a missing
// ix it reports and leaves m_ixRec as it was.
bool Store::ix_Read(int ix) {
    if (!isOpen()) return false;
    StatementUse query(statement(Stmt::ItemShape));
    query->bindInt(param::kReadIx, ix);
    if (query->step() != SQLITE_ROW) {
        m_ui.message("<Error>.<ix_Read>.<ix> = " + std::to_string(ix) +
                     " konnte nicht gefunden werden");
        return false;
    }
    m_ixRec.ix = ix;
    m_ixRec.px = query->columnInt(1);
    m_ixRec.tx = query->columnInt(2);
    m_ixRec.sx = query->columnInt(3);
    return true;
}

// Writes m_ixRec's px, tx and sx to the row named by m_ixRec.ix, typically after ix_Read has
// loaded it. An UPDATE that matches no row still ends with SQLITE_DONE, so an unknown ix returns
// true.
bool Store::ix_Write() {
    if (!isOpen()) return false;
    if (m_ixRec.px == m_ixRec.ix) {
        // An item that is its own parent would cut its sub-tree off the tree for good.
        const std::string warning =
            "ERROR .07.1006 => db2txt + txt2db ausf\xFChren, vorher Childs sichern<!!!>";
        m_ui.message(warning);
        m_ui.message("Zur Sicherheit folgt gleich eine Wiederholung der Meldung");
        m_ui.message(warning);
        return false;
    }
    StatementUse update(statement(Stmt::WriteItem));
    update->bindInt(param::kWritePx, m_ixRec.px);
    update->bindInt(param::kWriteTx, m_ixRec.tx);
    update->bindInt(param::kWriteSx, m_ixRec.sx);
    update->bindInt(param::kWriteIx, m_ixRec.ix);
    int rc = update->step();
    if (rc != SQLITE_DONE) {
        m_ui.message("ERROR in ix_Write = " + std::to_string(rc));
        return false;
    }
    return true;
}

// Prepares the statement on each call. A closed store, a failed prepare or no result row all give
// 0, the same as an empty table.
int Store::countRows(const char* sql, const char* errorPrefix) {
    if (!isOpen()) return 0;
    store::Statement query;
    if (int rc = query.prepare(m_db.get(), sql); rc != SQLITE_OK) {
        m_ui.message(errorPrefix + std::to_string(rc));
        return 0;
    }
    return query.step() == SQLITE_ROW ? query.columnInt(0) : 0;
}

// Recounts items and keeps the stored string count.
void Store::ix_countGet() {
    setCounts(countRows("SELECT COUNT(*) FROM itemsTab;", "ERROR by prepare pStmt_ix_count = "),
              m_psxCount);
}

void Store::sx_countGet() {
    setCounts(m_pixCount,
              countRows("SELECT COUNT(*) FROM stringsTab;", "ERROR by prepare pStmt_sx_count = "));
}

// Clears m_ixeList first, so the list is empty on a closed store. The result replaces anything a
// caller was walking in m_ixeList.
int Store::collectIx(Stmt which, int number, int value) {
    m_ixeList.clear();
    if (!isOpen()) return 0;
    StatementUse query(statement(which));
    query->bindInt(number, value);
    while (query->step() == SQLITE_ROW) m_ixeList.add(query->columnInt(0));
    return m_ixeList.count();
}

// Collects every item whose type is tx into m_ixeList and returns how many there are.
int Store::tx_tx2ixe(int tx) {
    return collectIx(Stmt::IxByTx, param::kUsersOfTx, tx);
}

}  // namespace quib
