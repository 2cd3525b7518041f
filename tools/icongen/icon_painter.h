#pragma once
// Draws the icons of the icon table as images of any size.
#include <QImage>

#include "icon_table.h"

namespace quib::icongen {

// The icon of one table row, `size` pixels square, transparent around the shape.
QImage drawIcon(const IconSpec& entry, int size);

// The link overlay: a small arrow box for the lower left corner, drawn over an item icon.
QImage drawLinkOverlay(int size);

}  // namespace quib::icongen
