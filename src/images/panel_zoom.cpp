/*
 * Computes the zoom steps of the image panel from the current factor. Positive factors multiply
 * the picture's sides and negative ones divide them, and the in and out steps skip 0 and -1.
 */
#include "images/panel_zoom.h"

#include <cstdlib>

namespace quib {

namespace {

constexpr int kMaxFactor = 16;
constexpr int kMaxSide = 4000;
constexpr int kMaxSides = 6000;

}  // namespace

Size zoomedSize(Size picture, int factor) {
    if (factor >= 1) return {picture.width * factor, picture.height * factor};
    return {picture.width / -factor, picture.height / -factor};
}

std::optional<int> zoomInFactor(int factor, Size picture) {
    if (factor >= kMaxFactor) return std::nullopt;
    // From -2 the next step is 1. At factor 13, a 300 x 200 picture would reach 4200 x 2800 at 14,
    // so the step is refused.
    const int next = factor == -2 ? 1 : factor + 1;
    const Size view = zoomedSize(picture, next);
    if (view.width > kMaxSide || view.height > kMaxSide || view.width + view.height > kMaxSides)
        return std::nullopt;
    return next;
}

std::optional<int> zoomOutFactor(int factor) {
    // Only -16 lies below -15, so zooming out ends at 1/16.
    if (factor < -15) return std::nullopt;
    if (factor == 2) return 1;
    if (factor == 1) return -2;
    return factor - 1;
}

bool isSelectionDrag(int dx, int dy) {
    return std::abs(dx) > 5 && std::abs(dy) > 5;
}

}  // namespace quib
