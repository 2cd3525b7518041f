#pragma once
#include <cstdint>

#include "util/dipol_list.h"

namespace quib {

class TreeNode;

// The loaded items: (ix, node) pairs sorted by ix. Every loaded node with a positive ix is
// registered once; lookups by ix are binary searches.
class NodeRegistry {
public:
    explicit NodeRegistry(MessageSink* sink = nullptr) : m_pairs(100, sink) {}

    void add(int32_t ix, TreeNode* node) { m_pairs.insertSorted(ix, reinterpret_cast<intptr_t>(node)); }
    TreeNode* find(int32_t ix) const { return reinterpret_cast<TreeNode*>(m_pairs.findY(ix)); }
    bool contains(int32_t ix) const { return find(ix) != nullptr; }
    // Removes the first entry for ix; false when there is none.
    bool remove(int32_t ix);
    // Removes every entry of `node` and of the nodes below it.
    void removeSubtree(const TreeNode* node);
    void clear() { m_pairs.clear(); }
    int count() const { return m_pairs.count(); }
    int indexOfX(int32_t ix) const { return m_pairs.indexOfX(ix); }

private:
    TDipolList m_pairs;
};

}  // namespace quib
