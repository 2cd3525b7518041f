// Child lists: the ordered children of an item, one BLOB in the parent's row.
#include "store/store.h"

namespace quib {

namespace param = store::param;
using store::StatementUse;
using store::Stmt;

bool Store::readChildren(int ix, TIntegerList& list, bool& found) {
    list.reset();
    found = false;
    if (!isOpen()) return false;
    StatementUse query(statement(Stmt::ItemByIx));
    query->bindInt(param::kReadIx, ix);
    if (query->step() != SQLITE_ROW) return false;
    found = true;
    int size = 0;
    const void* blob = query->columnBlob(4, size);
    if (!blob) return false;
    // Never past the BLOB's end: a damaged count word yields only the words present.
    list.readRaw(blob, size);
    return true;
}

bool Store::ix_Space_Read(int ix) {
    bool found = false;
    bool any = readChildren(ix, m_spaceList, found);
    if (!found && isOpen()) m_ui.message("ERROR in ixSpace_Read, ix = " + std::to_string(ix));
    return any;
}

bool Store::ixSpace_Read2List(int ix, TIntegerList& list) {
    bool found = false;
    bool any = readChildren(ix, list, found);
    if (!found && isOpen()) m_ui.message("ERROR in ixSpace_Read2List, ix = " + std::to_string(ix));
    return any;
}

bool Store::ix_Space_Write(int ix) {
    if (!isOpen()) return false;
    StatementUse update(statement(Stmt::WriteSpace));
    if (m_spaceList.count() > 0)
        update->bindBlob(param::kSpaceBlob, m_spaceList.rawBytes());
    else
        update->bindNull(param::kSpaceBlob);
    update->bindInt(param::kSpaceIx, ix);
    return update->step() == SQLITE_DONE;
}

}  // namespace quib
