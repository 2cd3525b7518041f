/*
 * Turns a click on a pad border line, together with its modifiers, into the screen edges to extend
 * to, or into a maximise toggle.
 */
#include "pad/pad_border.h"

namespace quib {

PadBorderCommand borderClick(PadSide side, bool ctrl, bool shift) {
    // Shift+Ctrl wins whatever the side; Shift alone changes nothing.
    if (ctrl && shift) return {true, 0};
    const bool sideways = side == PadSide::Left || side == PadSide::Right;
    // Ctrl on the left or right border gives both side edges; Ctrl on the top or bottom border
    // gives both top and bottom.
    if (ctrl) return {false, sideways ? padEdgeLeft | padEdgeRight : padEdgeTop | padEdgeBottom};
    switch (side) {
        case PadSide::Left:
            return {false, padEdgeRight};
        case PadSide::Right:
            return {false, padEdgeLeft};
        case PadSide::Top:
            return {false, padEdgeBottom};
        case PadSide::Bottom:
            break;
    }
    return {false, padEdgeTop};
}

}  // namespace quib
