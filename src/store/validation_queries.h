#pragma once
// The whole-table reads of the store checks. A check prepares its own statements when it
// starts and drops them when it ends, so its reads never share a statement with the record
// operations it calls in between.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "store/sqlite_handles.h"
#include "util/integer_list.h"

namespace quib {
class Store;
}

namespace quib::store {

// One item row as the full scan reads it. `children` holds the entries of the child list
// (only complete words inside the BLOB). `listDamaged`: the BLOB is not a sound child list
// (a broken length or count word, or a BLOB that lists no child at all).
struct ScannedRow {
    int32_t ix = 0;
    int32_t px = 0;
    int32_t tx = 0;
    int32_t sx = 0;
    const std::vector<int32_t>* children = nullptr;
    bool listDamaged = false;
};

// The statements of one check on an open store. The store must stay open and outlive the
// object; the statements are finalized by finalize() or the destructor.
class CheckQueries {
public:
    explicit CheckQueries(Store& store) : m_store(store) {}
    CheckQueries(const CheckQueries&) = delete;
    CheckQueries& operator=(const CheckQueries&) = delete;

    // Each gives the engine's result code of the prepare (SQLITE_OK when it worked).
    int prepareItems();    // every item row
    int prepareStrings();  // every string row
    int prepareUsers();    // the items using one string
    void finalize();

    // Column 0 (ix, or sx) of every row of the prepared item or string query, in table order,
    // appended to `ids`. SQLITE_DONE when the whole table was read, else the engine's code.
    int collectItemIds(TIntegerList& ids);
    int collectStringIds(TIntegerList& ids);
    int collectStringIds(std::vector<int32_t>& ids);
    // Every item row with its child list, in table order; SQLITE_DONE or the engine's code.
    // A row whose numbers do not fit 32 bits is not visited but described in outOfRange().
    int scanItems(const std::function<void(const ScannedRow&)>& visit);
    const std::vector<std::string>& outOfRange() const { return m_outOfRange; }

    // The first item using sx (prepareUsers first); 0 when none.
    int32_t firstUser(int32_t sx);
    // The text of string sx, or none when there is no such row. Shows no message and leaves
    // the store-damage flag alone.
    std::optional<std::string> stringText(int32_t sx);
    // Runs the engine's own consistency check. `problems` gets every line other than "ok";
    // the result is SQLITE_OK, or the engine's code when the check itself could not run.
    int integrityCheck(std::vector<std::string>& problems);

    // The engine's text for the last failure.
    std::string errorText() const;

private:
    int collect(Statement& query, const std::function<void(int32_t)>& add);

    Store& m_store;
    Statement m_items;
    Statement m_strings;
    Statement m_users;
    std::vector<std::string> m_outOfRange;
};

}  // namespace quib::store
