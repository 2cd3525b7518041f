/*
 * Sorts pointer moves into bar drags or clicks.
 */
#include "pad/bar_drag.h"

#include <cstdlib>

namespace quib {

BarDrag barForDrag(int dx, int dy) {
    // A vertical move must reach 24 pixels and exceed the horizontal one; a tie is no drag.
    if (std::abs(dy) < kBarDragDistance || std::abs(dy) <= std::abs(dx)) return BarDrag::None;
    return dy < 0 ? BarDrag::HistoryBar : BarDrag::ImageBar;
}

bool isClickMove(int dx, int dy) {
    return std::abs(dx) < kBarDragDistance && std::abs(dy) < kBarDragDistance;
}

}  // namespace quib
