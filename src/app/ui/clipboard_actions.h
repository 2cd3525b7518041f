#pragma once
#include <QObject>

#include "app/core_access.h"

class QMenu;
class QTreeView;
class QAction;
class QKeySequence;

namespace quib {}

namespace quib::ui {

// Copy and paste commands of the tree and the content list, with their flags. Their keys
// belong to the two views, so that the search box keeps Ctrl+P and editors keep Shift+Insert.
class ClipboardActions : public QObject {
    Q_OBJECT
public:
    ClipboardActions(CoreAccess core, QTreeView* tree, QTreeView* list, QObject* parent);
    // Adds the tree's commands to `menu` (the Edit menu) and the list's to its own menu.
    void build(QMenu* menu);

private:
    QAction* add(QMenu* menu, QTreeView* view, const QString& caption, int tag,
                 const QList<QKeySequence>& keys);

    CoreAccess m_core;
    QTreeView* m_tree;
    QTreeView* m_list;
};

}  // namespace quib::ui
