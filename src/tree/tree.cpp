#include "tree/tree.h"

#include <algorithm>

namespace quib {

int TreeNode::depth() const {
    int d = 0;
    for (const TreeNode* p = parent(); p; p = p->parent()) ++d;
    return d;
}

TreeNode* TreeNode::previousSibling() const {
    int r = row();
    return m_parent && r > 0 ? m_parent->child(r - 1) : nullptr;
}

TreeNode* TreeNode::nextSibling() const {
    int r = row();
    return m_parent && r + 1 < m_parent->childCount() ? m_parent->child(r + 1) : nullptr;
}

Tree::Tree() : m_top(nullptr, "", 0) {}

void Tree::renumber(TreeNode* holder, int first) {
    auto& children = holder->m_children;
    for (size_t i = static_cast<size_t>(std::max(first, 0)); i < children.size(); ++i)
        children[i]->m_row = static_cast<int>(i);
}

TreeNode* Tree::insertNode(TreeNode* parent, int row, const std::string& text, int32_t data) {
    TreeNode* holder = parentOrTop(parent);
    row = std::clamp(row, 0, holder->childCount());
    m_observer->nodesAboutToBeInserted(announced(holder), row, row);
    auto node = std::make_unique<TreeNode>(holder, text, data);
    TreeNode* raw = node.get();
    holder->m_children.insert(holder->m_children.begin() + row, std::move(node));
    renumber(holder, row);
    m_observer->nodesInserted(announced(holder), row, row);
    return raw;
}

TreeNode* Tree::appendNode(TreeNode* parent, const std::string& text, int32_t data) {
    return insertNode(parent, parentOrTop(parent)->childCount(), text, data);
}

void Tree::removeNode(TreeNode* node) {
    TreeNode* holder = node->m_parent;
    int row = node->row();
    if (m_selected && isInside(m_selected, node)) select(nullptr);
    m_observer->nodesAboutToBeRemoved(announced(holder), row, row);
    holder->m_children.erase(holder->m_children.begin() + row);
    renumber(holder, row);
    m_observer->nodesRemoved(announced(holder), row, row);
}

void Tree::moveNode(TreeNode* node, TreeNode* newParent, int row) {
    TreeNode* from = node->m_parent;
    int oldRow = node->row();
    m_observer->nodesAboutToBeRemoved(announced(from), oldRow, oldRow);
    std::unique_ptr<TreeNode> owned = std::move(from->m_children[static_cast<size_t>(oldRow)]);
    from->m_children.erase(from->m_children.begin() + oldRow);
    renumber(from, oldRow);
    m_observer->nodesRemoved(announced(from), oldRow, oldRow);

    TreeNode* to = parentOrTop(newParent);
    row = std::clamp(row, 0, to->childCount());
    m_observer->nodesAboutToBeInserted(announced(to), row, row);
    owned->m_parent = to;
    to->m_children.insert(to->m_children.begin() + row, std::move(owned));
    renumber(to, row);
    m_observer->nodesInserted(announced(to), row, row);
}

void Tree::clear() {
    m_observer->treeAboutToBeReset();
    m_selected = nullptr;
    m_top.m_children.clear();
    m_observer->treeReset();
}

void Tree::setText(TreeNode* node, const std::string& text) {
    node->m_text = text;
    m_observer->nodeChanged(node);
}

void Tree::setData(TreeNode* node, int32_t data) {
    node->m_data = data;
    m_observer->nodeChanged(node);
}

void Tree::setLook(TreeNode* node, int image, int selectedImage, int overlay) {
    node->m_image = image;
    node->m_selectedImage = selectedImage;
    node->m_overlay = overlay;
    m_observer->nodeChanged(node);
}

void Tree::setExpanded(TreeNode* node, bool expanded) {
    if (node->m_expanded == expanded) return;
    node->m_expanded = expanded;
    m_observer->expandedChanged(node, expanded);
}

void Tree::select(TreeNode* node) {
    if (m_selected == node) return;
    m_selected = node;
    m_observer->selectionChanged(node);
}

bool Tree::isInside(const TreeNode* node, const TreeNode* ancestor) {
    for (const TreeNode* n = node; n; n = n->m_parent)
        if (n == ancestor) return true;
    return false;
}

}  // namespace quib
