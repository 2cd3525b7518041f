/*
 * Draws type icons and the link overlay on transparent square images whose painter is scaled to a
 * 16 by 16 unit square. drawIcon draws the entry's shape in its palette colour through drawShape,
 * which reports where a glyph goes, whether it needs a badge and in what colour. The glyph is then
 * drawn inside that rect, shrunk for a badge or a two-character glyph. drawLinkOverlay draws a
 * white box with a curved arrow in the lower-left quarter.
 */
#include "icon_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>

#include "icon_shapes.h"

namespace quib::icongen {

namespace {

constexpr double kUnits = 16.0;  // every shape is drawn in a 16 by 16 unit square

QImage blankImage(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void scaleToUnits(QPainter& p, int size) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.scale(size / kUnits, size / kUnits);
}

// Fits the glyph's capital height into `rect` (narrower when two glyphs need the width)
// and centres it, so a dash stays a dash and a dot stays small.
void drawGlyph(QPainter& p, const std::string& glyph, const QRectF& rect, const QColor& colour) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    font.setPixelSize(100);
    QPainterPath path;
    path.addText(0, 0, font, QString::fromLatin1(glyph.data(), int(glyph.size())));
    const QRectF box = path.boundingRect();
    if (box.isEmpty() && box.width() <= 0) return;
    const double capHeight = QFontMetricsF(font).capHeight();
    // The scale makes the font's cap height fill rect's height, unless the outline is too wide for
    // rect; a width of at least 1 avoids dividing by zero.
    double scale = rect.height() / capHeight;
    scale = std::min(scale, rect.width() / std::max(box.width(), 1.0));
    p.save();
    // The path's baseline is at y 0, so moving it half a scaled cap height below rect's centre
    // centres capitals vertically, while x centres the outline's box.
    p.translate(rect.center().x() - box.center().x() * scale,
                rect.center().y() + capHeight * scale / 2);
    p.scale(scale, scale);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
    p.restore();
}

void drawBadge(QPainter& p, const QRectF& rect, const QColor& shapeColour) {
    // Light shape colours get a fixed dark grey badge; others get the darker tone darkOf gives.
    const QColor fill = isLight(shapeColour) ? QColor(0x40, 0x40, 0x40) : darkOf(shapeColour);
    p.setPen(QPen(Qt::white, 0.9));
    p.setBrush(fill);
    p.drawEllipse(rect.center(), rect.width() / 2, rect.height() / 2);
}

}  // namespace

QImage drawIcon(const IconSpec& entry, int size) {
    QImage image = blankImage(size);
    QPainter p(&image);
    scaleToUnits(p, size);
    const QColor colour = paletteColour(entry.colour);
    GlyphPlace place = drawShape(p, entry.shape, colour, !entry.glyph.empty());
    if (!entry.glyph.empty()) {
        QRectF rect = place.rect;
        if (place.badge) {
            drawBadge(p, rect, colour);
            // The glyph stays 1.5 units inside the badge on each side.
            rect = rect.adjusted(1.5, 1.5, -1.5, -1.5);
        }
        if (entry.glyph.size() == 2) {
            // Two characters lose 10% of the height at top and bottom, so a rect 8 units tall
            // becomes 6.4.
            rect = rect.adjusted(0, rect.height() * 0.1, 0, -rect.height() * 0.1);
        }
        drawGlyph(p, entry.glyph, rect, place.colour);
    }
    return image;
}

QImage drawLinkOverlay(int size) {
    QImage image = blankImage(size);
    QPainter p(&image);
    scaleToUnits(p, size);
    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 0.9));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(0.5, 8.5, 7, 7));
    QPainterPath arrow;
    arrow.moveTo(2.3, 14.2);
    arrow.cubicTo(2.3, 11.6, 3.6, 10.9, 5.2, 10.9);
    p.setPen(QPen(QColor(0x10, 0x10, 0x10), 1.3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arrow);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x10, 0x10, 0x10));
    // The arrowhead's tip (7.0, 10.9) lies to the right of the curve's end point (5.2, 10.9), so
    // the arrow points right.
    p.drawPolygon(QPolygonF({{4.6, 9.0}, {7.0, 10.9}, {4.6, 12.8}}));
    return image;
}

}  // namespace quib::icongen
