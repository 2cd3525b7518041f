#pragma once
// The shapes that tell icon families apart, drawn in a 16 by 16 unit square.
#include <QColor>
#include <QPainter>
#include <QRectF>
#include <string>

namespace quib::icongen {

// Where a shape leaves room for its glyph: inside the shape, or in a round badge at the
// corner when the shape is a picture of its own (a key, a note, a globe).
struct GlyphPlace {
    QRectF rect;
    QColor colour;
    bool badge = false;
};

QColor paletteColour(const std::string& name);
QColor darkOf(const QColor& colour);
QColor lightOf(const QColor& colour, double whiteShare);
bool isLight(const QColor& colour);

// Draws `shape` filled with `colour` into the painter's 16-unit square. `hasGlyph` lets a
// shape leave out the detail its glyph would cover.
GlyphPlace drawShape(QPainter& p, const std::string& shape, const QColor& colour, bool hasGlyph);

// Shapes of symbols (music, keys, people ...); called by drawShape.
bool drawSymbolShape(QPainter& p, const std::string& shape, const QColor& colour, bool hasGlyph,
                     GlyphPlace& place);

}  // namespace quib::icongen
