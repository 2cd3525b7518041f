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

TreeNode* Tree::putIn(TreeNode* holder, int row, std::unique_ptr<TreeNode> node) {
    auto& children = holder->m_children;
    const int count = static_cast<int>(children.size());
    if (row < count - row) {
        for (int i = 0; i < row; ++i) --children[static_cast<size_t>(i)]->m_seq;
        --holder->m_base;
    } else {
        for (int i = row; i < count; ++i) ++children[static_cast<size_t>(i)]->m_seq;
    }
    node->m_seq = holder->m_base + row;
    TreeNode* raw = node.get();
    children.insert(children.begin() + row, std::move(node));
    return raw;
}

std::unique_ptr<TreeNode> Tree::takeOut(TreeNode* holder, int row) {
    auto& children = holder->m_children;
    const int count = static_cast<int>(children.size());
    std::unique_ptr<TreeNode> node = std::move(children[static_cast<size_t>(row)]);
    children.erase(children.begin() + row);
    if (row < count - 1 - row) {
        for (int i = 0; i < row; ++i) ++children[static_cast<size_t>(i)]->m_seq;
        ++holder->m_base;
    } else {
        for (int i = row; i < count - 1; ++i) --children[static_cast<size_t>(i)]->m_seq;
    }
    return node;
}

TreeNode* Tree::insertNode(TreeNode* parent, int row, const std::string& text, int32_t data) {
    TreeNode* holder = parentOrTop(parent);
    row = std::clamp(row, 0, holder->childCount());
    m_observer->nodesAboutToBeInserted(announced(holder), row, row);
    TreeNode* raw = putIn(holder, row, std::make_unique<TreeNode>(holder, text, data));
    m_observer->nodesInserted(announced(holder), row, row);
    return raw;
}

std::vector<TreeNode*> Tree::insertNodes(TreeNode* parent, int row, std::vector<NewNode>& nodes) {
    std::vector<TreeNode*> made;
    if (nodes.empty()) return made;
    TreeNode* holder = parentOrTop(parent);
    row = std::clamp(row, 0, holder->childCount());
    const int last = row + static_cast<int>(nodes.size()) - 1;
    m_observer->nodesAboutToBeInserted(announced(holder), row, last);
    std::vector<std::unique_ptr<TreeNode>> fresh;
    fresh.reserve(nodes.size());
    made.reserve(nodes.size());
    for (NewNode& look : nodes) {
        auto node = std::make_unique<TreeNode>(holder, std::move(look.text), look.data);
        node->m_image = look.image;
        node->m_selectedImage = look.selectedImage;
        node->m_overlay = look.overlay;
        if (look.childHolder) {
            auto child = std::make_unique<TreeNode>(node.get(), "", childHolderData);
            child->m_seq = node->m_base;
            node->m_children.push_back(std::move(child));
        }
        made.push_back(node.get());
        fresh.push_back(std::move(node));
    }
    nodes.clear();
    auto& children = holder->m_children;
    children.insert(children.begin() + row, std::make_move_iterator(fresh.begin()),
                    std::make_move_iterator(fresh.end()));
    for (size_t i = static_cast<size_t>(row); i < children.size(); ++i)
        children[i]->m_seq = holder->m_base + static_cast<int>(i);
    m_observer->nodesInserted(announced(holder), row, last);
    return made;
}

TreeNode* Tree::appendNode(TreeNode* parent, const std::string& text, int32_t data) {
    return insertNode(parent, parentOrTop(parent)->childCount(), text, data);
}

void Tree::removeNode(TreeNode* node) {
    TreeNode* holder = node->m_parent;
    int row = node->row();
    if (m_selected && isInside(m_selected, node)) select(nullptr);
    m_observer->nodesAboutToBeRemoved(announced(holder), row, row);
    takeOut(holder, row);
    m_observer->nodesRemoved(announced(holder), row, row);
}

void Tree::moveNode(TreeNode* node, TreeNode* newParent, int row) {
    TreeNode* from = node->m_parent;
    int oldRow = node->row();
    m_observer->nodesAboutToBeRemoved(announced(from), oldRow, oldRow);
    std::unique_ptr<TreeNode> owned = takeOut(from, oldRow);
    m_observer->nodesRemoved(announced(from), oldRow, oldRow);

    TreeNode* to = parentOrTop(newParent);
    row = std::clamp(row, 0, to->childCount());
    m_observer->nodesAboutToBeInserted(announced(to), row, row);
    owned->m_parent = to;
    putIn(to, row, std::move(owned));
    m_observer->nodesInserted(announced(to), row, row);
}

void Tree::clear() {
    m_observer->treeAboutToBeReset();
    m_selected = nullptr;
    m_top.m_children.clear();
    m_top.m_base = 0;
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
