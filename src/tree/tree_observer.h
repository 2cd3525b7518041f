#pragma once

namespace quib {

class TreeNode;

// Told about every change of the node tree, in the order of a Qt item model's signals.
// `parent` null means the top level. Every method does nothing by default.
class TreeObserver {
public:
    virtual ~TreeObserver() = default;
    virtual void nodesAboutToBeInserted(TreeNode* /*parent*/, int /*first*/, int /*last*/) {}
    virtual void nodesInserted(TreeNode* /*parent*/, int /*first*/, int /*last*/) {}
    virtual void nodesAboutToBeRemoved(TreeNode* /*parent*/, int /*first*/, int /*last*/) {}
    virtual void nodesRemoved(TreeNode* /*parent*/, int /*first*/, int /*last*/) {}
    virtual void nodeChanged(TreeNode* /*node*/) {}
    virtual void treeAboutToBeReset() {}
    virtual void treeReset() {}
    virtual void selectionChanged(TreeNode* /*node*/) {}
    virtual void expandedChanged(TreeNode* /*node*/, bool /*expanded*/) {}
    // The node should be scrolled into view.
    virtual void scrollTo(TreeNode* /*node*/) {}
    // Repainting may pause while a level or a chain of ancestors loads.
    virtual void updatesSuspended(bool /*suspended*/) {}
};

}  // namespace quib
