/*
 * Serves one tree picture from the ImageBank at one of four pixel sizes: pixelsFor picks the
 * smallest size that covers the request. pixmap reads only that size and leaves disabled and
 * selected looks to the application style. paint scales its rectangle by the device pixel ratio
 * before asking.
 */
#include "app/ui/tree_icon_engine.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include "app/ui/image_bank.h"

namespace quib::ui {

namespace {

constexpr int kPixels[] = {16, 20, 32, 40};  // the tree's sizes and their doubles

}  // namespace

// 18×18 gives 20; 24×16 uses the smaller side and gives 16; anything above 40, such as 64, gives
// 40.
int TreeIconEngine::pixelsFor(const QSize& size) const {
    const int wanted = qMin(size.width(), size.height());
    for (int pixels : kPixels)
        if (pixels >= wanted) return pixels;
    return kPixels[std::size(kPixels) - 1];
}

QPixmap TreeIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) {
    QPixmap picture = m_bank.readPicture(pixelsFor(size), m_id, m_link);
    // Normal and Active show the picture as read. A missing picture is returned as the null pixmap
    // it is.
    if (picture.isNull() || mode == QIcon::Normal || mode == QIcon::Active) return picture;
    QStyleOption option;
    option.palette = QApplication::palette();
    return QApplication::style()->generatedIconPixmap(mode, picture, &option);
}

void TreeIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                           QIcon::State state) {
    // A 16×16 rectangle on a screen with ratio 2 asks for 32 pixels.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QPixmap picture = pixmap(rect.size() * ratio, mode, state);
    if (!picture.isNull()) painter->drawPixmap(rect, picture);
}

QSize TreeIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State) {
    // The result never exceeds the request: an 18-pixel request reports 18, not 20.
    const int pixels = qMin(pixelsFor(size), qMin(size.width(), size.height()));
    return {pixels, pixels};
}

QList<QSize> TreeIconEngine::availableSizes(QIcon::Mode, QIcon::State) {
    QList<QSize> sizes;
    for (int pixels : kPixels) sizes.append(QSize(pixels, pixels));
    return sizes;
}

}  // namespace quib::ui
