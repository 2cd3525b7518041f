#pragma once
// The value-account index: the names of all money accounts (type 27 items that are not
// links), each with the string its account uses, so a second account cannot take a name that
// is already there. Rebuilt from the store when a store is opened, created or imported, and
// kept current by the editor, the tree loader and the store's delete through the main
// window's hooks.
#include <string>
#include <utility>
#include <vector>

namespace quib {

class Store;
class Ui;

// The key of an account text: the text trimmed and cut before its first "\\" (before its
// first "//" when it has no "\\"), trimmed again, with "\\" appended; the trimmed text with
// "\\" when it has neither. The name part alone decides, so "Rent" and "Rent \\   n= 01 ..."
// have one key. An empty name part gives "" (see accountKeyError).
std::string account_key(const std::string& text);
// The message for a text whose key is empty.
std::string accountKeyError(const std::string& text);

class AccountIndex {
public:
    AccountIndex() = default;
    AccountIndex(const AccountIndex&) = delete;
    AccountIndex& operator=(const AccountIndex&) = delete;

    void clear() { m_entries.clear(); }
    int count() const { return static_cast<int>(m_entries.size()); }
    const std::vector<std::pair<std::string, int>>& entries() const { return m_entries; }

    // Reads every account of the store in row order. An account whose name is taken already
    // gets the name "[autoID==" + its ix + "] " + name, written to the store in one
    // transaction (its string is rewritten in place when no other origin uses it, so its
    // links follow; otherwise it gets a string of its own). Reports the repairs in one
    // message. The number of repairs, or -1 when the store could not be read or written.
    int account_rebuild(Store& store, Ui& ui);

    // With `add`: newKey with sx 0 unless present. Otherwise oldKey becomes newKey; an unknown
    // oldKey gives "error MDIR exchange: not found = \r\r" + oldKey and false.
    bool account_note(const std::string& oldKey, const std::string& newKey, bool add, Ui& ui);
    // The sx noted for the account of `text`, -1 when there is none.
    int account_sxOf(const std::string& text) const;
    bool containsKey(const std::string& key) const;
    // Adds or updates the key's sx.
    void put(const std::string& key, int sx);
    // False when the key was not there.
    bool remove(const std::string& key);

private:
    // Position of the first entry not below `key`.
    std::vector<std::pair<std::string, int>>::iterator lower(const std::string& key);
    std::vector<std::pair<std::string, int>>::const_iterator lower(const std::string& key) const;
    std::vector<std::pair<std::string, int>> m_entries;  // sorted by key, keys unique
};

}  // namespace quib
