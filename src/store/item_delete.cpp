// Deleting an item with its whole sub-tree, as one transaction.
#include <unordered_set>
#include <vector>

#include "store/batch.h"
#include "store/damage_report.h"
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
    return ix_delete(ix, updateParent, m_noDeletes);
}

bool Store::ix_delete(int ix, bool updateParent, DeleteObserver& observer) {
    DeleteObserver* outer = m_deletes;
    m_deletes = &observer;
    const bool ok = deleteWithin(ix, updateParent);
    m_deletes = outer;
    return ok;
}

bool Store::deleteWithin(int ix, bool updateParent) {
    if (!isOpen()) return false;
    store::Batch batch(*this);
    bool changed = false;
    bool ok = deleteItem(ix, updateParent, changed);
    // A delete that changed nothing (an unknown ix) leaves the surrounding work alone; one
    // that failed halfway takes the whole transaction back with it.
    if (ok || !changed) return batch.commit() && ok;
    return false;
}

// One item on the way down a delete: its row, and the children still to go before it.
struct Store::DeleteFrame {
    int ix = 0;
    int px = 0;
    int tx = 0;
    int sx = 0;
    std::vector<int32_t> children;
    size_t next = 0;
    int firstChildRecord = -1;
    int savedSibling = 0;
};

// Children go before their parent, depth first, as the undo records expect. The walk keeps
// its own stack: a tree tens of thousands of levels deep must not overflow the call stack,
// and an entry naming an item already on the path (a damaged, looping list) is skipped.
bool Store::deleteItem(int ix, bool updateParent, bool& changed) {
    std::vector<DeleteFrame> stack;
    std::unordered_set<int32_t> onPath;
    bool damageReported = false;
    if (!enterDelete(ix, stack, changed)) return false;
    onPath.insert(ix);
    while (!stack.empty()) {
        DeleteFrame& frame = stack.back();
        if (frame.next < frame.children.size()) {
            int32_t child = frame.children[frame.next++];
            if (child <= 0 || onPath.count(child)) {
                if (!damageReported) m_ui.message(damagedChildListText(frame.ix, child));
                damageReported = true;
                continue;
            }
            // An unknown child is reported and passed over, as its parent still goes.
            if (enterDelete(child, stack, changed)) onPath.insert(child);
            continue;
        }
        DeleteFrame done = std::move(frame);
        stack.pop_back();
        onPath.erase(done.ix);
        if (done.firstChildRecord >= 0) m_lastDeletedSibling = done.savedSibling;
        bool top = stack.empty();
        if (!finishDelete(done, top && updateParent, changed)) return false;
    }
    return true;
}

bool Store::enterDelete(int ix, std::vector<DeleteFrame>& stack, bool& changed) {
    if (!ix_Read(ix)) {
        m_ui.message("ERROR ix_delete, unknown ix = " + std::to_string(ix));
        return false;
    }
    DeleteFrame frame;
    frame.ix = ix;
    frame.px = m_ixRec.px;
    frame.tx = m_ixRec.tx;
    frame.sx = m_ixRec.sx;
    noteReportPartner(ix, frame.sx);
    TIntegerList children(50, &m_ui);
    if (ixSpace_Read2List(ix, children) && children.count() > 0) {
        frame.children = children.values();
        frame.firstChildRecord = m_deletes->editRecordCount();
        frame.savedSibling = m_lastDeletedSibling;
        m_lastDeletedSibling = 0;
        changed = true;
    }
    stack.push_back(std::move(frame));
    return true;
}

bool Store::finishDelete(const DeleteFrame& frame, bool updateParent, bool& changed) {
    std::optional<TakenNode> node = m_deletes->takeNode(frame.ix);
    std::string text;
    if (frame.tx != kBlankLine) {
        text = node && node->hasText ? node->text : sx_sx2string(frame.sx);
        if (frame.tx == kAccount && nonLinkUsers(frame.sx) <= 1)
            m_deletes->accountNameDeleted(text);
        if (!sx_isShared(frame.sx)) {
            changed = true;
            if (!sx_delete(frame.sx)) return false;
        }
    }

    setCounts(m_pixCount - 1, m_psxCount);
    StatementUse remove(statement(Stmt::DeleteItem));
    remove->bindInt(param::kDeleteIx, frame.ix);
    changed = true;
    if (int rc = remove->step(); rc != SQLITE_DONE) {
        m_ui.message("ERROR in ix_delete, ERROR by step = " + std::to_string(rc));
        return false;
    }
    if (updateParent && !removeFromParent(frame.ix, frame.px)) return false;

    m_hooks->setEdited();
    int previous = node ? node->previousSibling : m_lastDeletedSibling;
    m_deletes->itemDeleted({frame.ix, frame.px, frame.tx, previous, text, frame.firstChildRecord});
    m_lastDeletedSibling = frame.ix;
    return true;
}

bool Store::removeFromParent(int ix, int px) {
    switch (childListRemove(px, ix)) {
        case ChildEdit::Done:
            return true;
        case ChildEdit::Failed:
            return false;
        case ChildEdit::NotListed:
            m_ui.message("ERROR in ix_delete, ix = " + std::to_string(ix));
            return false;
        default:
            m_ui.message("ERROR 2 in ix_delete, ix = " + std::to_string(ix));
            return false;
    }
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
    if (users == 2 && other != 0) m_deletes->reportPartnerDeleting(ix, other);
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
