#pragma once
// The side index file: a trigram full-text table over the strings of one store, and the state
// of the store it describes. It lives in the user's cache folder, never in the store.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "store/sqlite_handles.h"
#include "store/store.h"
#include "store/store_file_state.h"

namespace quib {

class TrigramIndexFile {
public:
    // Opens the file, creating it when missing. False with `error` when it cannot be opened
    // or is no index of ours (damaged, another format): the caller removes it and builds anew.
    bool open(const std::string& osPath, std::string& error);
    void close();
    bool isOpen() const { return static_cast<bool>(m_db); }
    sqlite3* handle() const { return m_db.get(); }

    // The store state the index describes completely; none while a build is under way.
    std::optional<StoreFileState> completeState();
    // The build under way: the state it reads and the last sx it holds.
    bool buildingState(StoreFileState& state, int64_t& upto);

    // Empties the index for a build of `state`.
    bool startBuild(const StoreFileState& state);
    // Adds strings (ascending sx) and notes the last sx, in one transaction.
    bool addStrings(const std::vector<std::pair<int32_t, std::string>>& strings, int64_t upto);
    bool finishBuild(const StoreFileState& state);

    // Our own changes to the store, from `expected` (the state the index holds) to `now`, in
    // one transaction. False when the index no longer holds `expected` (another program
    // rebuilt it) or a write failed: the index is then stale.
    bool apply(const std::vector<Store::StringChange>& changes, const StoreFileState& expected,
               const StoreFileState& now);

    // The sx of the strings holding every trigram of `match`, ascending, at most `most` of
    // them; none on a failure (a damaged file).
    std::optional<std::vector<int32_t>> match(const std::string& match, size_t most);

    std::string errorText() const { return m_db ? m_db.errorText() : std::string(); }

private:
    bool writeState(const StoreFileState& state, bool complete, int64_t upto);
    bool readState(StoreFileState& state, bool& complete, int64_t& upto);
    bool inTransaction(const std::function<bool()>& work);

    store::Database m_db;
};

}  // namespace quib
