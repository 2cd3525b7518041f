#pragma once
#include <QObject>

class QTreeView;
class QMenu;

namespace quib {
class Txp1;
}

namespace quib::ui {

class IconSet;
class ListRowsModel;

// The content list and the path bar above it: Qt views over the core's list, with the keys
// and clicks that move through it. The core, the icons and the views must outlive it.
class ContentListPanel : public QObject {
    Q_OBJECT
public:
    ContentListPanel(Txp1& core, const IconSet& icons, QTreeView* pathBar, QTreeView* list,
                     QObject* parent);

    // The core listed anew / changed the path bar.
    void listChanged();
    void pathBarChanged();
    void focusPathBar();
    void focusList();
    // The list's own menu (its context menu too).
    void buildMenu(QMenu* menu);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool listKey(int key, Qt::KeyboardModifiers mods);
    bool pathBarKey(int key, Qt::KeyboardModifiers mods);
    void listDoubleClicked(int row, Qt::KeyboardModifiers mods);
    int currentRow(QTreeView* view) const;
    void selectInView(QTreeView* view, int row);

    Txp1& m_core;
    QTreeView* m_pathBar;
    QTreeView* m_list;
    ListRowsModel* m_listModel;
    ListRowsModel* m_pathModel;
    bool m_reloading = false;
};

}  // namespace quib::ui
