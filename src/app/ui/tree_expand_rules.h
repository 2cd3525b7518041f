#pragma once
// How the main tree opens and closes beyond Qt's own rules: Ctrl (or Shift) with a double
// click on a music medium or a feed channel belongs to the item's own command and leaves the
// node as it is; Shift+click on an open node's expand button opens its children, Ctrl+click
// closes them (beep when none changed); a selected node that opens enters the history.
#include <QObject>

#include "app/core_access.h"

class QTreeView;

namespace quib {}

namespace quib::ui {

class TreeModel;

class TreeExpandRules : public QObject {
    Q_OBJECT
public:
    // The core, the tree and its model must outlive this object (a child of the tree).
    TreeExpandRules(CoreAccess core, QTreeView* tree, TreeModel* model);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool onExpandButton(const QPoint& pos, const QModelIndex& index) const;
    // Opens (or closes) the children of `index`; false when none changed.
    bool setChildrenExpanded(const QModelIndex& index, bool open);

    CoreAccess m_core;
    QTreeView* m_tree;
    TreeModel* m_model;
};

}  // namespace quib::ui
