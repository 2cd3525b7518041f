// History back and forward, the mark, and the commands on the marked item.
#include "model/type_ids.h"
#include "session/store_session.h"

namespace quib {

// A null target means there is no earlier entry, which only beeps.
void StoreSession::historyBack() {
    TreeNode* target = m_history.back(m_tree.selected());
    if (!target) return m_platform.ui.beep();
    m_loader.node_setSelectedPos(target, true, false);
    showHistory();
    m_view->focusTree();  // the walk goes on from the keys
}

void StoreSession::historyForward() {
    TreeNode* target = m_history.forward(m_tree.selected());
    if (!target) return m_platform.ui.beep();
    m_loader.node_setSelectedPos(target, true, false);
    showHistory();
    m_view->focusTree();  // the walk goes on from the keys
}

// Beeps when there is no position yet or the entry is out of range. The entry just after the
// position is the same as one step back, and the one just before it the same as one step forward,
// so both reuse those walks. Example: position 2, entry 3 runs historyBack. Any other entry adds
// the current node and then the target as new visits.
void StoreSession::historyGoto(int entry) {
    const auto& entries = m_history.entries();
    if (m_history.position() < 0 || entry < 0 || entry >= static_cast<int>(entries.size()))
        return m_platform.ui.beep();
    if (entry == m_history.position() + 1) return historyBack();
    if (entry == m_history.position() - 1) return historyForward();
    TreeNode* target = entries[entry].node;
    historyAdd(m_tree.selected());
    historyAdd(target);
    m_loader.node_setSelectedPos(target, true, false);
    m_view->focusTree();
}

void StoreSession::markSelected() {
    markNode(m_tree.selected());
}

void StoreSession::markNode(TreeNode* node) {
    // Beeps for no node, a blank line, or a node the mark refuses; otherwise plays the mark sound
    // and updates the menus.
    if (!node || node->type() == txBlankLine || !m_mark.set(node)) return m_platform.ui.beep();
    m_platform.ui.sound(Sound::MarkOrFlag);
    showHistory();
}

void StoreSession::gotoMarked() {
    TreeNode* marked = m_mark.node();
    if (!marked) return m_platform.ui.beep();
    m_loader.node_setSelectedPos(marked, true, false);
    // Going to the mark counts as a visit in the history.
    historyAdd(marked);
}

bool StoreSession::cloneMarked(bool inside) {
    TreeNode* marked = m_mark.node();
    TreeNode* selected = m_tree.selected();
    // A missing mark gets a message, not just a beep, unlike a refused target.
    if (!marked) {
        m_platform.ui.message("No marker exists");
        return false;
    }
    if (!cloneMarkedAllowed(inside)) {
        m_platform.ui.beep();
        return false;
    }
    // An earlier pending clone is finished first, so at most one clone is pending at a time.
    finishPendingClone();
    TreeNode* clone = node_clone(m_store, m_loader, m_types, *this, marked, selected, inside);
    if (!clone) return false;
    notePendingClone(clone);
    m_platform.ui.sound(Sound::NewItem);
    return true;
}

// False during move mode. Beside the selection needs a parent, since the root has no siblings;
// inside it needs a target that is not a link, a blank line or a jump source.
bool StoreSession::cloneMarkedAllowed(bool inside) const {
    const TreeNode* selected = m_tree.selected();
    if (!m_mark.node() || !selected || m_editor.moveModeActive()) return false;
    if (!inside) return selected->parent() != nullptr;
    return !selected->isLink() && selected->type() != txBlankLine && !isJumpSource(selected);
}

bool StoreSession::moveMarkedAllowed(bool inside) const {
    TreeNode* marked = m_mark.node();
    const TreeNode* selected = m_tree.selected();
    // Refuses moving a node onto itself or into its own subtree.
    if (!marked || !selected || marked == selected || Tree::isInside(selected, marked))
        return false;
    if (inside) return !selected->isLink() && selected->type() != txBlankLine;
    // A money item that is not a link may not be moved among a report's entries.
    return selected->parent() && selected->previousSibling() != marked &&
           !(moneyIntoReport(marked, selected, false) && !marked->isLink());
}

// Answers with the same checks the commands make, so a menu can show which are usable; Mark is
// unavailable on the node already marked.
bool StoreSession::markCommandAvailable(MarkCommand command) const {
    const TreeNode* selected = m_tree.selected();
    const TreeNode* marked = m_mark.node();
    switch (command) {
        case MarkCommand::Mark:
            return selected && selected != marked && selected->type() != txBlankLine;
        case MarkCommand::Goto:
            return marked && selected != marked;
        case MarkCommand::Clone:
            return cloneMarkedAllowed(false);
        case MarkCommand::CloneIn:
            return cloneMarkedAllowed(true);
        case MarkCommand::Move:
            return moveMarkedAllowed(false);
        case MarkCommand::MoveIn:
            return moveMarkedAllowed(true);
    }
    return false;
}

bool StoreSession::moveMarked(bool inside) {
    // Nothing moves while an edit is open.
    if (isEditing()) return false;
    if (!m_mark.node()) {
        m_platform.ui.message(inside ? "No maker exists" : "No marker exists");
        return false;
    }
    TreeNode* marked = m_mark.node();
    TreeNode* selected = m_tree.selected();
    if (!moveMarkedAllowed(inside)) {
        m_platform.ui.beep();
        m_platform.ui.message("illegal traget");
        return false;
    }
    return m_editor.node_move(marked, selected, inside);
}

}  // namespace quib
