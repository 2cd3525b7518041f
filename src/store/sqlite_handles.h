#pragma once
#include <sqlite3.h>

#include <cstdint>

#include <string>

namespace quib::store {

// Owns one sqlite3 connection. Statements prepared on it must be finalized before it closes:
// owners declare the Database before their statements, so the statements go first.
class Database {
public:
    Database() = default;
    ~Database() { close(); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    Database(Database&& other) noexcept : m_db(other.m_db) { other.m_db = nullptr; }
    Database& operator=(Database&& other) noexcept;

    // `osPath` is the file name as the operating system spells it (UTF-8). Returns the engine's
    // result code; on failure the handle is closed again and errorText() tells why.
    int open(const std::string& osPath, int flags);
    void close();

    sqlite3* get() const { return m_db; }
    explicit operator bool() const { return m_db != nullptr; }

    // Runs SQL that has no parameters and no rows to read; the engine's result code.
    int exec(const char* sql);
    // The engine's text for the last failure on this connection.
    std::string errorText() const;
    const std::string& lastOpenError() const { return m_openError; }

private:
    sqlite3* m_db = nullptr;
    std::string m_openError;
};

// Owns one prepared statement. A default or failed statement is empty: stepping it gives
// SQLITE_MISUSE, binding does nothing and reading columns gives 0 or empty text.
class Statement {
public:
    Statement() = default;
    ~Statement() { finalize(); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& other) noexcept : m_stmt(other.m_stmt) { other.m_stmt = nullptr; }
    Statement& operator=(Statement&& other) noexcept;

    int prepare(sqlite3* db, const char* sql);
    void finalize();
    explicit operator bool() const { return m_stmt != nullptr; }

    int step();
    // Back to the start with every parameter unbound, so no read stays open between calls.
    void reset();
    // Back to the start with the parameters kept: a LIKE pattern bound again would make the
    // engine plan the statement anew at its next step.
    void rewind();

    void bindInt(int number, int value);
    void bindInt64(int number, int64_t value);
    // Texts and BLOBs are bound with their full length and copied by the engine.
    void bindText(int number, const std::string& text);
    void bindBlob(int number, const std::string& bytes);
    void bindNull(int number);

    // A value outside the 32-bit range reads as 0: cut to 32 bits it could name an
    // unrelated row.
    int columnInt(int column) const;
    int64_t columnInt64(int column) const;
    bool columnIsNull(int column) const;
    // The column's bytes with their stored length (embedded NULs kept).
    std::string columnText(int column) const;
    // The BLOB's bytes and size; nullptr and 0 for NULL or an empty BLOB.
    const void* columnBlob(int column, int& size) const;

private:
    sqlite3_stmt* m_stmt = nullptr;
};

// Resets a statement when the scope ends, whatever path the code takes out of it.
class StatementUse {
public:
    explicit StatementUse(Statement& statement) : m_statement(statement) {}
    ~StatementUse() { m_statement.reset(); }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

    Statement* operator->() { return &m_statement; }
    Statement& operator*() { return m_statement; }

private:
    Statement& m_statement;
};

}  // namespace quib::store
