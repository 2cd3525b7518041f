/*
 * Installs an event filter on a splitter's first visible handle. The filter runs the callback when
 * a mouse press and its release land at nearly the same global position, and treats anything
 * larger as a drag.
 */
#include "app/ui/splitter_click.h"

#include <QMouseEvent>
#include <QSplitter>

namespace quib::ui {

SplitterClick::SplitterClick(QSplitter* splitter, std::function<void()> clicked)
    : QObject(splitter), m_clicked(std::move(clicked)) {
    // QSplitter never shows handle 0, so handle 1 lies between the first two widgets; a splitter
    // with fewer than two widgets is not watched.
    if (splitter->count() > 1) splitter->handle(1)->installEventFilter(this);
}

bool SplitterClick::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        // Global coordinates are used because the handle itself moves during a drag, so local ones
        // could hide the movement.
        m_pressedAt = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        m_pressed = true;
    } else if (event->type() == QEvent::MouseButtonRelease && m_pressed) {
        m_pressed = false;
        const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        // A drag of a pixel or two is still a click.
        if ((at - m_pressedAt).manhattanLength() <= 2 && m_clicked) m_clicked();
    }
    // Every event is passed on, so the splitter still drags as usual.
    return QObject::eventFilter(watched, event);
}

}  // namespace quib::ui
