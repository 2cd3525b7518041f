#pragma once
// The GUI-free main tree: nodes carrying items (text, ix as data, icons, link overlay), a
// registry from ix to node, and the loading of levels on demand from the store. Every change
// of the node tree is announced to one TreeObserver; the Qt model forwards it to its views,
// tests read the nodes directly.
#include <cstdint>
#include <deque>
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
    int childCount() const { return static_cast<int>(m_children.size()); }
    TreeNode* child(int i) const { return m_children[static_cast<size_t>(i)].get(); }
    TreeNode* firstChild() const { return m_children.empty() ? nullptr : child(0); }
    // Position among its siblings.
    int row() const { return m_parent ? m_seq - m_parent->m_base : 0; }
    int depth() const;
    TreeNode* previousSibling() const;
    TreeNode* nextSibling() const;
    bool hasChildHolder() const { return !m_children.empty() && m_children[0]->isChildHolder(); }

private:
    friend class Tree;
    TreeNode* m_parent;  // the tree's invisible top for top-level nodes
    std::string m_text;
    int32_t m_data;
    int m_image = 0;
    int m_selectedImage = 0;
    int m_overlay = -1;
    // Child i carries m_seq == m_base + i. Tree keeps that up to date on every insert,
    // removal and move by renumbering the shorter side only: a group of siblings added or
    // taken at either end of a long list costs the same per node whatever the list's length.
    int m_seq = 0;
    int m_base = 0;
    bool m_expanded = false;
    std::deque<std::unique_ptr<TreeNode>> m_children;
};

}  // namespace quib
