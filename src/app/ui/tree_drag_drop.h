#pragma once
#include <QObject>
#include <QPoint>

#include "app/core_access.h"

class QTreeView;
class QMimeData;
class QWidget;

namespace quib {
class TreeNode;
}

namespace quib::ui {

class TreeModel;

// Dragging items out of the tree (as text, or as a file for file items) and dropping onto it:
// an item of the tree itself is moved there (cloned with Ctrl), text and files from other
// programs are pasted there. Shift drops into the item instead of before it.
class TreeDragDrop : public QObject {
    Q_OBJECT
public:
    TreeDragDrop(CoreAccess core, QTreeView* view, TreeModel* model, QObject* parent);

    // The data a drag of `node` carries.
    QMimeData* dragData(const TreeNode* node) const;
    // Drags `node` out of `source` (the tree or the content list); `copyOnly` offers no move.
    // True when it was dropped somewhere.
    bool startDrag(TreeNode* node, QWidget* source, bool copyOnly);
    // A drop of `data` on `target`; `own` is the node when it was dragged from this window.
    bool drop(const QMimeData* data, TreeNode* target, TreeNode* own, Qt::KeyboardModifiers mods);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TreeNode* nodeAt(const QPoint& pos) const;

    CoreAccess m_core;
    QTreeView* m_view;
    TreeModel* m_model;
    QPoint m_pressAt;
    TreeNode* m_pressed = nullptr;
    TreeNode* m_dragged = nullptr;  // while a drag from this tree runs
};

}  // namespace quib::ui
