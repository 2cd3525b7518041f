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

std::optional<std::vector<int32_t>> Store::childrenOf(int ix) {
    TIntegerList list(5);
    bool found = false;
    readChildren(ix, list, found);
    if (!found) return std::nullopt;
    return list.values();
}

}  // namespace quib
