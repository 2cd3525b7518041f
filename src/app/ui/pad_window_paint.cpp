// The pad window's own drawing: everything is painted into one back buffer on black and the
// buffer is copied to the screen, so a level of thousands of entries never flickers.
#include <QPainter>
#include <QTime>

#include "app/ui/image_bank.h"
#include "app/ui/main_window.h"
#include "app/ui/pad_window.h"
#include "app/ui/qt_ui.h"
#include "files/file_paths.h"
#include "tree/tree_node.h"

namespace quib::ui {

namespace {

// layout() splits the window into a header, a message line, an optional history strip, an optional
// image bar, an optional picture with a zoom scroller, and the entry content area that is left
// over. paintEvent asks each draw method to fill its own rectangle. entryRect, entryIconRect and
// entryAt share the same row arithmetic, with m_scroll counted in whole rows, so painting and hit
// testing agree on where each entry sits. redraw only marks the buffer stale, and a change of size
// or pixel ratio also forces a rebuild.
constexpr int kHeader = 24;
constexpr int kHistory = 44;
constexpr int kImageBar = 76;
constexpr int kMessage = 18;
constexpr int kScroller = 16;
constexpr int kListRow = 36;
constexpr int kIconCell = 96;
constexpr int kIconRow = 84;
constexpr int kThumb = 64;

// PadColour keeps red in the low byte, green in the next and blue in the third. For example,
// 0x00FF8040 gives red 0x40, green 0x80 and blue 0xFF.
QColor fromPadColour(PadColour c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

}  // namespace

// The current scheme colour; the header, history and entry shades are made from it with darker()
// or lighter().
QColor PadWindow::background() const {
    return fromPadColour(m_colors->inUse());
}

// Bands are cut from the window inset by 2 pixels, in a fixed order: the header from the top, the
// message from the bottom, then the history from the top and the image bar from the bottom when
// each is shown. Rectangles for hidden parts stay default-constructed.
PadWindow::Layout PadWindow::layout() const {
    Layout l;
    QRect r = rect().adjusted(2, 2, -2, -2);
    l.header = QRect(r.left(), r.top(), r.width(), kHeader);
    r.setTop(l.header.bottom() + 1);
    l.message = QRect(r.left(), r.bottom() - kMessage + 1, r.width(), kMessage);
    r.setBottom(l.message.top() - 1);
    if (m_historyVisible) {
        l.history = QRect(r.left(), r.top(), r.width(), kHistory);
        r.setTop(l.history.bottom() + 1);
    }
    if (m_imageBarVisible) {
        l.imageBar = QRect(r.left(), r.bottom() - kImageBar + 1, r.width(), kImageBar);
        r.setBottom(l.imageBar.top() - 1);
    }
    if (!m_picture.isNull()) {
        // The picture takes the lower part of the content area, with its scroller beside it.
        const int h = r.height() * 2 / 5;
        // With 400 pixels left, h is 400*2/5 = 160, so the picture gets the lowest 160 and the
        // content keeps the upper 240.
        l.picture = QRect(r.left(), r.bottom() - h + 1, r.width(), h);
        if (m_scrollerVisible) {
            // The scroller is taken off the picture's right edge, so the picture loses kScroller
            // pixels of width rather than the content.
            l.scroller = QRect(l.picture.right() - kScroller + 1, l.picture.top(), kScroller,
                               l.picture.height());
            l.picture.setRight(l.scroller.left() - 1);
        }
        r.setBottom(l.picture.top() - 1);
    }
    l.content = r;
    return l;
}

int PadWindow::columns(const QRect& content) const {
    // Icon mode fits as many 96-pixel cells as the width allows, but at least one, so a window
    // narrower than a cell still shows a column.
    return m_iconMode ? std::max(1, content.width() / kIconCell) : 1;
}

QRect PadWindow::entryRect(const QRect& content, int index) const {
    const int perRow = columns(content);
    // Rows above the view come out negative. With 3 columns and m_scroll 2, index 7 is in row 7/3
    // - 2 = 0, the top visible row.
    const int row = index / perRow - m_scroll;
    if (m_iconMode)
        return QRect(content.left() + (index % perRow) * kIconCell, content.top() + row * kIconRow,
                     kIconCell, kIconRow);
    return QRect(content.left(), content.top() + row * kListRow, content.width(), kListRow);
}

QRect PadWindow::entryIconRect(const QRect& cell) const {
    // These sizes match the 48 and 32 pixel icons that drawContent asks the image bank for.
    if (m_iconMode) return QRect(cell.center().x() - 24, cell.top() + 4, 48, 48);
    return QRect(cell.left() + 4, cell.top() + 2, 32, 32);
}

// This inverts entryRect. In list mode, a click 80 pixels below the content top with m_scroll 5
// gives row 80/36 + 5 = 7, so index 7. It returns -1 outside the content, in the slack right of
// the last full icon cell, and past the last entry.
int PadWindow::entryAt(const QPoint& at) const {
    const QRect content = layout().content;
    if (!content.contains(at)) return -1;
    const int perRow = columns(content);
    const int rowHeight = m_iconMode ? kIconRow : kListRow;
    const int row = (at.y() - content.top()) / rowHeight + m_scroll;
    const int col = m_iconMode ? (at.x() - content.left()) / kIconCell : 0;
    if (col >= perRow) return -1;
    const int index = row * perRow + col;
    return index < static_cast<int>(m_pad->level().entries.size()) ? index : -1;
}

void PadWindow::redraw() {
    // Only the flag is cleared here; the update() call schedules paintEvent, which rebuilds the
    // buffer.
    m_bufferValid = false;
    update();
}

void PadWindow::paintEvent(QPaintEvent*) {
    const qreal ratio = devicePixelRatioF();
    // The buffer is sized in device pixels, so a 300×200 window at ratio 2 gets a 600×400 pixmap.
    // Setting the pixmap's ratio lets the drawing below use logical coordinates.
    if (!m_bufferValid || m_buffer.size() != size() * ratio) {
        m_buffer = QPixmap(size() * ratio);
        m_buffer.setDevicePixelRatio(ratio);
        m_buffer.fill(Qt::black);
        QPainter p(&m_buffer);
        const Layout l = layout();
        p.setPen(QColor(70, 70, 70));
        // This is a one-pixel frame inside the 2-pixel margin that layout() leaves free.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        drawHeader(p, l.header);
        if (m_historyVisible) drawHistory(p, l.history);
        drawContent(p, l.content);
        // l.scroller may be empty; drawPicture returns before using it when the scroller is
        // hidden.
        if (!m_picture.isNull()) drawPicture(p, l.picture, l.scroller);
        if (m_imageBarVisible) drawImageBar(p, l.imageBar);
        p.setPen(QColor(255, 200, 90));
        // The message band is never filled, so its text sits on the buffer's black.
        p.drawText(l.message.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, m_message);
        m_bufferValid = true;
    }
    // Every paint copies the buffer, even when nothing changed.
    QPainter(this).drawPixmap(0, 0, m_buffer);
}

void PadWindow::drawHeader(QPainter& p, const QRect& r) {
    p.fillRect(r, background().darker(140));
    const ImageBank& bank = m_main.imageBank();
    // The third item shows the picture and label of the mode the window is not in.
    const struct {
        PadPicture picture;
        const char* label;
    } items[] = {{PadPicture::GoTree, "goTree"},
                 {PadPicture::Minimize, "minPad"},
                 {m_iconMode ? PadPicture::ListMode : PadPicture::IconMode,
                  m_iconMode ? "listPad" : "icoPad"},
                 {PadPicture::Settings, "settings"}};
    p.setPen(QColor(220, 220, 220));
    int x = r.left() + 4;
    for (const auto& item : items) {
        // High-density screens get the scale-2 pictures.
        const QPixmap pic = bank.padPicture(item.picture, devicePixelRatio() > 1 ? 2 : 1);
        if (!pic.isNull()) p.drawPixmap(x, r.top() + 4, pic);
        p.drawText(QRect(x + 18, r.top(), 50, r.height()), Qt::AlignVCenter, item.label);
        // Each item takes 70 pixels: a picture at the left and a 50-pixel label starting 18 pixels
        // in.
        x += 70;
    }
    p.setPen(clockLit() ? QColor(240, 240, 240) : QColor(120, 120, 120));
    // The time is read only while the buffer is rebuilt, so the clock changes only after a redraw
    // or a resize.
    p.drawText(r.adjusted(0, 0, -6, 0), Qt::AlignVCenter | Qt::AlignRight,
               QTime::currentTime().toString("hh:mm"));
}

void PadWindow::drawHistory(QPainter& p, const QRect& r) {
    p.fillRect(r, background().darker(120));
    const ImageBank& bank = m_main.imageBank();
    const auto& visits = m_pad->history().visits();
    int x = r.left() + 4;
    // The loop stops when the next 40-pixel cell would cross the right edge; later visits are not
    // drawn.
    for (size_t i = 0; i < visits.size() && x + 40 <= r.right(); ++i, x += 44) {
        const QRect cell(x, r.top() + 2, 40, 40);
        if (static_cast<int>(i) == m_pad->history().selected())
            p.fillRect(cell, background().lighter(140));
        const QPixmap icon = bank.typePixmap(visits[i].icon, 32, false);
        if (!icon.isNull())
            p.drawPixmap(cell.left() + 4, cell.top() + 4, icon);
        else
            p.drawText(cell, Qt::AlignCenter, fromCore(visits[i].text.substr(0, 3)));
    }
    p.setPen(QColor(90, 90, 90));
    p.drawLine(r.bottomLeft(), r.bottomRight());
}

void PadWindow::drawContent(QPainter& p, const QRect& r) {
    p.fillRect(r, background());
    // Clipping keeps a partly visible last row from painting over the picture or the image bar
    // below.
    p.setClipRect(r);
    const PadLevel& level = m_pad->level();
    const ImageBank& bank = m_main.imageBank();
    const int ratio = devicePixelRatio() > 1 ? 2 : 1;
    const QColor text = m_lighterFont ? QColor(250, 250, 250) : QColor(215, 215, 215);
    const int rowHeight = m_iconMode ? kIconRow : kListRow;
    const int first = m_scroll * columns(r);
    // This covers one extra row for a partly visible one. With 200 pixels in list mode, that is
    // 200/36 + 1 = 6 rows, so m_scroll 10 draws entries 10 to 15.
    const int last = std::min(static_cast<int>(level.entries.size()),
                              first + (r.height() / rowHeight + 1) * columns(r));
    for (int i = first; i < last; ++i) {
        const PadEntry& e = level.entries[static_cast<size_t>(i)];
        const QRect cell = entryRect(r, i);
        const bool selected = i == level.selected;
        if (selected) {
            p.fillRect(cell.adjusted(1, 1, -1, -1), background().lighter(170));
            if (m_button3d) {
                p.setPen(QColor(200, 200, 200));
                p.drawRect(cell.adjusted(1, 1, -2, -2));
            }
        } else if (m_listBackground && !m_iconMode && i % 2) {
            p.fillRect(cell, background().lighter(112));
        }
        const QRect iconRect = entryIconRect(cell);
        const int iconSize = m_iconMode ? 48 : 32;
        QPixmap icon = bank.typePixmap(e.icon, iconSize, e.link, ratio);
        // When the type pixmap is missing, ids from kFileIconBase up fall back to the bank's file
        // icon, with 1 for links and -1 otherwise.
        if (icon.isNull() && e.icon >= ImageBank::kFileIconBase)
            icon = bank.icon(e.icon, e.link ? 1 : -1).pixmap(iconSize);
        if (!icon.isNull()) p.drawPixmap(iconRect.topLeft(), icon);
        // Entries flagged padHasChildren get warm yellow text.
        p.setPen(e.flags & padHasChildren ? QColor(255, 235, 160) : text);
        // A file entry's text is its whole path; the name tells the entries apart.
        const bool file = !e.target.empty() && e.target == e.text;
        const QString label = fromCore(file ? fileNamePart(e.text) : e.text);
        // Icon mode centres the label under the icon and elides its middle; list mode puts it
        // right of the icon and elides its end.
        if (m_iconMode) {
            const QRect t(cell.left() + 2, iconRect.bottom() + 2, cell.width() - 4,
                          cell.bottom() - iconRect.bottom() - 2);
            p.drawText(t, Qt::AlignHCenter | Qt::AlignTop,
                       p.fontMetrics().elidedText(label, Qt::ElideMiddle, t.width()));
        } else {
            const QRect t(iconRect.right() + 8, cell.top(), cell.right() - iconRect.right() - 10,
                          cell.height());
            p.drawText(t, Qt::AlignVCenter,
                       p.fontMetrics().elidedText(label, Qt::ElideRight, t.width()));
        }
    }
    p.setClipping(false);
}

void PadWindow::drawPicture(QPainter& p, const QRect& r, const QRect& scroller) {
    p.fillRect(r, Qt::black);
    // The picture is first fitted whole and then scaled by the zoom percent. A 1000×500 picture in
    // a 400×200 area fits at 400×200, and 150 % makes it 600×300, centred, with the overflow
    // clipped.
    const QSize fitted = m_picture.size().scaled(r.size(), Qt::KeepAspectRatio);
    const QSize shown = fitted * m_pad->zoom().percent() / 100;
    const QRect target(r.center().x() - shown.width() / 2, r.center().y() - shown.height() / 2,
                       shown.width(), shown.height());
    p.setClipRect(r);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, m_picture);
    p.setClipping(false);
    if (!m_scrollerVisible) return;
    const ImageBank& bank = m_main.imageBank();
    const QPixmap track = bank.padPicture(PadPicture::ScrollerTrack);
    if (!track.isNull())
        p.drawTiledPixmap(scroller, track);
    else
        p.fillRect(scroller, QColor(40, 40, 40));
    // The thumb sits where the factor lies between the smallest and the largest zoom.
    const double span = std::log(double(PadZoom::kMax) / PadZoom::kMin);
    const double at = std::log(double(m_pad->zoom().percent()) / PadZoom::kMin) / span;
    // The thumb is 16 pixels tall. At 0 it rests on the bottom, at 1 it touches the top, and at
    // 0.5, the geometric middle of the zoom range, it sits halfway.
    const int y = scroller.bottom() - 16 - int(at * (scroller.height() - 16));
    const QPixmap thumb = bank.padPicture(PadPicture::ScrollerThumb);
    if (!thumb.isNull())
        p.drawPixmap(scroller.left(), y, thumb);
    else
        p.fillRect(QRect(scroller.left(), y, 16, 16), QColor(160, 160, 160));
}

void PadWindow::drawImageBar(QPainter& p, const QRect& r) {
    p.fillRect(r, QColor(16, 16, 16));
    const ImageBar& bar = m_pad->imageBar();
    const int count = static_cast<int>(bar.pictures().size());
    // Starting two places before the current picture keeps the current one in the third cell
    // whenever there are pictures before it.
    const int first = std::max(0, bar.current() - 2);
    int x = r.left() + 4;
    for (int i = first; i < count && x + kThumb <= r.right(); ++i, x += kThumb + 6) {
        const QRect cell(x, r.top() + 6, kThumb, kThumb);
        // m_thumbs is read at every bar index, so it must hold one image per bar picture.
        const QImage& thumb = m_thumbs[static_cast<size_t>(i)];
        if (!thumb.isNull())
            p.drawImage(QPoint(cell.center().x() - thumb.width() / 2,
                               cell.center().y() - thumb.height() / 2),
                        thumb);
        else
            p.fillRect(cell, QColor(40, 40, 40));
        if (i == bar.current()) {
            p.setPen(QPen(QColor(220, 60, 60), 2));
            // The red frame is drawn 2 pixels outside the cell, so it does not cover the
            // thumbnail.
            p.drawRect(cell.adjusted(-2, -2, 2, 2));
        }
    }
}

}  // namespace quib::ui
