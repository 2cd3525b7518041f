#pragma once
// The zoom of the image panel: a factor 1 (100 %), 2..16 (enlarged) or -2..-16 (reduced to
// 1/16), never 0 or -1. Zooming in is refused when the view would pass 4000 pixels a side or
// 6000 both sides together.
#include <optional>

#include "images/window_geometry.h"

namespace quib {

// The view of a picture at a factor.
Size zoomedSize(Size picture, int factor);

// The factor after "Zoom In"; none when refused (at 16, or the view too large): a beep.
std::optional<int> zoomInFactor(int factor, Size picture);
// The factor after "Zoom Out"; none below -15: a beep.
std::optional<int> zoomOutFactor(int factor);

// True when a rubber band from `start` to `end` makes a selection (moved more than 5 pixels
// both ways).
bool isSelectionDrag(int dx, int dy);

}  // namespace quib
