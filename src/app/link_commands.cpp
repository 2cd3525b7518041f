// Clone and jump commands of the main window.
#include "app/txp1.h"
#include "model/type_ids.h"

namespace quib {

bool Txp1::cloneSelected(bool inside) {
    TreeNode* selected = m_tree.selected();
    if (!m_store.isOpen() || !selected || selected->data() <= 0) return false;
    if (!inside && !selected->parent()) return false;  // not the root
    if (inside && (selected->isLink() || selected->type() == txBlankLine ||
                   isJumpSource(selected))) {
        m_platform.ui.beep();
        return false;
    }
    finishPendingClone();
    TreeNode* clone =
        node_clone(m_store, m_loader, m_types, *this, selected, selected, inside);
    if (!clone) return false;
    if (clone->overlay() == 2) m_pendingClone = clone->data();
    m_platform.ui.sound(Sound::NewItem);
    return true;
}

void Txp1::finishPendingClone() {
    if (!m_pendingClone) return;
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

bool Txp1::jumpToOrigin() {
    TreeNode* selected = m_tree.selected();
    if (!isJumpSource(selected)) return false;
    finishPendingClone();
    return ex_jump2origin(m_store, m_loader, m_platform.ui, *this, selected, false);
}

}  // namespace quib
