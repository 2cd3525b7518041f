// Container shapes: pads, sheets, folders, books, tiles ... with room for a glyph inside.
#include "icon_shapes.h"

#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <map>

namespace quib::icongen {

namespace {

const QColor kInk(0x20, 0x20, 0x20);
const QColor kPaperLine(0x9A, 0xA8, 0xB8);

// Sets pen and brush together, so the next draw call fills with `fill` and outlines with `line`.
// The painter keeps whatever the previous part left, so each part of a shape calls this first.
// Round caps and joins soften corners at small sizes.
void outlined(QPainter& p, const QColor& fill, const QColor& line, double width = 1.0) {
    p.setPen(QPen(line, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
}

// Picks a glyph colour that stands out against the fill. Blue 2F6FD0 weighs about 103 in isLight,
// so its glyph is white; yellow F4C430 weighs about 193, so its glyph is ink.
QColor glyphOn(const QColor& fill) {
    return isLight(fill) ? kInk : QColor(Qt::white);
}

// Draws faint ruled lines, one for each value in `ys`, on paper shapes that have no glyph to cover
// them.
void ruledLines(QPainter& p, double left, double right, std::initializer_list<double> ys) {
    p.setPen(QPen(kPaperLine, 1.0));
    for (double y : ys) p.drawLine(QPointF(left, y), QPointF(right, y));
}

// White keeps white paper and gets a fixed gray band instead of darkOf. Any other colour gets
// paper mixed 65% toward white, so blue's 47 becomes 47 + 208 × 0.65 ≈ 182. The band is drawn
// after the paper and overlaps its top edge.
GlyphPlace notepad(QPainter& p, const QColor& c, bool hasGlyph) {
    const QColor paper = c == QColor(Qt::white) ? c : lightOf(c, 0.65);
    const QColor band = c == QColor(Qt::white) ? QColor(0x90, 0x90, 0x90) : darkOf(c);
    outlined(p, paper, darkOf(band));
    p.drawRect(QRectF(2.5, 2.5, 11, 12.5));
    outlined(p, band, darkOf(band));
    p.drawRect(QRectF(2.5, 1.5, 11, 3));
    if (!hasGlyph) ruledLines(p, 4.5, 11.5, {7.5, 10.0, 12.5});
    return {QRectF(3.5, 6, 9, 7.5), darkOf(band)};
}

// The folded corner is drawn after the body so it sits over the body's cut corner. The glyph
// colour is the palette's blue whatever `c` is.
GlyphPlace sheet(QPainter& p, const QColor& c, bool hasGlyph) {
    const QColor edge(0x60, 0x6A, 0x78);
    outlined(p, c, edge);
    p.drawPolygon(QPolygonF({{3, 1.5}, {10, 1.5}, {13.5, 5}, {13.5, 15}, {3, 15}}));
    outlined(p, QColor(0xD8, 0xDE, 0xE6), edge);
    p.drawPolygon(QPolygonF({{10, 1.5}, {10, 5}, {13.5, 5}}));
    if (!hasGlyph) ruledLines(p, 5, 11.5, {7.5, 9.5, 11.5, 13});
    return {QRectF(4, 6.5, 8.5, 7.5), QColor(0x2F, 0x6F, 0xD0)};
}

// The tab outline is drawn first and the front panel over it, so only the tab's top shows above y
// 6.5.
GlyphPlace folder(QPainter& p, const QColor& c) {
    outlined(p, darkOf(c).lighter(125), darkOf(c));
    p.drawPolygon(
        QPolygonF({{1.5, 3}, {6, 3}, {7.5, 4.5}, {14.5, 4.5}, {14.5, 13.5}, {1.5, 13.5}}));
    outlined(p, c, darkOf(c));
    p.drawRect(QRectF(1.5, 6.5, 13, 7));
    return {QRectF(3.5, 7.5, 9, 5), glyphOn(c)};
}

// The rim is the same gold for every `c`. When `c` equals the palette's "gold", the face switches
// to a lighter yellow so it does not blend into the rim.
GlyphPlace coin(QPainter& p, const QColor& c) {
    const QColor rim(0xC8, 0x96, 0x00);
    outlined(p, QColor(0xF2, 0xC2, 0x2E), darkOf(rim));
    p.drawEllipse(QPointF(8, 8), 7, 7);
    const QColor face = c == QColor(0xE0, 0xA8, 0x00) ? QColor(0xFF, 0xD8, 0x5A) : c;
    outlined(p, face, rim);
    p.drawEllipse(QPointF(8, 8), 5, 5);
    return {QRectF(4.6, 4.6, 6.8, 6.8), glyphOn(face)};
}

// Draws the board, then the white sheet, then the clip last so it overlaps the board's top edge.
GlyphPlace clipboard(QPainter& p, const QColor& c) {
    outlined(p, c, darkOf(c));
    p.drawRoundedRect(QRectF(2, 2, 12, 13.5), 1.5, 1.5);
    outlined(p, Qt::white, darkOf(c), 0.8);
    p.drawRect(QRectF(3.5, 4, 9, 10));
    outlined(p, QColor(0x70, 0x70, 0x70), QColor(0x40, 0x40, 0x40), 0.8);
    p.drawRoundedRect(QRectF(5.5, 1, 5, 3), 1, 1);
    return {QRectF(4.5, 5.5, 7, 7.5), darkOf(c)};
}

GlyphPlace badge(QPainter& p, const QColor& c) {
    outlined(p, c, darkOf(c));
    p.drawEllipse(QPointF(8, 8), 7, 7);
    return {QRectF(3.5, 3.5, 9, 9), glyphOn(c)};
}

GlyphPlace tile(QPainter& p, const QColor& c) {
    outlined(p, c, darkOf(c));
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2.5, 2.5);
    return {QRectF(3, 3.5, 10, 9), glyphOn(c)};
}

// The page strip is drawn first so the cover, which ends at y 13, overlaps its top. The spine is a
// darker band with no pen, laid over the cover's left two units.
GlyphPlace book(QPainter& p, const QColor& c) {
    outlined(p, QColor(0xF4, 0xF1, 0xE8), QColor(0x80, 0x80, 0x80), 0.8);
    p.drawRect(QRectF(4.5, 12.5, 9, 2.5));
    outlined(p, c, darkOf(c));
    p.drawRect(QRectF(3, 1.5, 10.5, 11.5));
    p.setPen(Qt::NoPen);
    p.setBrush(darkOf(c));
    p.drawRect(QRectF(3, 1.5, 2, 11.5));
    return {QRectF(5.5, 3.5, 7.5, 7.5), glyphOn(c)};
}

// The rounded box and the tail are added to one path, and simplified() merges them. The outline
// then runs around the union instead of across the tail's join.
GlyphPlace bubble(QPainter& p, const QColor& c) {
    QPainterPath path;
    path.addRoundedRect(QRectF(1.5, 2, 13, 9.5), 3, 3);
    path.addPolygon(QPolygonF({{4, 10.5}, {4, 14.5}, {8.5, 10.5}}));
    outlined(p, c, darkOf(c));
    p.drawPath(path.simplified());
    return {QRectF(4, 3.5, 8, 6.5), glyphOn(c)};
}

// The title bar is drawn over the white body. With no glyph, the empty window gets a chevron and a
// short line in the frame colour.
GlyphPlace window(QPainter& p, const QColor& c, bool hasGlyph) {
    outlined(p, Qt::white, darkOf(c));
    p.drawRect(QRectF(1.5, 2, 13, 12));
    outlined(p, c, darkOf(c));
    p.drawRect(QRectF(1.5, 2, 13, 3.5));
    if (!hasGlyph) {
        p.setPen(QPen(darkOf(c), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({{4, 8}, {6.5, 9.8}, {4, 11.6}}));
        p.drawLine(QPointF(8, 11.8), QPointF(11.5, 11.8));
    }
    return {QRectF(3.5, 6.8, 9, 6.2), darkOf(c)};
}

// The roof is drawn after the wall and covers its top edge. The door appears only when there is no
// glyph.
GlyphPlace house(QPainter& p, const QColor& c, bool hasGlyph) {
    outlined(p, c, darkOf(c));
    p.drawRect(QRectF(3, 7.5, 10, 7));
    outlined(p, darkOf(c), darkOf(darkOf(c)));
    p.drawPolygon(QPolygonF({{1, 8.5}, {8, 1.5}, {15, 8.5}}));
    if (!hasGlyph) {
        outlined(p, Qt::white, darkOf(c), 0.8);
        p.drawRect(QRectF(6.8, 10.5, 2.6, 4));
    }
    return {QRectF(4, 8.8, 8, 5), glyphOn(c)};
}

// A single thick stroke with no outline; the glyph place uses the line colour.
GlyphPlace line(QPainter& p, const QColor& c) {
    p.setPen(QPen(c, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(2.5, 8), QPointF(13.5, 8));
    return {QRectF(3, 3, 10, 10), c};
}

}  // namespace

// Uses the same sixteen names as colourNames(); any other name comes back magenta.
QColor paletteColour(const std::string& name) {
    static const std::map<std::string, QColor> palette = {
        {"yellow", QColor(0xF4, 0xC4, 0x30)},    {"white", QColor(0xFF, 0xFF, 0xFF)},
        {"blue", QColor(0x2F, 0x6F, 0xD0)},      {"navy", QColor(0x1F, 0x3A, 0x8A)},
        {"red", QColor(0xD9, 0x30, 0x25)},       {"green", QColor(0x2E, 0x9E, 0x44)},
        {"darkgreen", QColor(0x1B, 0x6E, 0x2F)}, {"orange", QColor(0xF0, 0x7F, 0x17)},
        {"gray", QColor(0x7A, 0x7A, 0x7A)},      {"silver", QColor(0xB8, 0xB8, 0xB8)},
        {"black", QColor(0x30, 0x30, 0x30)},     {"teal", QColor(0x13, 0x9B, 0x9B)},
        {"violet", QColor(0x7B, 0x4F, 0xC9)},    {"magenta", QColor(0xC2, 0x37, 0x9A)},
        {"brown", QColor(0x8B, 0x5A, 0x2B)},     {"gold", QColor(0xE0, 0xA8, 0x00)}};
    const auto hit = palette.find(name);
    return hit == palette.end() ? QColor(Qt::magenta) : hit->second;
}

// QColor::darker(150) divides the colour's brightness by 1.5.
QColor darkOf(const QColor& colour) {
    return colour.darker(150);
}

// Moves each channel `whiteShare` of the way toward 255 and rounds: 0 keeps the colour and 1 gives
// white.
QColor lightOf(const QColor& colour, double whiteShare) {
    const auto mix = [whiteShare](int v) { return int(std::lround(v + (255 - v) * whiteShare)); };
    return QColor(mix(colour.red()), mix(colour.green()), mix(colour.blue()));
}

// Weighted brightness using the usual luma weights; a value above 170 counts as light.
bool isLight(const QColor& colour) {
    return 0.299 * colour.red() + 0.587 * colour.green() + 0.114 * colour.blue() > 170;
}

// Tries container shapes by name first. Any other name goes to drawSymbolShape with a default
// place: a white, 9-unit badge at the lower right, which symbols that keep their glyph inside
// overwrite. A name that neither file knows draws a magenta tile and returns the tile's inner
// place.
GlyphPlace drawShape(QPainter& p, const std::string& shape, const QColor& c, bool hasGlyph) {
    if (shape == "notepad") return notepad(p, c, hasGlyph);
    if (shape == "sheet") return sheet(p, c, hasGlyph);
    if (shape == "folder") return folder(p, c);
    if (shape == "coin") return coin(p, c);
    if (shape == "clipboard") return clipboard(p, c);
    if (shape == "badge") return badge(p, c);
    if (shape == "tile") return tile(p, c);
    if (shape == "book") return book(p, c);
    if (shape == "bubble") return bubble(p, c);
    if (shape == "window") return window(p, c, hasGlyph);
    if (shape == "house") return house(p, c, hasGlyph);
    if (shape == "line") return line(p, c);
    GlyphPlace place{QRectF(6.9, 6.9, 9, 9), Qt::white, true};
    if (!drawSymbolShape(p, shape, c, hasGlyph, place)) return tile(p, QColor(Qt::magenta));
    return place;
}

}  // namespace quib::icongen
