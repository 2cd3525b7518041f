#include "app/ui/tree_expand_rules.h"

#include <QMouseEvent>
#include <QTimer>
#include <QTreeView>

#include "app/core_access.h"
#include "app/ui/tree_model.h"
#include "tree/tree.h"

namespace quib::ui {

namespace {

// Music media and feed channels: Ctrl with a click on them runs their own command.
bool ownsCtrlClick(const TreeNode* node) {
    if (!node || node->isLink()) return false;
    switch (node->type()) {
        case 58:
        case 153:
        case 154:
        case 156:
        case 157:
            return true;
        default:
            return false;
    }
}

}  // namespace

TreeExpandRules::TreeExpandRules(CoreAccess core, QTreeView* tree, TreeModel* model)
    : QObject(tree), m_core(core), m_tree(tree), m_model(model) {
    tree->viewport()->installEventFilter(this);
    connect(tree, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        TreeNode* node = m_model->nodeAt(index);
        if (node && node == m_core.session().tree().selected()) m_core.session().historyVisit(node);
    });
}

bool TreeExpandRules::onExpandButton(const QPoint& pos, const QModelIndex& index) const {
    const QRect item = m_tree->visualRect(index);
    return pos.x() < item.left() && pos.x() >= item.left() - m_tree->indentation();
}

bool TreeExpandRules::setChildrenExpanded(const QModelIndex& index, bool open) {
    bool changed = false;
    for (int row = 0; row < m_model->rowCount(index); ++row) {
        const QModelIndex child = m_model->index(row, 0, index);
        if (!m_model->hasChildren(child) || m_tree->isExpanded(child) == open) continue;
        m_tree->setExpanded(child, open);
        changed = true;
    }
    return changed;
}

bool TreeExpandRules::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // The type first: a view being torn down may no longer be asked for its viewport.
    if ((type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick) ||
        watched != m_tree->viewport())
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const Qt::KeyboardModifiers mods = mouse->modifiers();
    if (mouse->button() != Qt::LeftButton || !(mods & (Qt::ControlModifier | Qt::ShiftModifier)))
        return false;
    const QPoint pos = mouse->position().toPoint();
    const QModelIndex index = m_tree->indexAt(pos);
    if (!index.isValid()) return false;
    if (onExpandButton(pos, index)) {
        // On an open node the modifiers act on its children; the node itself stays open.
        if (type != QEvent::MouseButtonPress || !m_tree->isExpanded(index)) return false;
        const bool open = mods & Qt::ShiftModifier;
        if (!setChildrenExpanded(index, open)) m_core.ui().beep();
        return true;
    }
    // A double click would open or close the node too: not on an item that owns the gesture.
    const bool opening = !m_tree->isExpanded(index);
    const bool refused =
        ownsCtrlClick(m_model->nodeAt(index)) && ((mods & Qt::ControlModifier) || !opening);
    if (type == QEvent::MouseButtonDblClick && refused && m_tree->expandsOnDoubleClick()) {
        m_tree->setExpandsOnDoubleClick(false);
        QTimer::singleShot(0, m_tree, [tree = m_tree] { tree->setExpandsOnDoubleClick(true); });
    }
    return false;
}

}  // namespace quib::ui
