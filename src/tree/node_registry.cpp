/*
 * Finds and drops ix-to-node entries of the multimap; when an ix is held twice, find and remove
 * act on the first.
 */
#include "tree/node_registry.h"

#include "tree/tree_node.h"

namespace quib {

TreeNode* NodeRegistry::find(int32_t ix) const {
    auto it = m_nodes.find(ix);
    return it == m_nodes.end() ? nullptr : it->second;
}

bool NodeRegistry::remove(int32_t ix) {
    auto it = m_nodes.find(ix);
    if (it == m_nodes.end()) return false;
    m_nodes.erase(it);
    return true;
}

// Only the entry pointing at this very node is erased, so another node sharing its ix stays
// registered.
void NodeRegistry::removeSubtree(const TreeNode* node) {
    for (int i = 0; i < node->childCount(); ++i) removeSubtree(node->child(i));
    auto [first, last] = m_nodes.equal_range(node->data());
    for (auto it = first; it != last; ++it)
        if (it->second == node) {
            m_nodes.erase(it);
            return;
        }
}

}  // namespace quib
