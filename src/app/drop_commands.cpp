// Items dragged within the tree: moved, or cloned with Ctrl held.
#include "app/txp1.h"
#include "editing/paste/copy_item.h"
#include "model/type_ids.h"

namespace quib {

// Money items keep their value once; among a report's entries they stand as links.
bool Txp1::moneyIntoReport(const TreeNode* item, const TreeNode* target, bool inside) {
    // Only money types qualify. With `inside`, the target itself would be the parent; otherwise it
    // is the target's parent. A top-level target has no parent, so the answer is false.
    if (!isMoneyType(item->type())) return false;
    const TreeNode* parent = inside ? target : target->parent();
    return parent && isReportType(parent->type());
}

bool Txp1::dropTreeNode(TreeNode* dragged, TreeNode* target, bool inside, bool clone) {
    // A drop that arrives during another command's event processing is refused with a beep, so it
    // never runs under that command's transaction.
    if (m_busy.active()) {
        m_platform.ui.beep();
        return false;
    }
    BusyState::Scope busy(m_busy);
    // Every refusal from here on leaves through the scope's destructor, so the busy depth goes
    // back to its earlier value.
    if (!dragged || !target || isEditing() || !m_store.isOpen()) return false;
    bool done = false;
    // A money item dropped into a report is cloned, not moved, just as when Ctrl is held.
    if (clone || moneyIntoReport(dragged, target, inside)) {
        // A clone needs a parent. Beside a top-level node there is none, and a link or blank line
        // is refused as a parent.
        if ((!inside && !target->parent()) ||
            (inside && (target->isLink() || target->type() == txBlankLine))) {
            m_platform.ui.beep();
            return false;
        }
        // Any earlier pending clone is settled before a new clone can replace m_pendingClone.
        finishPendingClone();
        TreeNode* made = node_clone(m_store, m_loader, m_types, *this, dragged, target, inside);
        // Only a clone made with overlay 2 is remembered as pending, by its data().
        if (made && made->overlay() == 2) m_pendingClone = made->data();
        done = made != nullptr;
    } else {
        done = m_edit->editor().node_move(dragged, target, inside);
    }
    // Both paths refresh the list and return focus to the tree, even when the move or clone
    // failed.
    m_list.test8reListOld(nullptr);
    m_view->focusTree();
    return done;
}

bool Txp1::dropFromOutside(const ClipboardContent& content, TreeNode* target, bool inside) {
    if (!target || isEditing() || !m_store.isOpen() || content.empty()) return false;
    if (m_busy.active()) {
        m_platform.ui.beep();
        return false;
    }
    BusyState::Scope busy(m_busy);
    // pasteCommand receives no target, only `inside`, so the drop target is made the selection
    // before the paste runs.
    m_loader.node_setSelectedPos(target, true, false);
    const bool pasted = m_edit->paster().pasteCommand(content, inside);
    m_view->focusTree();
    return pasted;
}

std::string Txp1::dragText(const TreeNode* node) const {
    const PasteOptions& options = m_edit->paster().options();
    // The dragged text follows the paste options: `!untyped` decides whether the type is written,
    // and cleanMarks is passed as set.
    return copyItemString(node->type(), node->isLink(), node->text(), !options.untyped,
                          options.cleanMarks, m_types);
}

}  // namespace quib
