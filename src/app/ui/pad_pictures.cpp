/*
 * Draws the pad window's small pictures with QPainter instead of loading them from files.
 * drawPadPicture makes a transparent 16-pixel pixmap through blank and hands each value to either
 * the scroller-piece painter or the header-glyph painter. drawPadCursor paints one of two 32-pixel
 * cursors. Each picture holds ratio times its pixel size in device pixels, with a matching device
 * pixel ratio, so the drawing code always works in 16 or 32 logical coordinates.
 */
#include "app/ui/pad_pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace quib::ui {

namespace {

constexpr int kPieceSize = 16;
const QColor kInk(0x30, 0x30, 0x30);
const QColor kAccent(0x2a, 0x6f, 0xc9);

// Glyphs use logical 16 x 16 coordinates and one rounded ink pen; the accent fills mark the tree
// nodes, the list bullets and the icon tiles.
void drawHeaderGlyph(QPainter& p, PadPicture which) {
    p.setPen(QPen(kInk, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    switch (which) {
        case PadPicture::GoTree:
            p.drawLine(QPointF(4, 3), QPointF(4, 13));
            p.drawLine(QPointF(4, 7), QPointF(9, 7));
            p.drawLine(QPointF(4, 12), QPointF(9, 12));
            p.fillRect(QRectF(2.5, 1.5, 4, 3), kAccent);
            p.fillRect(QRectF(9.5, 5.5, 4, 3), kAccent);
            p.fillRect(QRectF(9.5, 10.5, 4, 3), kAccent);
            break;
        case PadPicture::Minimize:
            p.drawLine(QPointF(3, 12.5), QPointF(13, 12.5));
            break;
        case PadPicture::ListMode:
            for (double y : {4.0, 8.0, 12.0}) {
                p.fillRect(QRectF(2.5, y - 1, 2, 2), kAccent);
                p.drawLine(QPointF(6.5, y), QPointF(13.5, y));
            }
            break;
        case PadPicture::IconMode:
            for (double x : {2.5, 9.5})
                for (double y : {2.5, 9.5}) p.fillRect(QRectF(x, y, 4, 4), kAccent);
            break;
        // Eight spokes, one every 45 degrees, run from radius 4.6 to 6.4, just outside the 3.2
        // hub; save and restore undo each translate and rotate, so every step starts from the
        // unrotated origin.
        default:  // Settings: a wheel with spokes
            p.drawEllipse(QPointF(8, 8), 3.2, 3.2);
            for (int step = 0; step < 8; ++step) {
                p.save();
                p.translate(8, 8);
                p.rotate(step * 45.0);
                p.drawLine(QPointF(0, -4.6), QPointF(0, -6.4));
                p.restore();
            }
            break;
    }
}

void drawScrollerPiece(QPainter& p, PadPicture which) {
    p.setPen(Qt::NoPen);
    switch (which) {
        case PadPicture::ScrollerTrack:
            p.fillRect(QRectF(0, 6, kPieceSize, 4), QColor(0xc8, 0xc8, 0xc8));
            break;
        case PadPicture::ScrollerThumb:
            p.setBrush(kAccent);
            p.drawRoundedRect(QRectF(3, 1, 10, 14), 3, 3);
            break;
        default: {  // the arrows at both ends
            // Any other scroller value is drawn as an arrow: the less arrow's tip sits at x 4
            // pointing left, the other's at x 12 pointing right.
            const bool less = which == PadPicture::ScrollerLess;
            QPolygonF arrow = less ? QPolygonF({{11, 3}, {4, 8}, {11, 13}})
                                   : QPolygonF({{5, 3}, {12, 8}, {5, 13}});
            p.setBrush(kInk);
            p.drawPolygon(arrow);
            break;
        }
    }
}

// The pixmap holds pixels * ratio device pixels, e.g. 32 x 32 at ratio 2, and the device pixel
// ratio makes it paint at pixels logical pixels; the transparent fill leaves every undrawn part
// see-through.
QPixmap blank(int pixels, int ratio) {
    QPixmap picture(pixels * ratio, pixels * ratio);
    picture.fill(Qt::transparent);
    picture.setDevicePixelRatio(ratio);
    return picture;
}

}  // namespace

QPixmap drawPadPicture(PadPicture which, int ratio) {
    QPixmap picture = blank(kPieceSize, ratio);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // Relies on the enum order: every value from ScrollerTrack on is a scroller piece, and every
    // earlier one is a header glyph.
    if (which >= PadPicture::ScrollerTrack)
        drawScrollerPiece(p, which);
    else
        drawHeaderGlyph(p, which);
    return picture;
}

QCursor drawPadCursor(PadCursor which) {
    QPixmap picture = blank(32, 1);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // A white border under black strokes keeps the cursor visible on any picture.
    for (const auto& [colour, width] :
         {std::pair{QColor(Qt::white), 4.0}, {QColor(Qt::black), 2.0}}) {
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        if (which == PadCursor::Scroller) {
            p.drawLine(QPointF(5, 16), QPointF(27, 16));
            p.drawPolyline(QPolygonF({{10, 11}, {5, 16}, {10, 21}}));
            p.drawPolyline(QPolygonF({{22, 11}, {27, 16}, {22, 21}}));
        } else {
            p.drawEllipse(QPointF(14, 14), 7, 7);
            p.drawLine(QPointF(19, 19), QPointF(27, 27));
            p.drawLine(QPointF(11, 14), QPointF(17, 14));
            p.drawLine(QPointF(14, 11), QPointF(14, 17));
        }
    }
    // The painter is ended before the pixmap goes to QCursor, so all strokes are in it; 16, 16
    // puts the hot spot in the middle of the 32-pixel picture.
    p.end();
    return QCursor(picture, 16, 16);
}

}  // namespace quib::ui
