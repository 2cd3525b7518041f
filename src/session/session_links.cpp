// Clones, jumps to an origin, and items dragged within the tree or dropped from outside.
#include "editing/paste/copy_item.h"
#include "model/type_ids.h"
#include "session/store_session.h"

namespace quib {

void StoreSession::notePendingClone(TreeNode* clone) {
    // Only a clone drawn with overlay 2 becomes pending, remembered by its item number.
    if (clone && clone->overlay() == 2) m_pendingClone = clone->data();
}

bool StoreSession::cloneSelected(bool inside) {
    TreeNode* selected = m_tree.selected();
    // A closed store, no selection or a selection without a positive item gives false without a
    // beep.
    if (!m_store.isOpen() || !selected || selected->data() <= 0) return false;
    if (!inside && !selected->parent()) return false;  // not the root
    // Inside a link, a blank line or a jump source is refused with a beep.
    if (inside &&
        (selected->isLink() || selected->type() == txBlankLine || isJumpSource(selected))) {
        m_platform.ui.beep();
        return false;
    }
    finishPendingClone();
    TreeNode* clone = node_clone(m_store, m_loader, m_types, *this, selected, selected, inside);
    if (!clone) return false;
    notePendingClone(clone);
    m_platform.ui.sound(Sound::NewItem);
    return true;
}

void StoreSession::finishPendingClone() {
    if (!m_pendingClone) return;
    // The id is cleared before the node is used, so a clone that is already gone is simply
    // dropped.
    TreeNode* node = m_registry.find(m_pendingClone);
    m_pendingClone = 0;
    if (!node) return;
    m_tree.setLook(node, node->image(), node->selectedImage(), 1);
    // The history, the mark and the list show the plain link from now on.
    m_history.edited(node);
    m_mark.edited(node);
    showHistory();
    m_list.test8reListOld(nullptr);
}

bool StoreSession::jumpToOrigin() {
    TreeNode* selected = m_tree.selected();
    if (!isJumpSource(selected)) return false;
    // The pending clone is finished before the selection moves away to the origin.
    finishPendingClone();
    return ex_jump2origin(m_store, m_loader, m_platform.ui, *this, selected, false);
}

// Money items keep their value once; among a report's entries they stand as links.
bool StoreSession::moneyIntoReport(const TreeNode* item, const TreeNode* target, bool inside) {
    // With inside the target itself is the parent, else the target's parent. Example: a money item
    // dropped beside an entry whose parent is a report gives true.
    if (!isMoneyType(item->type())) return false;
    const TreeNode* parent = inside ? target : target->parent();
    return parent && isReportType(parent->type());
}

bool StoreSession::dropTreeNode(TreeNode* dragged, TreeNode* target, bool inside, bool clone) {
    if (!dragged || !target || isEditing() || !m_store.isOpen()) return false;
    bool done = false;
    // A money item dropped among a report's entries is cloned even when a move was asked for.
    if (clone || moneyIntoReport(dragged, target, inside)) {
        // The same target checks as cloning beside or into the selection: the root takes no
        // sibling, and a link or a blank line takes no child.
        if ((!inside && !target->parent()) ||
            (inside && (target->isLink() || target->type() == txBlankLine))) {
            m_platform.ui.beep();
            return false;
        }
        finishPendingClone();
        TreeNode* made = node_clone(m_store, m_loader, m_types, *this, dragged, target, inside);
        notePendingClone(made);
        done = made != nullptr;
    } else {
        done = m_editor.node_move(dragged, target, inside);
    }
    // The list is refreshed and focus returns to the tree whether or not the drop succeeded.
    m_list.test8reListOld(nullptr);
    m_view->focusTree();
    return done;
}

bool StoreSession::dropFromOutside(const ClipboardContent& content, TreeNode* target, bool inside) {
    if (!target || isEditing() || !m_store.isOpen() || content.empty()) return false;
    // The target is selected first, and the paste then runs as the paste command would.
    m_loader.node_setSelectedPos(target, true, false);
    const bool pasted = m_paster.pasteCommand(content, inside);
    m_view->focusTree();
    return pasted;
}

std::string StoreSession::dragText(const TreeNode* node) const {
    // Dragged text follows the paste options: typed unless they ask for untyped, marks cleaned if
    // set.
    const PasteOptions& options = m_paster.options();
    return copyItemString(node->type(), node->isLink(), node->text(), !options.untyped,
                          options.cleanMarks, m_types);
}

}  // namespace quib
