/*
 * Adds gestures to the content list and the two search result lists through one event filter,
 * installed on the list, on its viewport and on the result lists' viewports. Key presses on the
 * list itself go to listKey, and mouse events on its viewport go to listMouse, which arms or stops
 * a single-shot hold timer. Double clicks on a result viewport go to resultDoubleClick, which
 * resizes the result splitter. listMouse records the press point, and the timer's handler later
 * reads it.
 */
#include "app/ui/list_gestures.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QTreeView>

namespace quib::ui {

namespace {

constexpr int kWideShare = 75;  // percent of the width the widened result list gets

}  // namespace

// Parented to the content list, so the filter goes away with it; the result lists are optional,
// and their viewports are watched only when present.
ListGestures::ListGestures(const WindowWidgets& parts)
    : QObject(parts.contentList), m_parts(parts) {
    m_parts.contentList->installEventFilter(this);
    m_listViewport = m_parts.contentList->viewport();
    m_listViewport->installEventFilter(this);
    if (m_parts.parents) m_parentsViewport = m_parts.parents->viewport();
    if (m_parts.hits) m_hitsViewport = m_parts.hits->viewport();
    for (QWidget* viewport : {m_parentsViewport, m_hitsViewport})
        if (viewport) viewport->installEventFilter(this);
    m_hold = new QTimer(this);
    m_hold->setSingleShot(true);
    m_hold->setInterval(kHoldMs);
    // On time-out the row under the press point is edited only if the left button is still down; a
    // release or a drag has already stopped the timer.
    connect(m_hold, &QTimer::timeout, this, [this] {
        QTreeView* list = m_parts.contentList;
        const QModelIndex index = list->indexAt(m_pressAt);
        if (!index.isValid() || !(QApplication::mouseButtons() & Qt::LeftButton)) return;
        list->setCurrentIndex(index);
        list->edit(index);
    });
}

bool ListGestures::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_parts.contentList) return listKey(event);
    // Mouse events are never consumed here, so clicks, selection and drags on the list work as
    // before.
    if (watched == m_listViewport) {
        listMouse(event);
        return false;
    }
    if (watched == m_parentsViewport) return resultDoubleClick(m_parts.parents, event);
    if (watched == m_hitsViewport) return resultDoubleClick(m_parts.hits, event);
    return false;
}

bool ListGestures::listKey(QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool up = key->key() == Qt::Key_Up;
    // Only Ctrl alone, with or without the keypad flag, is taken: Ctrl+Shift+Up and plain Up pass
    // to the view unchanged.
    if (!(up || key->key() == Qt::Key_Down) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
        return false;
    QScrollBar* bar = m_parts.contentList->verticalScrollBar();
    bar->triggerAction(up ? QAbstractSlider::SliderSingleStepSub
                          : QAbstractSlider::SliderSingleStepAdd);
    // Consuming the key keeps the view from moving its current row.
    return true;
}

void ListGestures::listMouse(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Only a plain left press arms the hold; a Ctrl or Shift click never starts an edit.
            if (mouse->button() != Qt::LeftButton || mouse->modifiers() != Qt::NoModifier) return;
            m_pressAt = mouse->position().toPoint();
            m_hold->start();
            return;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // A move that starts a drag is no hold.
            if ((mouse->position().toPoint() - m_pressAt).manhattanLength() >=
                QApplication::startDragDistance())
                m_hold->stop();
            return;
        }
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            m_hold->stop();
            return;
        default:
            return;
    }
}

bool ListGestures::resultDoubleClick(QListView* view, QEvent* event) {
    if (event->type() != QEvent::MouseButtonDblClick || !m_parts.results) return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    const QModelIndex index = view->indexAt(at);
    if (!index.isValid()) return false;
    const QRect row = view->visualRect(index);
    // The icon sits at the row's start; the text beyond it keeps the ordinary double click.
    const int iconWidth = view->iconSize().isValid() ? view->iconSize().width() : 16;
    // With the fallback width of 16, the icon zone ends 20 pixels right of the row's left edge.
    if (at.x() > row.left() + iconWidth + 4) return false;
    const QList<int> sizes = m_parts.results->sizes();
    // Example: sizes 300 and 500 give a total of 800 and a wide share of 600; a double click on
    // the parents list makes them 200 and 600, and one on the hits list makes them 600 and 200.
    const int total = sizes.value(0) + sizes.value(1);
    const int wide = total * kWideShare / 100;
    const bool widenRight = view == m_parts.parents;
    m_parts.results->setSizes(widenRight ? QList<int>{total - wide, wide}
                                         : QList<int>{wide, total - wide});
    return true;
}

}  // namespace quib::ui
