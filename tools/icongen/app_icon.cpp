/*
 * Draws the application icon on a 16 by 16 unit grid scaled to `size`: a rounded blue card, then
 * three rows, each a yellow dot and a white bar. Each row is indented two units more and two units
 * shorter than the one above.
 */
#include "app_icon.h"

#include <QPainter>
#include <QPainterPath>

namespace quib::icongen {

QImage drawAppIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal unit = size / 16.0;
    QPainterPath card;
    card.addRoundedRect(QRectF(0.5 * unit, 0.5 * unit, 15 * unit, 15 * unit), 3 * unit, 3 * unit);
    painter.fillPath(card, QColor(33, 102, 172));
    // Three rows of an outline: a heading, a child, a grandchild.
    const struct {
        qreal indent, y, length;
    } rows[] = {{3, 3.5, 10}, {5, 7, 8}, {7, 10.5, 6}};
    for (const auto& row : rows) {
        painter.setBrush(QColor(255, 209, 102));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(row.indent * unit, (row.y + 1) * unit), 1.1 * unit, 1.1 * unit);
        painter.setBrush(Qt::white);
        // All bars end at the same x: indent + 1.8 + length - 2 gives 12.8 units for every row,
        // e.g. 3 + 1.8 + 8 for the first.
        painter.drawRoundedRect(
            QRectF((row.indent + 1.8) * unit, (row.y + 0.3) * unit, row.length * unit - 2 * unit,
                   1.4 * unit),
            0.6 * unit, 0.6 * unit);
    }
    return image;
}

}  // namespace quib::icongen
