// The string pool: every distinct text once, shared by the items that show it.
#include "store/store.h"

namespace quib {

namespace param = store::param;
using store::StatementUse;
using store::Stmt;

// Exact byte match against the pool; returns 0 both when the text is absent and when no store is
// open.
int Store::findString(const std::string& bytes) {
    if (!isOpen()) return 0;
    StatementUse query(statement(Stmt::SxByString));
    query->bindText(param::kFindString, bytes);
    return query->step() == SQLITE_ROW ? query->columnInt(0) : 0;
}

// Cuts the text at its first zero byte, so "ab\0cd" is looked up as "ab"; a text without a zero
// byte is used whole.
int Store::sx_string2sx(const std::string& text) {
    return findString(text.substr(0, text.find('\0')));
}

// Reuses the sx of an equal row when there is one; otherwise inserts, returns the new sx and
// raises the string counter by one. Returns 0 on any failure.
int Store::sx_putString(const std::string& text) {
    if (!isOpen()) return 0;
    // Interning compares all bytes, so a text is never merged with a shorter one.
    if (int sx = findString(text)) return sx;
    StatementUse insert(statement(Stmt::InsertString));
    insert->bindText(param::kNewString, text);
    if (insert->step() != SQLITE_DONE) return 0;
    int sx = newRowId("stringsTab", "sx");
    if (sx <= 0) return 0;
    setCounts(m_pixCount, m_psxCount + 1);
    return sx;
}

// A missing sx marks the store damaged and returns an error text in place of the string, so
// callers still get something to show.
std::string Store::sx_sx2string(int sx) {
    if (!isOpen()) return {};
    StatementUse query(statement(Stmt::StringBySx));
    query->bindInt(param::kReadSx, sx);
    if (query->step() == SQLITE_ROW) return query->columnText(0);
    m_ui.beep();
    m_ui.message("String not found - see selected note for information, sx = " +
                 std::to_string(sx));
    m_storeDamaged = true;
    return "ERROR sx2str = " + std::to_string(sx);
}

// When another row already holds the new text, sx is deleted unless keepOld is set, and the caller
// gets that other sx back.
int Store::sx_replaceString(int sx, const std::string& text, bool keepOld) {
    if (!isOpen()) return 0;
    int existing = findString(text);
    if (existing == sx) return sx;
    if (existing != 0) {
        if (!keepOld) sx_delete(sx);
        return existing;
    }
    StatementUse update(statement(Stmt::ReplaceString));
    update->bindText(param::kReplaceText, text);
    update->bindInt(param::kReplaceSx, sx);
    if (int rc = update->step(); rc != SQLITE_DONE) {
        m_ui.message("ERROR in sx_replaceString = " + std::to_string(rc));
        return 0;
    }
    return sx;
}

bool Store::sx_delete(int sx) {
    if (!isOpen()) return false;
    StatementUse remove(statement(Stmt::DeleteString));
    remove->bindInt(param::kDeleteSx, sx);
    if (remove->step() != SQLITE_DONE) return false;
    // Counted by what really went, so a missing row cannot skew the counter.
    setCounts(m_pixCount, m_psxCount - sqlite3_changes(m_db.get()));
    return true;
}

// Shared means at least two items use the string: the query is stepped twice, and both steps must
// yield a row.
bool Store::sx_isShared(int sx) {
    if (!isOpen()) return false;
    StatementUse query(statement(Stmt::IxBySx));
    query->bindInt(param::kUsersOfSx, sx);
    return query->step() == SQLITE_ROW && query->step() == SQLITE_ROW;
}

// Every ix whose item uses this sx, found with the same query as sx_isShared.
int Store::sx_sx2ixe(int sx) {
    return collectIx(Stmt::IxBySx, param::kUsersOfSx, sx);
}

}  // namespace quib
