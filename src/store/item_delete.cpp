// Deleting an item with its whole sub-tree, as one transaction.
#include "store/batch.h"
#include "store/store.h"

namespace quib {

namespace param = store::param;
using store::StatementUse;
using store::Stmt;

namespace {

constexpr int kBlankLine = 7;
constexpr int kAccount = 27;

}  // namespace

bool Store::ix_delete(int ix, bool updateParent) {
    if (!isOpen()) return false;
    store::Batch batch(*this);
    bool changed = false;
    bool ok = deleteItem(ix, updateParent, changed);
    // A delete that changed nothing (an unknown ix) leaves the surrounding work alone; one
    // that failed halfway takes the whole transaction back with it.
    if (ok || !changed) return batch.commit() && ok;
    return false;
}

bool Store::ix_deleteAll(const std::vector<int32_t>& ixs) {
    for (int32_t ix : ixs) ix_delete(ix, false);
    return true;
}

bool Store::deleteItem(int ix, bool updateParent, bool& changed) {
    if (!ix_Read(ix)) {
        m_ui.message("ERROR ix_delete, unknown ix = " + std::to_string(ix));
        return false;
    }
    const int px = m_ixRec.px;
    const int tx = m_ixRec.tx;
    const int sx = m_ixRec.sx;
    noteReportPartner(ix, sx);

    TIntegerList children(50, &m_ui);
    int firstChildRecord = -1;
    if (ixSpace_Read2List(ix, children) && children.count() > 0) {
        firstChildRecord = m_hooks->editRecordCount();
        int sibling = m_lastDeletedSibling;
        m_lastDeletedSibling = 0;
        changed = true;
        ix_deleteAll(children.values());
        m_lastDeletedSibling = sibling;
        if (m_batchFailed) return false;
    }

    std::optional<TakenNode> node = m_hooks->takeNode(ix);
    std::string text;
    if (tx != kBlankLine) {
        text = node && node->hasText ? node->text : sx_sx2string(sx);
        if (tx == kAccount && nonLinkUsers(sx) <= 1) m_hooks->accountNameDeleted(text);
        if (!sx_isShared(sx)) {
            changed = true;
            if (!sx_delete(sx)) return false;
        }
    }

    setCounts(m_pixCount - 1, m_psxCount);
    StatementUse remove(statement(Stmt::DeleteItem));
    remove->bindInt(param::kDeleteIx, ix);
    changed = true;
    if (int rc = remove->step(); rc != SQLITE_DONE) {
        m_ui.message("ERROR in ix_delete, ERROR by step = " + std::to_string(rc));
        return false;
    }
    if (updateParent && !removeFromParent(ix, px)) return false;

    m_hooks->setEdited();
    int previous = node ? node->previousSibling : m_lastDeletedSibling;
    m_hooks->itemDeleted({ix, px, tx, previous, text, firstChildRecord});
    m_lastDeletedSibling = ix;
    return true;
}

bool Store::removeFromParent(int ix, int px) {
    if (!ix_Space_Read(px)) {
        m_ui.message("ERROR 2 in ix_delete, ix = " + std::to_string(ix));
        return false;
    }
    int position = m_spaceList.indexOf(ix);
    if (position < 0) {
        m_ui.message("ERROR in ix_delete, ix = " + std::to_string(ix));
        return false;
    }
    m_spaceList.deleteAt(position);
    return ix_Space_Write(px);
}

// Asks the reports about the only other item sharing the string, read without touching
// ixeList, which the caller may be walking.
void Store::noteReportPartner(int ix, int sx) {
    if (sx == 0) return;
    int users = 0;
    int other = 0;
    StatementUse query(statement(Stmt::IxBySx));
    query->bindInt(param::kUsersOfSx, sx);
    while (users < 3 && query->step() == SQLITE_ROW) {
        ++users;
        if (int user = query->columnInt(0); user != ix) other = user;
    }
    if (users == 2 && other != 0) m_hooks->reportPartnerDeleting(ix, other);
}

int Store::nonLinkUsers(int sx) {
    int count = 0;
    StatementUse users(statement(Stmt::IxBySx));
    users->bindInt(param::kUsersOfSx, sx);
    while (users->step() == SQLITE_ROW) {
        StatementUse row(statement(Stmt::ItemByIx));
        row->bindInt(param::kReadIx, users->columnInt(0));
        if (row->step() == SQLITE_ROW && row->columnInt(2) > 0) ++count;
    }
    return count;
}

}  // namespace quib
