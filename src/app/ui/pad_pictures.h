#pragma once
// The pad window's own pictures, drawn rather than read: its header buttons, the pieces of
// its zoom scroller and its two extra mouse cursors. The image bank keeps what these give.
#include <QCursor>
#include <QPixmap>

#include "app/ui/image_bank.h"

namespace quib::ui {

// Header pictures are 16 pixels square, scroller pieces 16 wide and 16 high (the track is
// tiled), each times `ratio` (1 or 2) with that device pixel ratio.
QPixmap drawPadPicture(PadPicture which, int ratio);
// 32-pixel cursors with their hot spot in the middle.
QCursor drawPadCursor(PadCursor which);

}  // namespace quib::ui
