#pragma once
#include "app/ui/window_widgets.h"
// Gestures of the content list and the search result lists: Ctrl+Up / Ctrl+Down scroll the
// list by one row without moving the selection; holding the left button on a list row for
// 800 ms edits it; a double click on a result row's icon widens the other result list.
#include <QObject>
#include <QPoint>

class QListView;
class QSplitter;
class QTimer;
class QTreeView;

namespace quib::ui {

class ListGestures : public QObject {
    Q_OBJECT
public:
    static constexpr int kHoldMs = 800;
    // The widgets must outlive this object (a child of the content list).
    explicit ListGestures(const WindowWidgets& parts);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool listKey(QEvent* event);
    void listMouse(QEvent* event);
    bool resultDoubleClick(QListView* view, QEvent* event);

    WindowWidgets m_parts;
    // The viewports as installed: the filter still hears events while a view is being torn
    // down, when asking the view for its viewport is no longer allowed.
    QWidget* m_listViewport = nullptr;
    QWidget* m_parentsViewport = nullptr;
    QWidget* m_hitsViewport = nullptr;
    QTimer* m_hold = nullptr;
    QPoint m_pressAt;
};

}  // namespace quib::ui
