// Quiet reads of whole item rows, for loaders that report a missing row in their own words.
#include <algorithm>
#include <unordered_map>

#include "store/store.h"

namespace quib {

namespace param = store::param;
using store::StatementUse;
using store::Stmt;

std::optional<ItemRow> Store::readItemRow(int ix) {
    if (!isOpen()) return std::nullopt;
    StatementUse query(statement(Stmt::ItemShape));
    query->bindInt(param::kReadIx, ix);
    if (query->step() != SQLITE_ROW) return std::nullopt;
    ItemRow row;
    row.ix = ix;
    row.px = query->columnInt(1);
    row.tx = query->columnInt(2);
    row.sx = query->columnInt(3);
    row.hasChildren = query->columnInt(4) > 0;
    if (std::optional<bool> held = heldListHasChildren(ix)) row.hasChildren = *held;
    return row;
}

std::vector<int32_t> Store::usersOfString(int sx) {
    std::vector<int32_t> users;
    if (!isOpen() || sx <= 0) return users;
    StatementUse query(statement(Stmt::IxBySx));
    query->bindInt(param::kUsersOfSx, sx);
    while (query->step() == SQLITE_ROW) users.push_back(query->columnInt(0));
    std::sort(users.begin(), users.end());
    return users;
}

std::vector<Store::UserOfString> Store::usersWithParents(int sx) {
    std::vector<UserOfString> users;
    if (!isOpen() || sx <= 0) return users;
    store::Statement query;
    if (query.prepare(m_db.get(),
                      "SELECT i.ix, i.px, p.tx, p.sx FROM itemsTab i LEFT JOIN itemsTab p "
                      "ON p.ix = i.px WHERE i.sx = ?1 ORDER BY i.ix;") != SQLITE_OK)
        return users;
    query.bindInt(1, sx);
    while (query.step() == SQLITE_ROW)
        users.push_back(
            {query.columnInt(0), query.columnInt(1), query.columnInt(2), query.columnInt(3)});
    return users;
}

namespace {

// Columns 0 ix, 1 tx, 2 sx, 3 the child list's size, 4 the string's sx, 5 the string.
void takeLevelRow(store::Statement& query, Store::LevelItem& item) {
    item.found = true;
    item.tx = query.columnInt(1);
    item.sx = query.columnInt(2);
    item.hasChildren = query.columnInt(3) > 0;
    item.textFound = !query.columnIsNull(4);
    if (item.textFound) item.text = query.columnText(5);
}

// Where each child stands in its level. The ixs of a wide level are dense in practice, so an
// array indexed by ix answers in one load where a hash map costs a probe and a cache miss.
class LevelPositions {
public:
    static constexpr size_t npos = static_cast<size_t>(-1);
    void build(const std::vector<int32_t>& ixs) {
        int32_t largest = 0;
        for (int32_t ix : ixs) largest = std::max(largest, ix);
        if (static_cast<size_t>(largest) <= ixs.size() * 16 + 4096) {
            m_dense.assign(static_cast<size_t>(largest) + 1, npos);
            for (size_t i = 0; i < ixs.size(); ++i)
                if (ixs[i] > 0 && m_dense[static_cast<size_t>(ixs[i])] == npos)
                    m_dense[static_cast<size_t>(ixs[i])] = i;
            return;
        }
        m_sparse.reserve(ixs.size());
        for (size_t i = 0; i < ixs.size(); ++i) m_sparse.emplace(ixs[i], i);
    }
    size_t find(int32_t ix) const {
        if (!m_dense.empty())
            return ix > 0 && static_cast<size_t>(ix) < m_dense.size()
                       ? m_dense[static_cast<size_t>(ix)]
                       : npos;
        auto it = m_sparse.find(ix);
        return it == m_sparse.end() ? npos : it->second;
    }

private:
    std::vector<size_t> m_dense;
    std::unordered_map<int32_t, size_t> m_sparse;
};

}  // namespace

bool Store::readLevel(int px, const std::vector<int32_t>& ixs, std::vector<LevelItem>& items) {
    items.clear();
    if (!isOpen()) return false;
    StatementUse byIx(statement(Stmt::LevelItemByIx));
    items.resize(ixs.size());
    // A level holding a good part of the store is read in one pass over the rows naming its
    // parent: cheaper than a lookup per child, and no index on px is needed for it.
    const bool scan = ixs.size() > 2000 && ixs.size() * 4 > static_cast<size_t>(m_pixCount);
    LevelPositions positions;
    if (scan) positions.build(ixs);
    inOneReadSnapshot([&] {
        if (scan) {
            StatementUse byParent(statement(Stmt::LevelItemsByParent));
            byParent->bindInt(param::kReadIx, px);
            while (byParent->step() == SQLITE_ROW) {
                const size_t at = positions.find(byParent->columnInt(0));
                if (at != LevelPositions::npos) takeLevelRow(*byParent, items[at]);
            }
        }
        // Children whose row names another parent (a damaged store) are looked up by ix.
        for (size_t i = 0; i < ixs.size(); ++i) {
            LevelItem& item = items[i];
            item.ix = ixs[i];
            if (item.found) continue;
            byIx->reset();
            byIx->bindInt(param::kReadIx, item.ix);
            if (byIx->step() == SQLITE_ROW) takeLevelRow(*byIx, item);
        }
        for (LevelItem& item : items)
            if (std::optional<bool> held = heldListHasChildren(item.ix)) item.hasChildren = *held;
    });
    return true;
}

std::optional<std::vector<int32_t>> Store::childrenOf(int ix) {
    TIntegerList list(5);
    bool found = false;
    readChildren(ix, list, found);
    if (!found) return std::nullopt;
    return list.values();
}

}  // namespace quib
