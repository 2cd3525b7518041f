/*
 * Presents the core Tree as a one-column Qt model whose index pointers are the TreeNodes
 * themselves. Top-level rows are children of the tree's invisible top, which has no index. As the
 * tree's observer, it turns the core's insertions, removals and resets into Qt's begin/end pairs,
 * and its selection, expansion and scroll changes into signals for the view.
 */
#include "app/ui/tree_model.h"

#include "app/ui/icon_set.h"
#include "app/ui/qt_ui.h"

namespace quib::ui {

TreeModel::TreeModel(Tree& tree, const IconSet& icons, QObject* parent)
    : QAbstractItemModel(parent), m_tree(tree), m_icons(icons) {
    m_tree.setObserver(this);
}

// Unregistering keeps the tree from calling a model that no longer exists.
TreeModel::~TreeModel() { m_tree.setObserver(nullptr); }

TreeNode* TreeModel::holderOf(const QModelIndex& parent) const {
    // An invalid parent stands for the top level, whose rows are the invisible top's children.
    return parent.isValid() ? nodeAt(parent) : m_tree.invisibleTop();
}

TreeNode* TreeModel::nodeAt(const QModelIndex& index) const {
    return index.isValid() ? static_cast<TreeNode*>(index.internalPointer()) : nullptr;
}

QModelIndex TreeModel::indexOf(TreeNode* node) const {
    // Null and the invisible top give an invalid index, which Qt reads as the root.
    if (!node || node == m_tree.invisibleTop()) return {};
    return createIndex(node->row(), 0, node);
}

QModelIndex TreeModel::index(int row, int column, const QModelIndex& parent) const {
    TreeNode* holder = holderOf(parent);
    // Negative or too-large rows, and columns other than 0, give an invalid index.
    if (column != 0 || row < 0 || row >= holder->childCount()) return {};
    return createIndex(row, 0, holder->child(row));
}

QModelIndex TreeModel::parent(const QModelIndex& child) const {
    TreeNode* node = nodeAt(child);
    return node ? indexOf(node->parent()) : QModelIndex();
}

int TreeModel::rowCount(const QModelIndex& parent) const {
    // Following Qt's convention, only column 0 has children.
    if (parent.column() > 0) return 0;
    return holderOf(parent)->childCount();
}

int TreeModel::columnCount(const QModelIndex&) const { return 1; }

bool TreeModel::hasChildren(const QModelIndex& parent) const {
    return holderOf(parent)->childCount() > 0;
}

QVariant TreeModel::data(const QModelIndex& index, int role) const {
    TreeNode* node = nodeAt(index);
    if (!node) return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return fromCore(node->text());
    case Qt::DecorationRole:
        // Child holder rows show no icon.
        if (node->isChildHolder()) return {};
        // A desktop file icon has no picture of ours yet: show the type's own.
        return m_icons.icon(m_icons.has(node->image()) ? node->image() : node->type(),
                            node->overlay());
    case Qt::ToolTipRole:
        // The whole text: a long one is cut in the row.
        return node->data() > 0 && !node->text().empty() ? fromCore(node->text()) : QVariant();
    default: return {};
    }
}

void TreeModel::nodesAboutToBeInserted(TreeNode* parent, int first, int last) {
    // Each of these begin calls must be followed by the matching end call (nodesInserted,
    // nodesRemoved, treeReset) before another begins.
    beginInsertRows(indexOf(parent), first, last);
}

void TreeModel::nodesInserted(TreeNode*, int, int) { endInsertRows(); }

void TreeModel::nodesAboutToBeRemoved(TreeNode* parent, int first, int last) {
    beginRemoveRows(indexOf(parent), first, last);
}

void TreeModel::nodesRemoved(TreeNode*, int, int) { endRemoveRows(); }

void TreeModel::nodeChanged(TreeNode* node) {
    QModelIndex i = indexOf(node);
    emit dataChanged(i, i);
}

void TreeModel::treeAboutToBeReset() { beginResetModel(); }

void TreeModel::treeReset() { endResetModel(); }

void TreeModel::selectionChanged(TreeNode* node) { emit selectRequested(indexOf(node)); }

void TreeModel::expandedChanged(TreeNode* node, bool expanded) {
    emit expandRequested(indexOf(node), expanded);
}

void TreeModel::scrollTo(TreeNode* node) { emit scrollRequested(indexOf(node)); }

}  // namespace quib::ui
