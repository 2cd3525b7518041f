/*
 * Holds the SQL text of each Stmt and prepares or finalizes the whole StatementSet in one pass. A
 * statement's place in kSql is its enum value, and its parameter numbers are those of the param
 * namespace.
 */
#include "store/statements.h"

namespace quib::store {

namespace {

// The order here must match Stmt exactly. Example: ItemShape is the nineteenth text and binds
// param::kReadIx, which is ?1.
constexpr std::array<const char*, kStatementCount> kSql = {
    "SELECT MAX(ix) FROM itemsTab;",
    "SELECT MAX(sx) FROM stringsTab;",
    "SELECT * FROM itemsTab WHERE ix =?1;",
    "SELECT strings FROM stringsTab WHERE sx =?2;",
    "INSERT INTO itemsTab VALUES(NULL,?3,?4,?5,NULL);",
    "INSERT INTO itemsTab VALUES(?27,?3,?4,?5,NULL);",
    "SELECT sx FROM stringsTab WHERE strings = ?6;",
    "INSERT INTO stringsTab VALUES(NULL,?7);",
    "UPDATE itemsTab SET space =?7 WHERE ix =?8;",
    "SELECT ix FROM itemsTab WHERE sx =?9;",
    "UPDATE stringsTab SET strings =?10 WHERE sx =?11;",
    "UPDATE itemsTab SET px =?16, tx =?12, sx =?13 WHERE ix =?14;",
    "DELETE FROM stringsTab WHERE sx =?15;",
    "DELETE FROM itemsTab WHERE ix =?17;",
    "SELECT * FROM stringsTab WHERE strings LIKE ?20 ESCAPE \"!\";",
    "SELECT * FROM quIbTab WHERE lfx =?21;",
    "UPDATE quIbTab SET value =?22, name =?23 WHERE lfx =?24;",
    "SELECT ix FROM itemsTab WHERE tx =?28;",
    "SELECT ix, px, tx, sx, length(space) FROM itemsTab WHERE ix =?1;",
    "SELECT i.ix, i.tx, i.sx, length(i.space), s.sx, s.strings FROM itemsTab i "
    "LEFT JOIN stringsTab s ON s.sx = i.sx WHERE i.ix = ?1;",
    "SELECT i.ix, i.tx, i.sx, length(i.space), s.sx, s.strings FROM itemsTab i "
    "LEFT JOIN stringsTab s ON s.sx = i.sx WHERE i.px = ?1;",
};

}  // namespace

const char* statementSql(Stmt which) {
    // Example: Stmt::MaxSx has the value 1, so it picks the second text.
    return kSql[static_cast<size_t>(which)];
}

int StatementSet::prepareAll(sqlite3* db) {
    int first = SQLITE_OK;
    for (size_t i = 0; i < m_statements.size(); ++i) {
        // Each prepare finalizes whatever the slot held before, so calling prepareAll again
        // replaces the whole set.
        int rc = m_statements[i].prepare(db, kSql[i]);
        // Failures after the first are not reported here; they show up later as SQLITE_MISUSE when
        // that statement is stepped.
        if (i == 0) first = rc;
    }
    return first;
}

void StatementSet::finalizeAll() {
    for (Statement& statement : m_statements) statement.finalize();
}

}  // namespace quib::store
