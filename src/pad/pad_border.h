#pragma once
// The pad's border lines: a click on one extends the window to the opposite screen edge and
// back; with Ctrl to both edges of that direction; with Shift+Ctrl the window is maximised
// or made normal again.
namespace quib {

enum class PadSide { Left, Top, Right, Bottom };

// The screen edges a border command extends the window to (bits, any combination).
enum PadEdge { padEdgeLeft = 1, padEdgeTop = 2, padEdgeRight = 4, padEdgeBottom = 8 };

struct PadBorderCommand {
    bool maximise = false;  // maximise or make normal; `edges` is then 0
    int edges = 0;
    bool operator==(const PadBorderCommand&) const = default;
};

PadBorderCommand borderClick(PadSide side, bool ctrl, bool shift);

}  // namespace quib
