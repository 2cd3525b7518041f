#pragma once
#include <QObject>
#include <QPoint>

#include "app/core_access.h"

class QTreeView;
class QMenu;
class QModelIndex;
class QStandardItemModel;

namespace quib {}

namespace quib {
class ExecCommands;
}

namespace quib::ui {

class ImageBank;
using IconSet = ImageBank;
class ListRowsModel;
class TreeDragDrop;

// The content list and the path bar above it: Qt views over the core's list, with the keys
// and clicks that move through it. The core, the icons and the views must outlive it.
class ContentListPanel : public QObject {
    Q_OBJECT
public:
    ContentListPanel(CoreAccess core, ExecCommands& exec, const IconSet& icons, QTreeView* pathBar,
                     QTreeView* list, QObject* parent);

    // The core listed anew / changed the path bar.
    void listChanged();
    void pathBarChanged();
    void focusPathBar();
    void focusList();
    // The list's own menu (its context menu too).
    void buildMenu(QMenu* menu);
    // Rows are dragged by `drags` (which must outlive the panel).
    void setDragDrop(TreeDragDrop* drags) { m_drags = drags; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool listKey(int key, Qt::KeyboardModifiers mods);
    bool pathBarKey(int key, Qt::KeyboardModifiers mods);
    bool listMouse(QEvent* event);
    void dragRow(int row);
    void listDoubleClicked(int row, Qt::KeyboardModifiers mods);
    int currentRow(QTreeView* view) const;
    // The path bar's rows: 0 the parent, 1 the listed item (0 alone for the root).
    int listedPathRow() const;
    int pathRow(const QModelIndex& index) const;
    QModelIndex pathIndex(int row) const;
    void selectInView(QTreeView* view, int row);

    CoreAccess m_core;
    ExecCommands& m_exec;
    const IconSet& m_icons;
    QTreeView* m_pathBar;
    QTreeView* m_list;
    // Kept from the start: while the list is torn down its filter still hears events, and
    // asking it for its viewport then is not allowed.
    QWidget* m_listViewport = nullptr;
    ListRowsModel* m_listModel;
    QStandardItemModel* m_pathModel;
    bool m_reloading = false;
    TreeDragDrop* m_drags = nullptr;
    QPoint m_pressAt;
    int m_pressedRow = -1;
};

}  // namespace quib::ui
