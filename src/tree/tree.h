#pragma once
#include <string>
#include <vector>

#include "tree/tree_node.h"
#include "tree/tree_observer.h"

namespace quib {

// Owns the nodes of the main tree, the selection, and the observer that hears of changes.
class Tree {
public:
    Tree();
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    // The observer must outlive the tree or be unset; null for none.
    void setObserver(TreeObserver* observer) { m_observer = observer ? observer : &m_none; }

    int topCount() const { return m_top.childCount(); }
    TreeNode* top(int i) const { return m_top.child(i); }
    // The invisible parent of the top-level nodes; never shown.
    TreeNode* invisibleTop() { return &m_top; }
    bool isEmpty() const { return m_top.childCount() == 0; }

    // Inserts a node at `row` under `parent` (null: top level) and announces it.
    TreeNode* insertNode(TreeNode* parent, int row, const std::string& text, int32_t data);
    TreeNode* appendNode(TreeNode* parent, const std::string& text, int32_t data);
    // A node as insertNodes makes it, with its look, and with a child holder when its item
    // has children.
    struct NewNode {
        std::string text;
        int32_t data = 0;
        int image = 0;
        int selectedImage = 0;
        int overlay = -1;
        bool childHolder = false;
    };
    // Inserts the nodes from `row` on under `parent` (null: top level), announced as one
    // range: a level of a few hundred thousand items reaches the views as one insertion. The
    // new nodes, in order; `nodes` is emptied.
    std::vector<TreeNode*> insertNodes(TreeNode* parent, int row, std::vector<NewNode>& nodes);
    // Removes the node with its sub-tree. The selection moves off a removed node.
    void removeNode(TreeNode* node);
    // Moves `node` (with its sub-tree) to `row` under `newParent` (null: top level).
    void moveNode(TreeNode* node, TreeNode* newParent, int row);
    void clear();

    void setText(TreeNode* node, const std::string& text);
    void setData(TreeNode* node, int32_t data);
    void setLook(TreeNode* node, int image, int selectedImage, int overlay);
    void setExpanded(TreeNode* node, bool expanded);

    TreeNode* selected() const { return m_selected; }
    void select(TreeNode* node);
    void scrollTo(TreeNode* node) { m_observer->scrollTo(node); }
    void suspendUpdates(bool suspended) { m_observer->updatesSuspended(suspended); }

    // True when `node` lies in the sub-tree of `ancestor` (or is it).
    static bool isInside(const TreeNode* node, const TreeNode* ancestor);

private:
    TreeNode* parentOrTop(TreeNode* parent) { return parent ? parent : &m_top; }
    TreeNode* announced(TreeNode* holder) { return holder == &m_top ? nullptr : holder; }
    // Puts `node` in at `row` of `holder` / takes the child at `row` out.
    static TreeNode* putIn(TreeNode* holder, int row, std::unique_ptr<TreeNode> node);
    static std::unique_ptr<TreeNode> takeOut(TreeNode* holder, int row);
    // Moves the gap of `holder`'s children to `row`, at least `length` slots long.
    static void moveGap(TreeNode* holder, size_t row, size_t length);

    TreeNode m_top;
    TreeNode* m_selected = nullptr;
    TreeObserver m_none;
    TreeObserver* m_observer = &m_none;
};

}  // namespace quib
