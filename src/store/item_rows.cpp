// Quiet reads of whole item rows, for loaders that report a missing row in their own words.
#include "store/store.h"

namespace quib {

namespace param = store::param;
using store::StatementUse;
using store::Stmt;

std::optional<ItemRow> Store::readItemRow(int ix) {
    if (!isOpen()) return std::nullopt;
    StatementUse query(statement(Stmt::ItemByIx));
    query->bindInt(param::kReadIx, ix);
    if (query->step() != SQLITE_ROW) return std::nullopt;
    ItemRow row;
    row.ix = ix;
    row.px = query->columnInt(1);
    row.tx = query->columnInt(2);
    row.sx = query->columnInt(3);
    int size = 0;
    const void* blob = query->columnBlob(4, size);
    row.hasChildren = blob && size > 0;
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
