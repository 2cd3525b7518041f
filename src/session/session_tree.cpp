// The user's steps in the tree that reach the session: expanding and selecting.
#include "model/type_ids.h"
#include "session/store_session.h"

namespace quib {

void StoreSession::nodeExpanding(TreeNode* node) {
    if (node && node->hasChildHolder()) m_loader.node_loadChildren(node);
}

void StoreSession::nodeSelected(TreeNode* node) {
    if (node && node->data() != m_pendingClone) finishPendingClone();
    m_tree.select(node);
    m_events->userActivity();
    if (node && node != m_list.listedNode() && node->type() != txBlankLine)
        m_list.showListView(node, false);
}

}  // namespace quib
