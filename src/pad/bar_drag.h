#pragma once
// Pulling the pad's bars in and out with the mouse: a drag that goes mostly up switches the
// history bar, one that goes mostly down switches the image bar. A short move is still a
// click, so a shaking hand never hides a bar.
namespace quib {

enum class BarDrag { None, HistoryBar, ImageBar };

// How far the mouse must travel, in pixels, before a press counts as a drag.
constexpr int kBarDragDistance = 24;

// The bar that a drag by `dx`, `dy` (screen pixels, y down) switches.
BarDrag barForDrag(int dx, int dy);

// Whether a move by `dx`, `dy` is a click rather than any drag.
bool isClickMove(int dx, int dy);

}  // namespace quib
