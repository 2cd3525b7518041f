/*
 * Keeps the account names as a vector of (key, sx) pairs sorted by key and searched through lower,
 * so lookups and inserts stay ordered and keys stay unique. account_rebuild fills it from the
 * store: it reads every money account with its string, derives each key, marks every account whose
 * key an earlier one already took and renames those in the store inside one transaction before
 * noting them. put, remove and account_note then keep the vector current one change at a time.
 */
#include "values/account_index.h"

#include <algorithm>

#include "editing/edit_plan.h"
#include "model/type_ids.h"
#include "platform/ui.h"
#include "store/batch.h"
#include "store/store.h"
#include "tree/origins.h"
#include "util/text_checks.h"

namespace quib {

std::string account_key(const std::string& text) {
    // The editor's refusal of a taken name uses the same rule, so both agree on every name.
    std::string key = moneyDirKey(text);
    // A key of at most two characters holds no name, and the empty result marks the text as
    // refused.
    return key.size() <= 2 ? std::string() : key;
}

std::string accountKeyError(const std::string& text) {
    return "signum error in " + text;
}

// The comparator takes an entry and a bare key, so no pair is built for a search.
std::vector<std::pair<std::string, int>>::iterator AccountIndex::lower(const std::string& key) {
    return std::lower_bound(
        m_entries.begin(), m_entries.end(), key,
        [](const auto& entry, const std::string& k) { return entry.first < k; });
}

std::vector<std::pair<std::string, int>>::const_iterator AccountIndex::lower(
    const std::string& key) const {
    return std::lower_bound(
        m_entries.begin(), m_entries.end(), key,
        [](const auto& entry, const std::string& k) { return entry.first < k; });
}

bool AccountIndex::containsKey(const std::string& key) const {
    auto it = lower(key);
    return it != m_entries.end() && it->first == key;
}

void AccountIndex::put(const std::string& key, int sx) {
    auto it = lower(key);
    // Updating in place keeps keys unique; otherwise the insert at the lower bound keeps the
    // order.
    if (it != m_entries.end() && it->first == key)
        it->second = sx;
    else
        m_entries.insert(it, {key, sx});
}

bool AccountIndex::remove(const std::string& key) {
    auto it = lower(key);
    if (it == m_entries.end() || it->first != key) return false;
    m_entries.erase(it);
    return true;
}

bool AccountIndex::account_note(const std::string& oldKey, const std::string& newKey, bool add,
                                Ui& ui) {
    if (add) {
        // Adding a name already noted keeps its sx and still succeeds.
        if (!containsKey(newKey)) m_entries.insert(lower(newKey), {newKey, 0});
        return true;
    }
    auto it = lower(oldKey);
    if (it == m_entries.end() || it->first != oldKey) {
        ui.message("error MDIR exchange: not found = \r\r" + oldKey);
        return false;
    }
    // The old account's sx moves to the new key; when newKey was already noted, put overwrites its
    // sx: renaming A with sx 7 to a noted B with sx 9 leaves only B, with 7.
    const int sx = it->second;
    m_entries.erase(it);
    put(newKey, sx);
    return true;
}

int AccountIndex::account_sxOf(const std::string& text) const {
    const std::string key = account_key(text);
    auto it = lower(key);
    // -1 means no account; 0 can be a real answer for a name added without its string.
    return it != m_entries.end() && it->first == key ? it->second : -1;
}

int AccountIndex::account_rebuild(Store& store, Ui& ui) {
    // Cleared first, so a failed read leaves the index empty; a failure during the repairs leaves
    // the entries noted so far.
    m_entries.clear();
    if (!store.isOpen()) return 0;
    // Fills the store's ix list with the items of the money-account type, read next in one call.
    store.tx_tx2ixe(txMoneyDir);
    const std::vector<int32_t> accounts = store.ixeList().values();
    // All accounts with their strings in one read snapshot: this runs at every open.
    std::vector<Store::LevelItem> rows;
    if (!store.readLevel(0, accounts, rows)) return -1;
    std::vector<std::pair<std::string, int>> found;
    found.reserve(rows.size());
    struct Repair {
        int32_t ix;
        int32_t sx;
        std::string text;
    };
    std::vector<Repair> repairs;
    repairs.reserve(rows.size());
    for (Store::LevelItem& row : rows) {
        // A row without its string is the store check's to report; it holds no name.
        if (!row.found || row.tx != txMoneyDir || !row.textFound) continue;
        std::string key = account_key(row.text);
        // Every text with an empty key gets the key of two backslashes, so the second and later
        // such accounts are renamed as duplicates.
        if (key.empty()) {
            ui.message(accountKeyError(row.text));
            key = "\\\\";
        }
        found.emplace_back(std::move(key), row.sx);
        // repairs[i] stays aligned with found[i], giving the ix, sx and text of an account to
        // rename.
        repairs.push_back({row.ix, row.sx, std::move(row.text)});
    }
    // Sorted once; a name met again after its first account is a duplicate.
    std::vector<size_t> order(found.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // The stable sort keeps equal keys in row order, so the first account keeps its name. Example:
    // keys B, A, B give order 1, 0, 2; row 2 equals row 0 and is marked.
    std::stable_sort(order.begin(), order.end(),
                     [&found](size_t a, size_t b) { return found[a].first < found[b].first; });
    std::vector<bool> duplicate(found.size(), false);
    for (size_t i = 1; i < order.size(); ++i)
        if (found[order[i]].first == found[order[i - 1]].first) duplicate[order[i]] = true;

    int corrections = 0;
    std::optional<store::Batch> batch;
    for (size_t i = 0; i < found.size(); ++i) {
        if (!duplicate[i]) {
            put(found[i].first, found[i].second);
            continue;
        }
        // The transaction opens at the first duplicate only, so a store without duplicates is
        // never written.
        if (!batch) {
            batch.emplace(store);
            if (!batch->ok()) return -1;
        }
        const Repair& r = repairs[i];
        // For ix 812 the text becomes "[autoID==812] " followed by the old text.
        const std::string prefix = "[autoID==" + std::to_string(r.ix) + "] ";
        const std::string text = prefix + r.text;
        bool hasLinks = false;
        int sx = 0;
        // Fewer than two origins means no other origin uses the string, so it can be rewritten in
        // place.
        if (ix_ixsx2originCount(store, -r.sx, hasLinks) < 2) {
            // Links share the account's string: rewritten in place, they keep pointing at it.
            sx = store.sx_replaceString(r.sx, text, true);
        } else {
            sx = store.sx_putString(text);
        }
        if (sx <= 0) return -1;
        // Only a new sx needs the item row rewritten; its px and tx are read fresh so nothing but
        // sx changes.
        if (sx != r.sx) {
            IxRec& rec = store.ixRec();
            std::optional<ItemRow> row = store.readItemRow(r.ix);
            if (!row) return -1;
            rec = {r.ix, row->px, row->tx, sx};
            if (!store.ix_Write()) return -1;
        }
        // The index key is the prefix followed by the old key, not a key derived anew from the
        // text.
        put(prefix + found[i].first, sx);
        ++corrections;
    }
    // Any -1 return above skips this commit.
    if (batch && !batch->commit()) return -1;
    if (corrections > 0)
        ui.message(std::to_string(corrections) + " auto correction(s) of txMoneyDIR dubletten" +
                   "\r\r" + "search for 'autoID==' or '**'");
    // The count of renamed accounts; 0 when no two shared a name.
    return corrections;
}

}  // namespace quib
