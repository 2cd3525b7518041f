/*
 * Move-only owners of one SQLite connection and one prepared statement, each releasing its engine
 * handle when destroyed, reassigned or reopened. Every Statement call first checks for a handle,
 * so a statement whose prepare failed stays harmless. Error text comes from the live connection,
 * or from m_openError once a failed open has closed it again.
 */
#include "store/sqlite_handles.h"

namespace quib::store {

Database& Database::operator=(Database&& other) noexcept {
    // The self check matters: closing first would free the very handle that is about to be taken
    // over.
    if (this != &other) {
        close();
        m_db = other.m_db;
        other.m_db = nullptr;
    }
    return *this;
}

int Database::open(const std::string& osPath, int flags) {
    // Closing first means a second open never leaks the earlier connection. Clearing the error
    // means lastOpenError describes only this attempt.
    close();
    m_openError.clear();
    // A connection is only ever used by the thread that opened it; without the per-call
    // mutex a wide level's hundreds of thousands of column reads cost a tenth less.
    int rc = sqlite3_open_v2(osPath.c_str(), &m_db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // The engine may hand back a handle even when opening failed; it must be closed too.
        m_openError = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        close();
    }
    return rc;
}

void Database::close() {
    if (m_db) sqlite3_close_v2(m_db);
    m_db = nullptr;
}

int Database::exec(const char* sql) {
    // A closed store gets a result code instead of handing a null connection to the engine.
    if (!m_db) return SQLITE_MISUSE;
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
}

std::string Database::errorText() const {
    // After a failed open the handle is already closed, so the reason is in lastOpenError, not
    // here.
    return m_db ? sqlite3_errmsg(m_db) : "no database";
}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        finalize();
        m_stmt = other.m_stmt;
        other.m_stmt = nullptr;
    }
    return *this;
}

int Statement::prepare(sqlite3* db, const char* sql) {
    finalize();
    if (!db) return SQLITE_MISUSE;
    // A length of -1 reads the SQL up to its NUL. A null tail means only the first statement is
    // compiled.
    int rc = sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr);
    if (rc != SQLITE_OK) finalize();
    return rc;
}

void Statement::finalize() {
    if (m_stmt) sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
}

int Statement::step() {
    return m_stmt ? sqlite3_step(m_stmt) : SQLITE_MISUSE;
}

void Statement::reset() {
    if (!m_stmt) return;
    sqlite3_reset(m_stmt);
    // sqlite3_reset keeps the bound values, so they are cleared here to NULL as well.
    sqlite3_clear_bindings(m_stmt);
}

void Statement::rewind() {
    if (m_stmt) sqlite3_reset(m_stmt);
}

void Statement::bindInt64(int number, int64_t value) {
    if (m_stmt) sqlite3_bind_int64(m_stmt, number, value);
}

void Statement::bindInt(int number, int value) {
    if (m_stmt) sqlite3_bind_int(m_stmt, number, value);
}

void Statement::bindText(int number, const std::string& text) {
    if (m_stmt)
        sqlite3_bind_text(m_stmt, number, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
}

void Statement::bindBlob(int number, const std::string& bytes) {
    if (m_stmt)
        sqlite3_bind_blob(m_stmt, number, bytes.data(), static_cast<int>(bytes.size()),
                          SQLITE_TRANSIENT);
}

void Statement::bindNull(int number) {
    if (m_stmt) sqlite3_bind_null(m_stmt, number);
}

int Statement::columnInt(int column) const {
    int64_t value = columnInt64(column);
    // Example: 4294967296 reads as 0, while -5 stays -5.
    return value >= INT32_MIN && value <= INT32_MAX ? static_cast<int>(value) : 0;
}

int64_t Statement::columnInt64(int column) const {
    return m_stmt ? sqlite3_column_int64(m_stmt, column) : 0;
}

bool Statement::columnIsNull(int column) const {
    // An empty statement reports NULL, which agrees with the 0 that columnInt64 gives.
    return !m_stmt || sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

std::string Statement::columnText(int column) const {
    if (!m_stmt) return {};
    const unsigned char* text = sqlite3_column_text(m_stmt, column);
    // The size is asked after the text, so it measures the bytes just returned.
    int size = sqlite3_column_bytes(m_stmt, column);
    // NULL and an empty text both give an empty string; only columnIsNull tells them apart.
    if (!text || size <= 0) return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size));
}

const void* Statement::columnBlob(int column, int& size) const {
    size = 0;
    if (!m_stmt) return nullptr;
    const void* bytes = sqlite3_column_blob(m_stmt, column);
    size = bytes ? sqlite3_column_bytes(m_stmt, column) : 0;
    return size > 0 ? bytes : nullptr;
}

}  // namespace quib::store
