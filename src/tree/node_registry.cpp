#include "tree/node_registry.h"

#include "tree/tree_node.h"

namespace quib {

bool NodeRegistry::remove(int32_t ix) {
    int pos = m_pairs.indexOfX(ix);
    if (pos < 0) return false;
    m_pairs.deleteAt(pos);
    return true;
}

void NodeRegistry::removeSubtree(const TreeNode* node) {
    for (int i = 0; i < node->childCount(); ++i) removeSubtree(node->child(i));
    if (node->data() > 0 && find(node->data()) == node) remove(node->data());
}

}  // namespace quib
