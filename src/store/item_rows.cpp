// Quiet reads of whole item rows, for loaders that report a missing row in their own words.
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

bool Store::readLevel(const std::vector<int32_t>& ixs, std::vector<LevelItem>& items) {
    items.clear();
    if (!isOpen()) return false;
    store::Statement query;
    if (query.prepare(m_db.get(),
                      "SELECT i.tx, i.sx, length(i.space), s.sx, s.strings FROM itemsTab i "
                      "LEFT JOIN stringsTab s ON s.sx = i.sx WHERE i.ix = ?1;") != SQLITE_OK)
        return false;
    items.resize(ixs.size());
    inOneReadSnapshot([&] {
        for (size_t i = 0; i < ixs.size(); ++i) {
            LevelItem& item = items[i];
            item.ix = ixs[i];
            query.reset();
            query.bindInt(1, item.ix);
            if (query.step() != SQLITE_ROW) continue;
            item.found = true;
            item.tx = query.columnInt(0);
            item.sx = query.columnInt(1);
            item.hasChildren = query.columnInt(2) > 0;
            if (std::optional<bool> held = heldListHasChildren(item.ix)) item.hasChildren = *held;
            item.textFound = !query.columnIsNull(3);
            if (item.textFound) item.text = query.columnText(4);
        }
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
