#pragma once
// A click on a splitter's handle, as opposed to a drag: the handle of the tree's splitter
// toggles the centred layout as its menu entry does.
#include <QObject>
#include <QPoint>
#include <functional>

class QSplitter;

namespace quib::ui {

class SplitterClick : public QObject {
public:
    // Watches the first handle of `splitter`; `clicked` runs on a press and release that did
    // not move it.
    SplitterClick(QSplitter* splitter, std::function<void()> clicked);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_clicked;
    QPoint m_pressedAt;
    bool m_pressed = false;
};

}  // namespace quib::ui
