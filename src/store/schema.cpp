/*
 * Builds the tables, indexes and settings rows of a new store, and checks whether an opened
 * database looks like a store. kRows feeds both createSchema, through runAll, and
 * settingsRowDefault, which looks a row up by its lfx. createSchema runs every statement inside
 * one transaction and rolls back at the first failure, so a failed creation leaves no half-built
 * store behind. checkStoreTables counts the three store tables in sqlite_master by lower-cased
 * name, so the check ignores case.
 */
#include "store/schema.h"

#include <array>

namespace quib::store {

namespace {

// Rows are listed in lfx order 1 to 15, so a row's array index is lfx - 1; settingsRowDefault
// depends on that order.
constexpr std::array<SettingsRowDefault, kSettingsRowCount> kRows = {{
    {1, kStoreVersion, "version"},
    {2, 1, "selected"},
    {3, 0, "maximized"},
    {4, 0, "split"},
    {5, 0, "left"},
    {6, 0, "top"},
    {7, 0, "width"},
    {8, 0, "height"},
    {9, 0, "hotNotes"},
    {10, 0, "ressplit"},
    {11, 0, "hn.L"},
    {12, 0, "hn.T"},
    {13, 0, "hn.W"},
    {14, 0, "hn.H"},
    {15, 0, "C:\\"},
}};

// Run in this order, so each table exists before the index built on it.
constexpr std::array<const char*, 5> kTables = {
    "CREATE TABLE stringsTab (sx INTEGER PRIMARY KEY, strings TEXT);",
    "CREATE TABLE itemsTab (ix INTEGER PRIMARY KEY, px INTEGER, tx INTEGER, sx INTEGER, "
    "space BLOB);",
    "CREATE INDEX sxi ON itemsTab (sx);",
    "CREATE INDEX si ON stringsTab (strings);",
    "CREATE TABLE quIbTab (lfx INTEGER PRIMARY KEY, value INTEGER, name TEXT);",
};

// The rows are our own constants, never outside input, so the text is built directly.
std::string insertRowSql(const SettingsRowDefault& row) {
    // For example, {2, 1, "selected"} gives INSERT INTO quIbTab VALUES(2,1,"selected");.
    return "INSERT INTO quIbTab VALUES(" + std::to_string(row.lfx) + "," +
           std::to_string(row.value) + ",\"" + row.name + "\");";
}

int runAll(Database& db) {
    for (const char* sql : kTables)
        if (int rc = db.exec(sql); rc != SQLITE_OK) return rc;
    for (const SettingsRowDefault& row : kRows)
        if (int rc = db.exec(insertRowSql(row).c_str()); rc != SQLITE_OK) return rc;
    return SQLITE_OK;
}

}  // namespace

// std::array::at throws std::out_of_range for any lfx outside 1 to 15.
const SettingsRowDefault& settingsRowDefault(int lfx) {
    return kRows.at(lfx - 1);
}

int createSchema(Database& db) {
    if (int rc = db.exec("BEGIN;"); rc != SQLITE_OK) return rc;
    int rc = runAll(db);
    if (rc == SQLITE_OK) rc = db.exec("COMMIT;");
    // This also runs after a failed COMMIT, and the code of the first failure is the one returned.
    if (rc != SQLITE_OK) db.exec("ROLLBACK;");
    return rc;
}

SchemaCheck checkStoreTables(Database& db) {
    Statement query;
    int rc = query.prepare(db.get(),
                           "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND "
                           "lower(name) IN ('itemstab', 'stringstab', 'quibtab');");
    // An error from either prepare or step falls through to the checks below, where SQLITE_NOTADB
    // means the file is no database and anything else is Unreadable.
    if (rc == SQLITE_OK) rc = query.step();
    if (rc == SQLITE_ROW)
        return query.columnInt(0) == 3 ? SchemaCheck::Store : SchemaCheck::MissingTables;
    return rc == SQLITE_NOTADB ? SchemaCheck::NotSqlite : SchemaCheck::Unreadable;
}

}  // namespace quib::store
