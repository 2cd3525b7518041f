#pragma once
#include <string>

#include "store/sqlite_handles.h"

namespace quib::store {

// The store format version this program writes.
inline constexpr int kStoreVersion = 953;
inline constexpr int kSettingsRowCount = 15;

struct SettingsRowDefault {
    int lfx;
    int value;
    const char* name;
};
// The fifteen settings rows as a new store gets them; index lfx - 1.
const SettingsRowDefault& settingsRowDefault(int lfx);

// Creates the three tables, both indexes and the fifteen settings rows in one transaction.
// Returns the engine's result code of the first failing step, SQLITE_OK when all ran.
int createSchema(Database& db);

// Whether the connection's file is a store: an SQLite database holding the three tables.
enum class SchemaCheck { Store, NotSqlite, MissingTables, Unreadable };
SchemaCheck checkStoreTables(Database& db);

}  // namespace quib::store
