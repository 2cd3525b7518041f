// Symbol shapes: pictures of their own (globes, notes, keys ...). Most put the glyph in a
// corner badge; the gear and the film strip keep it inside.
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <numbers>

#include "icon_shapes.h"

namespace quib::icongen {

namespace {

// The same helper as in the container shapes: pen and brush for one filled, outlined part.
void outlined(QPainter& p, const QColor& fill, const QColor& line, double width = 1.0) {
    p.setPen(QPen(line, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
}

// Pen with no fill, for lines, arcs and open curves.
void stroked(QPainter& p, const QColor& line, double width) {
    p.setPen(QPen(line, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
}

// Returns the point `degrees` around `centre`. Because y points down, angles grow clockwise: 0 is
// right and -90 is up. For example, polar((8,8), 7.4, 0) is (15.4, 8).
QPointF polar(QPointF centre, double radius, double degrees) {
    const double a = degrees * std::numbers::pi / 180.0;
    return centre + QPointF(radius * std::cos(a), radius * std::sin(a));
}

// The grid lines are clipped to a circle half a unit inside the outline, so they stop inside the
// border. save and restore then remove the clip and the pen.
void globe(QPainter& p, const QColor& c) {
    outlined(p, c, darkOf(c));
    p.drawEllipse(QPointF(8, 8), 7, 7);
    QPainterPath clip;
    clip.addEllipse(QPointF(8, 8), 6.5, 6.5);
    p.save();
    p.setClipPath(clip);
    stroked(p, lightOf(c, 0.8), 0.9);
    p.drawEllipse(QPointF(8, 8), 3, 7);
    p.drawLine(QPointF(8, 1), QPointF(8, 15));
    p.drawLine(QPointF(1, 8), QPointF(15, 8));
    p.drawLine(QPointF(1, 4.8), QPointF(15, 4.8));
    p.drawLine(QPointF(1, 11.2), QPointF(15, 11.2));
    p.restore();
}

// The flap is an open polyline from both top corners down to the middle at (8, 9).
void envelope(QPainter& p, const QColor& c) {
    outlined(p, lightOf(c, 0.75), darkOf(c));
    p.drawRect(QRectF(1.5, 3.5, 13, 9.5));
    stroked(p, darkOf(c), 1.0);
    p.drawPolyline(QPolygonF({{1.5, 3.5}, {8, 9}, {14.5, 3.5}}));
}

// drawArc takes angles in sixteenths of a degree, so 0 to 90*16 is a quarter circle from 3 o'clock
// to 12 o'clock. Each rectangle is the centre (4.3, 11.7) minus the radius, 5 for the inner arc
// and 8.5 for the outer.
void feed(QPainter& p, const QColor& c) {
    outlined(p, c, darkOf(c));
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(4.8, 11.2), 1.7, 1.7);
    p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(4.3 - 5, 11.7 - 5, 10, 10), 0, 90 * 16);
    p.drawArc(QRectF(4.3 - 8.5, 11.7 - 8.5, 17, 17), 0, 90 * 16);
}

// The head is drawn in a frame that is translated and then rotated by -22 degrees. restore returns
// to the plain square before the stem and the flag are drawn.
void musicnote(QPainter& p, const QColor& c) {
    outlined(p, c, darkOf(c));
    p.save();
    p.translate(5.2, 12.4);
    p.rotate(-22);
    p.drawEllipse(QPointF(0, 0), 3.2, 2.3);
    p.restore();
    p.drawRect(QRectF(7.3, 2, 1.6, 10.5));
    QPainterPath flag;
    flag.moveTo(8.9, 2);
    flag.cubicTo(9.5, 5, 13.5, 5, 12.5, 9.5);
    flag.cubicTo(12.2, 7, 10.5, 6.5, 8.9, 6.2);
    flag.closeSubpath();
    p.drawPath(flag);
}

// Draws a lighter groove ring inside the disc, then a white hub in the centre.
void disc(QPainter& p, const QColor& c) {
    outlined(p, c, darkOf(c));
    p.drawEllipse(QPointF(8, 8), 7, 7);
    stroked(p, lightOf(c, 0.55), 0.8);
    p.drawEllipse(QPointF(8, 8), 4.4, 4.4);
    outlined(p, Qt::white, darkOf(c), 0.8);
    p.drawEllipse(QPointF(8, 8), 1.8, 1.8);
}

void gear(QPainter& p, const QColor& c, bool hasGlyph) {
    QPolygonF cog;
    const QPointF centre(8, 8);
    for (int tooth = 0; tooth < 8; ++tooth) {
        const double a = tooth * 45.0;
        cog << polar(centre, 5.4, a - 17) << polar(centre, 7.4, a - 9) << polar(centre, 7.4, a + 9)
            << polar(centre, 5.4, a + 17);
    }
    outlined(p, c, darkOf(c));
    p.drawPolygon(cog);
    outlined(p, Qt::white, darkOf(c), 0.8);
    const double hole = hasGlyph ? 4.3 : 2.2;
    p.drawEllipse(centre, hole, hole);
}

void person(QPainter& p, const QColor& c) {
    outlined(p, c, darkOf(c));
    QPainterPath body;
    body.moveTo(1.8, 15.2);
    body.cubicTo(1.8, 9.5, 14.2, 9.5, 14.2, 15.2);
    body.closeSubpath();
    p.drawPath(body);
    p.drawEllipse(QPointF(8, 5.2), 3.4, 3.6);
}

// Draws a frame around a light inner panel, with a green polygon and a yellow disc painted over
// the panel without a pen.
void frame(QPainter& p, const QColor& c) {
    outlined(p, c, darkOf(c));
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
    outlined(p, QColor(0xCD, 0xE6, 0xFF), darkOf(c), 0.6);
    p.drawRect(QRectF(3, 4, 10, 8));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3C, 0x8D, 0x3C));
    p.drawPolygon(QPolygonF({{3, 12}, {6.5, 7.3}, {9, 10}, {10.6, 8.4}, {13, 12}}));
    p.setBrush(QColor(0xF4, 0xC4, 0x30));
    p.drawEllipse(QPointF(10.6, 6.1), 1.2, 1.2);
}

// A dark square with four rows of white holes down each side; the middle panel takes `c`.
void film(QPainter& p, const QColor& c) {
    outlined(p, QColor(0x33, 0x33, 0x33), QColor(0x10, 0x10, 0x10));
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (double y : {2.6, 5.6, 8.6, 11.6}) {
        p.drawRect(QRectF(2.3, y, 1.2, 1.6));
        p.drawRect(QRectF(12.5, y, 1.2, 1.6));
    }
    outlined(p, c, darkOf(c), 0.6);
    p.drawRect(QRectF(4.5, 3, 7, 10));
}

// Each stroke is drawn twice: first 3.2 wide in darkOf(c), then 1.8 wide in `c`. This leaves a
// dark border 0.7 units wide on each side.
void key(QPainter& p, const QColor& c) {
    for (const auto& [colour, width] : {std::pair{darkOf(c), 3.2}, std::pair{c, 1.8}}) {
        stroked(p, colour, width);
        p.drawEllipse(QPointF(5.2, 5.2), 3.2, 3.2);
        p.drawLine(QPointF(7.5, 7.5), QPointF(14, 14));
        p.drawLine(QPointF(11, 11), QPointF(12.8, 9.2));
        p.drawLine(QPointF(13, 13), QPointF(14.6, 11.4));
    }
}

void flag(QPainter& p, const QColor& c) {
    stroked(p, QColor(0x50, 0x50, 0x50), 1.4);
    p.drawLine(QPointF(3, 1.5), QPointF(3, 15));
    QPainterPath cloth;
    cloth.moveTo(3.7, 2);
    cloth.cubicTo(7, 0.5, 10, 3.5, 14, 2);
    cloth.lineTo(14, 9);
    cloth.cubicTo(10, 10.5, 7, 7.5, 3.7, 9);
    cloth.closeSubpath();
    outlined(p, c, darkOf(c));
    p.drawPath(cloth);
}

void clock(QPainter& p, const QColor& c) {
    outlined(p, Qt::white, c, 1.6);
    p.drawEllipse(QPointF(8, 8), 6.6, 6.6);
    stroked(p, QColor(0x30, 0x30, 0x30), 1.2);
    p.drawLine(QPointF(8, 8), QPointF(8, 3.8));
    p.drawLine(QPointF(8, 8), QPointF(11, 9.6));
}

// The clapper is drawn before the body so the body overlaps its top; the small knob goes on last.
void bell(QPainter& p, const QColor& c) {
    outlined(p, c, darkOf(c));
    p.drawEllipse(QPointF(8, 14), 1.6, 1.6);
    QPainterPath body;
    body.moveTo(1.8, 12.6);
    body.cubicTo(4, 11, 3, 3, 8, 2.8);
    body.cubicTo(13, 3, 12, 11, 14.2, 12.6);
    body.closeSubpath();
    p.drawPath(body);
    p.drawEllipse(QPointF(8, 2), 1.1, 1.1);
}

// Ten points at 36-degree steps starting at -90 (straight up). Even steps lie on radius 7.4 and
// odd steps on radius 3.0.
void star(QPainter& p, const QColor& c) {
    QPolygonF points;
    for (int i = 0; i < 10; ++i) {
        points << polar(QPointF(8, 8.6), i % 2 ? 3.0 : 7.4, -90 + i * 36);
    }
    outlined(p, c, darkOf(c));
    p.drawPolygon(points);
}

}  // namespace

// Returns false for an unknown name and leaves `place` untouched. `place` arrives as drawShape's
// corner badge, and branches that do not assign it keep that badge. gear and film assign a
// two-member list, which resets `badge` to false and puts their glyph inside the shape.
bool drawSymbolShape(QPainter& p, const std::string& shape, const QColor& c, bool hasGlyph,
                     GlyphPlace& place) {
    if (shape == "gear") {
        gear(p, c, hasGlyph);
        place = {QRectF(4.9, 4.9, 6.2, 6.2), darkOf(c)};
    } else if (shape == "film") {
        film(p, c);
        place = {QRectF(5, 4.5, 6, 7), isLight(c) ? QColor(0x20, 0x20, 0x20) : QColor(Qt::white)};
    } else if (shape == "globe") {
        globe(p, c);
    } else if (shape == "envelope") {
        envelope(p, c);
    } else if (shape == "feed") {
        feed(p, c);
    } else if (shape == "musicnote") {
        musicnote(p, c);
    } else if (shape == "disc") {
        disc(p, c);
    } else if (shape == "person") {
        person(p, c);
    } else if (shape == "frame") {
        frame(p, c);
    } else if (shape == "key") {
        key(p, c);
        // moveLeft keeps the width, so the badge moves from x 6.9–15.9 to x 0.4–9.4 and stays at y
        // 6.9.
        place.rect.moveLeft(0.4);  // the key's bit fills the right corner
    } else if (shape == "flag") {
        flag(p, c);
    } else if (shape == "clock") {
        clock(p, c);
    } else if (shape == "bell") {
        bell(p, c);
    } else if (shape == "star") {
        star(p, c);
    } else {
        return false;
    }
    return true;
}

}  // namespace quib::icongen
