#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace quib {

class TreeNode;

// The loaded items: ix → the node that shows it. Every loaded node with a positive ix is
// registered once (a damaged store can make an ix appear twice; both entries are kept and a
// lookup gives the first). Lookups and changes take constant time, so loading a level of
// many thousand children beside a large loaded tree stays fast.
class NodeRegistry {
public:
    void add(int32_t ix, TreeNode* node) { m_nodes.emplace(ix, node); }
    TreeNode* find(int32_t ix) const;
    bool contains(int32_t ix) const { return m_nodes.count(ix) > 0; }
    // Removes the first entry for ix; false when there is none.
    bool remove(int32_t ix);
    // Removes the entries of `node` and of the nodes below it.
    void removeSubtree(const TreeNode* node);
    void clear() { m_nodes.clear(); }
    void reserve(size_t count) { m_nodes.reserve(count); }
    int count() const { return static_cast<int>(m_nodes.size()); }

private:
    std::unordered_multimap<int32_t, TreeNode*> m_nodes;
};

}  // namespace quib
