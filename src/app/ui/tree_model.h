/*
 * Declares a Qt item model over a Tree that also registers as the tree's observer, so the tree's
 * own change notices become the model's row and data signals. The observer callbacks come in
 * pairs: an about-to call before a change and a done call after it. This matches the begin and end
 * calls Qt requires around row inserts, removals and resets. Views read the tree through index,
 * parent, rowCount and data, while nodeAt and indexOf convert between model indexes and tree
 * nodes.
 */
#pragma once
#include <QAbstractItemModel>
#include <QIcon>
#include <vector>

#include "tree/tree.h"
#include "tree/tree_observer.h"

namespace quib::ui {

// IconSet is only another name for ImageBank, so both names denote the same type.
class ImageBank;
using IconSet = ImageBank;

// The core's node tree as a Qt item model: a thin adapter that turns the tree's change
// announcements into the model's signals. The tree and the icons must outlive the model.
class TreeModel : public QAbstractItemModel, public TreeObserver {
    Q_OBJECT
public:
    TreeModel(Tree& tree, const IconSet& icons, QObject* parent = nullptr);
    ~TreeModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool hasChildren(const QModelIndex& parent) const override;

    // nodeAt and indexOf convert in opposite directions, one from an index to a node and one from
    // a node to an index.
    TreeNode* nodeAt(const QModelIndex& index) const;
    QModelIndex indexOf(TreeNode* node) const;

signals:
    // These signals carry, as model indexes, the same three requests the selectionChanged,
    // scrollTo and expandedChanged callbacks receive as nodes.
    void selectRequested(const QModelIndex& index);
    void scrollRequested(const QModelIndex& index);
    void expandRequested(const QModelIndex& index, bool expanded);

private:
    // TreeObserver
    void nodesAboutToBeInserted(TreeNode* parent, int first, int last) override;
    void nodesInserted(TreeNode* parent, int first, int last) override;
    void nodesAboutToBeRemoved(TreeNode* parent, int first, int last) override;
    void nodesRemoved(TreeNode* parent, int first, int last) override;
    void nodeChanged(TreeNode* node) override;
    void treeAboutToBeReset() override;
    void treeReset() override;
    void selectionChanged(TreeNode* node) override;
    void expandedChanged(TreeNode* node, bool expanded) override;
    void scrollTo(TreeNode* node) override;

    TreeNode* holderOf(const QModelIndex& parent) const;

    Tree& m_tree;
    const IconSet& m_icons;
};

}  // namespace quib::ui
