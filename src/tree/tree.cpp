/*
 * Keeps each node's children in a gap buffer: a vector of owned slots with an empty run from
 * m_gapStart to m_gapEnd, so that repeated inserts or removals near one row move few pointers.
 * Whenever a child changes slot, its m_slot is rewritten. Every structural change sits between the
 * observer's about-to and done calls, with the invisible top announced as a null parent, and each
 * setter tells the observer after writing.
 */
#include "tree/tree.h"

#include <algorithm>

namespace quib {

int TreeNode::depth() const {
    int d = 0;
    for (const TreeNode* p = parent(); p; p = p->parent()) ++d;
    return d;
}

// Null at either end of the sibling list or for a node without parent.
TreeNode* TreeNode::previousSibling() const {
    int r = row();
    return m_parent && r > 0 ? m_parent->child(r - 1) : nullptr;
}

TreeNode* TreeNode::nextSibling() const {
    int r = row();
    return m_parent && r + 1 < m_parent->childCount() ? m_parent->child(r + 1) : nullptr;
}

Tree::Tree() : m_top(nullptr, "", 0) {}

// Leaves the gap starting at row with room for length slots, children in order; row must not
// exceed the child count.
void Tree::moveGap(TreeNode* holder, size_t row, size_t length) {
    auto& slots = holder->m_children;
    size_t& start = holder->m_gapStart;
    size_t& end = holder->m_gapEnd;
    if (end - start < length) {
        // Grows by a quarter of the list at least, so that a long run of inserts rarely
        // reallocates; every child after the gap gets its new slot.
        const size_t count = slots.size() - (end - start);
        // For example, 100 children with no gap, asking for 1: gap = max(1, 25, 16) = 25 and a
        // vector of 125 slots.
        const size_t gap = std::max({length, count / 4, size_t{16}});
        std::vector<std::unique_ptr<TreeNode>> grown(count + gap);
        for (size_t i = 0; i < start; ++i) grown[i] = std::move(slots[i]);
        for (size_t i = end; i < slots.size(); ++i) {
            const size_t slot = i - end + start + gap;
            grown[slot] = std::move(slots[i]);
            grown[slot]->m_slot = static_cast<int>(slot);
        }
        slots = std::move(grown);
        end = start + gap;
    }
    while (start > row) {  // children before the gap move behind it
        --start;
        --end;
        slots[end] = std::move(slots[start]);
        slots[end]->m_slot = static_cast<int>(end);
    }
    // For example, gap [2,5) and row 4: the children in slots 5 and 6 go to 2 and 3, leaving the
    // gap [4,7).
    while (start < row) {  // children behind the gap move before it
        slots[start] = std::move(slots[end]);
        slots[start]->m_slot = static_cast<int>(start);
        ++start;
        ++end;
    }
}

TreeNode* Tree::putIn(TreeNode* holder, int row, std::unique_ptr<TreeNode> node) {
    moveGap(holder, static_cast<size_t>(row), 1);
    // The node takes the gap's first slot and the gap shrinks from the front.
    const size_t slot = holder->m_gapStart++;
    node->m_slot = static_cast<int>(slot);
    TreeNode* raw = node.get();
    holder->m_children[slot] = std::move(node);
    return raw;
}

std::unique_ptr<TreeNode> Tree::takeOut(TreeNode* holder, int row) {
    moveGap(holder, static_cast<size_t>(row), 0);
    // The child at row is the first slot after the gap; widening the gap over it leaves a null
    // slot behind.
    return std::move(holder->m_children[holder->m_gapEnd++]);
}

TreeNode* Tree::insertNode(TreeNode* parent, int row, const std::string& text, int32_t data) {
    TreeNode* holder = parentOrTop(parent);
    // Out-of-range rows are clamped: a large row appends, a negative one prepends.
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
    // last is inclusive: three nodes at row 4 announce rows 4 to 6.
    const int last = row + static_cast<int>(nodes.size()) - 1;
    m_observer->nodesAboutToBeInserted(announced(holder), row, last);
    // One gap move for the whole batch; the loop then fills consecutive gap slots.
    moveGap(holder, static_cast<size_t>(row), nodes.size());
    made.reserve(nodes.size());
    for (NewNode& look : nodes) {
        auto node = std::make_unique<TreeNode>(holder, std::move(look.text), look.data);
        node->m_image = look.image;
        node->m_selectedImage = look.selectedImage;
        node->m_overlay = look.overlay;
        if (look.childHolder) {
            // The holder goes straight into the new node's slot vector, with no announcement,
            // before the node joins the tree.
            auto child = std::make_unique<TreeNode>(node.get(), "", childHolderData);
            node->m_children.push_back(std::move(child));
        }
        const size_t slot = holder->m_gapStart++;
        node->m_slot = static_cast<int>(slot);
        made.push_back(node.get());
        holder->m_children[slot] = std::move(node);
    }
    // The texts in it were moved out above.
    nodes.clear();
    m_observer->nodesInserted(announced(holder), row, last);
    return made;
}

TreeNode* Tree::appendNode(TreeNode* parent, const std::string& text, int32_t data) {
    return insertNode(parent, parentOrTop(parent)->childCount(), text, data);
}

void Tree::removeNode(TreeNode* node) {
    TreeNode* holder = node->m_parent;
    int row = node->row();
    // Cleared first so m_selected never points into the sub-tree destroyed below.
    if (m_selected && isInside(m_selected, node)) select(nullptr);
    m_observer->nodesAboutToBeRemoved(announced(holder), row, row);
    // The returned owner is dropped, destroying the node and its sub-tree.
    takeOut(holder, row);
    m_observer->nodesRemoved(announced(holder), row, row);
}

void Tree::moveNode(TreeNode* node, TreeNode* newParent, int row) {
    TreeNode* from = node->m_parent;
    int oldRow = node->row();
    m_observer->nodesAboutToBeRemoved(announced(from), oldRow, oldRow);
    std::unique_ptr<TreeNode> owned = takeOut(from, oldRow);
    m_observer->nodesRemoved(announced(from), oldRow, oldRow);

    // The removal is done before clamping, so within one parent the row counts the children
    // without the moved node.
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
    // Resetting the gap bounds matters: with the vector emptied, old bounds would point past its
    // end.
    m_top.m_children.clear();
    m_top.m_gapStart = m_top.m_gapEnd = 0;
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
