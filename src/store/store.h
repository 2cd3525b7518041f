#pragma once
// The store: the only code that talks to SQLite. One store file holds the items, the
// interned strings and the store's own settings rows.
