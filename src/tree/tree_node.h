#pragma once
// The GUI-free main tree: nodes carrying items (text, ix as data, icons, link overlay), a
// registry from ix to node, and the loading of levels on demand from the store. Every change
// of the node tree is announced to one TreeObserver; the Qt model forwards it to its views,
// tests read the nodes directly.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quib {

inline constexpr int32_t childHolderData = -1;

// One node of the tree. Nodes are created, changed and removed only through Tree, which
// announces every change. A node lives until it is removed or the tree is cleared.
class TreeNode {
public:
    TreeNode(TreeNode* parent, std::string text, int32_t data)
        : m_parent(parent), m_text(std::move(text)), m_data(data) {}
    TreeNode(const TreeNode&) = delete;
    TreeNode& operator=(const TreeNode&) = delete;

    const std::string& text() const { return m_text; }
    int32_t data() const { return m_data; }
    int image() const { return m_image; }
    int selectedImage() const { return m_selectedImage; }
    int overlay() const { return m_overlay; }
    bool expanded() const { return m_expanded; }
    // The node's type as every reader takes it: the selected-image index.
    int type() const { return m_selectedImage; }
    bool isLink() const { return m_overlay == 1 || m_overlay == 2; }
    bool isChildHolder() const { return m_data < 0; }

    // Null for a top-level node.
    TreeNode* parent() const { return m_parent && m_parent->m_parent ? m_parent : nullptr; }
    int childCount() const { return static_cast<int>(m_children.size() - gapLength()); }
    TreeNode* child(int i) const { return m_children[slotOf(i)].get(); }
    TreeNode* firstChild() const { return childCount() == 0 ? nullptr : child(0); }
    // Position among its siblings.
    int row() const {
        if (!m_parent) return 0;
        const size_t slot = static_cast<size_t>(m_slot);
        return static_cast<int>(slot < m_parent->m_gapStart ? slot : slot - m_parent->gapLength());
    }
    int depth() const;
    TreeNode* previousSibling() const;
    TreeNode* nextSibling() const;
    bool hasChildHolder() const { return childCount() > 0 && child(0)->isChildHolder(); }

private:
    friend class Tree;
    TreeNode* m_parent;  // the tree's invisible top for top-level nodes
    std::string m_text;
    int32_t m_data;
    int m_image = 0;
    int m_selectedImage = 0;
    int m_overlay = -1;
    size_t gapLength() const { return m_gapEnd - m_gapStart; }
    size_t slotOf(int i) const {
        const size_t row = static_cast<size_t>(i);
        return row < m_gapStart ? row : row + gapLength();
    }

    // The children are kept with a gap of empty slots where the last insert or removal was;
    // Tree moves the gap to each change, renumbering only the children it passes. Changing a
    // run of neighbouring siblings one by one, as the undo of a group does, then costs the
    // same per node wherever the run lies in a list of any length.
    int m_slot = 0;  // this node's slot in its parent's m_children
    size_t m_gapStart = 0;
    size_t m_gapEnd = 0;
    bool m_expanded = false;
    std::vector<std::unique_ptr<TreeNode>> m_children;
};

}  // namespace quib
