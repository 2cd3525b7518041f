/*
 * Computes image window sizes and places from plain sizes. The ratio helpers turn one side into
 * the other with half-up rounding, and keepRatio applies a lead and then the screen and minimum
 * limits. The command, caption, arrangement, exchange and Max helpers build on these. No function
 * keeps state; centredInDragged's carry is the only value handed from one call to the next.
 */
#include "images/window_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace quib {

namespace {

int roundHalfUp(double value) {
    return static_cast<int>(std::lround(value));
}

double ratioOf(Size picture) {
    // A picture with no height counts as square, so the ratio never divides by zero.
    return picture.height > 0 ? static_cast<double>(picture.width) / picture.height : 1.0;
}

Size widthLeads(int width, double ratio) {
    return {width, roundHalfUp(width / ratio)};
}
Size heightLeads(int height, double ratio) {
    return {roundHalfUp(height * ratio), height};
}

}  // namespace

Size initialWindowSize(Size picture, Size screen) {
    const int a = roundHalfUp(0.8 * screen.width);
    const int b = roundHalfUp(0.8 * screen.height);
    if (a <= 0 || b <= 0 || (picture.width <= a && picture.height <= b)) return picture;
    // Integer division plus one gives the divisor: 1600 x 1200 on 1280 x 1024 gives limits of 1024
    // x 819 and max(2, 2) = 2, so the window opens at 800 x 600.
    const int d = std::max(picture.width / a + 1, picture.height / b + 1);
    return {picture.width / d, picture.height / d};
}

Lead leadOfChange(Size before, Size after) {
    const int dw = std::abs(after.width - before.width);
    const int dh = std::abs(after.height - before.height);
    // Ties go to the height: equal non-zero changes of both sides give Lead::Height.
    if (dw > 0 && dw > dh) return Lead::Width;
    if (dh > 0) return Lead::Height;
    return Lead::None;
}

Lead leadOfDrag(int horizontalDistance, int verticalDistance) {
    return std::abs(horizontalDistance) > std::abs(verticalDistance) ? Lead::Width : Lead::Height;
}

Bounds centredInDragged(Bounds dragged, Size corrected, std::pair<int, int>& carry) {
    const int dx = dragged.width - corrected.width + carry.first;
    const int dy = dragged.height - corrected.height + carry.second;
    // The remainder keeps its sign, so a rectangle dragged smaller than the corrected size carries
    // -1. Example: dragged 101 wide, corrected 100 and carry 0 give a shift of 0 and a carry of 1;
    // the next step with the same difference shifts by 1 and carries 0.
    carry = {dx % 2, dy % 2};
    return {dragged.left + dx / 2, dragged.top + dy / 2, corrected.width, corrected.height};
}

int decorationAt(int x, int y, Size window, bool fillsScreen) {
    constexpr int kBand = 20;
    const bool inBand =
        x < kBand || y < kBand || x >= window.width - kBand || y >= window.height - kBand;
    if (!inBand) return 0;
    // The top band wins over the side bands, so the title bar shows even on a window that fills
    // the screen.
    if (y < kBand) return 2;
    return fillsScreen ? 0 : 1;
}

Size keepRatio(Size size, Size picture, Lead lead, const SizeLimits& limits) {
    if (picture.width <= 0 || picture.height <= 0) return size;
    const double r = ratioOf(picture);
    if (lead == Lead::Width) size = widthLeads(size.width, r);
    if (lead == Lead::Height) size = heightLeads(size.height, r);
    // Order matters: each later limit may undo an earlier one, and the minimum height, applied
    // last, wins. Example: a 4:3 picture led by height 1100 on 1280 x 1024 becomes 1467 x 1100,
    // and the width limit of 1276 then makes it 1276 x 957.
    const int margin = limits.maxState ? 0 : 4;
    const int maxWidth = limits.screen.width - margin;
    const int maxHeight = limits.screen.height - margin;
    // A screen side of 0 skips that side's limit.
    if (limits.screen.width > 0 && size.width > maxWidth) size = widthLeads(maxWidth, r);
    if (limits.screen.height > 0 && size.height > maxHeight) size = heightLeads(maxHeight, r);
    if (size.width < limits.minWidth) size = widthLeads(limits.minWidth, r);
    if (size.height < limits.minHeight) size = heightLeads(limits.minHeight, r);
    return size;
}

Size commandSize(SizeCommand command, Size picture, Size screen) {
    const double r = ratioOf(picture);
    switch (command) {
        case SizeCommand::Full:
            return picture;
        case SizeCommand::TwoThirds:
            return heightLeads(roundHalfUp(picture.height * 2.0 / 3), r);
        case SizeCommand::Half:
            // Halves both sides by integer division, without the ratio helpers.
            return {picture.width / 2, picture.height / 2};
        case SizeCommand::ThirdOfScreen:
            return heightLeads(screen.height / 3, r);
        case SizeCommand::QuarterOfScreen:
            return heightLeads(screen.height / 4, r);
    }
    // Reached only for a value outside the listed commands.
    return picture;
}

std::string captionHead(int slotNumber, const std::string& fileName, bool keepOpen,
                        bool minimized) {
    std::string head = minimized ? "- [" : "[";
    if (keepOpen) head += "+";
    return head + std::to_string(slotNumber) + "] " + fileName;
}

std::string windowCaption(const std::string& head, Size view, Size picture) {
    const int percent =
        picture.height > 0 ? roundHalfUp(view.height / (picture.height / 100.0)) : 0;
    return head + " - " + std::to_string(percent) + " %  " + std::to_string(view.width) + "x" +
           std::to_string(view.height) + "  (" + std::to_string(picture.width) + "x" +
           std::to_string(picture.height) + ")";
}

namespace {

int arrangedWidth(Size picture, int rowHeight, int minWidth) {
    // The width a picture takes in a row of `rowHeight`, from its ratio and never below minWidth;
    // a picture with no height takes minWidth.
    if (picture.height <= 0) return minWidth;
    return std::max(roundHalfUp(static_cast<double>(rowHeight) / picture.height * picture.width),
                    minWidth);
}

int rowsNeeded(const std::vector<Size>& pictures, Size screen, int rowHeight, int minWidth) {
    int rows = 1, left = 0;
    for (const Size& picture : pictures) {
        const int width = arrangedWidth(picture, rowHeight, minWidth);
        // A window starts a new row only when the row already holds one, so a window wider than
        // the screen still gets a row to itself.
        if (left > 0 && left + width > screen.width) {
            ++rows;
            left = 0;
        }
        left += width;
    }
    return rows;
}

}  // namespace

std::vector<Bounds> arrangeWindows(const std::vector<Size>& pictures, Size screen, int minWidth) {
    if (pictures.empty() || screen.height <= 0) return {};
    int n = 1;
    const int most = std::max<int>(static_cast<int>(pictures.size()), 1);
    while (n < most && rowsNeeded(pictures, screen, screen.height / n, minWidth) > n) ++n;
    const int rowHeight = screen.height / n;
    std::vector<Bounds> placed;
    int left = 0, top = 0;
    for (const Size& picture : pictures) {
        const int width = arrangedWidth(picture, rowHeight, minWidth);
        if (left > 0 && left + width > screen.width) {
            top += rowHeight;
            left = 0;
        }
        placed.push_back({left, top, width, rowHeight});
        left += width;
    }
    return placed;
}

std::optional<int> neighbourSlot(const std::vector<bool>& eligible, int slot, bool forward) {
    const int step = forward ? 1 : -1;
    for (int i = slot + step; i >= 0 && i < static_cast<int>(eligible.size()); i += step)
        if (eligible[static_cast<size_t>(i)]) return i;
    return std::nullopt;
}

std::pair<Bounds, Bounds> exchangedBounds(Bounds self, Bounds other, bool forward) {
    const int w = self.width, h = self.height;
    Bounds newSelf = self;
    Bounds newOther = other;
    newSelf.width = other.width;
    newSelf.height = other.height;
    // Only windows in the same row move: the right-hand window of the pair shifts so the pair's
    // outer edges stay. Example, forward: self at 0,0 sized 400x300 and other at 400,0 sized
    // 200x300 become self at 0, 200 wide, and other at 200, 400 wide.
    if (self.top == other.top) {
        if (forward)
            newOther.left = other.left + other.width - w;
        else
            newSelf.left = self.left + w - other.width;
    }
    newOther.width = w;
    newOther.height = h;
    return {newSelf, newOther};
}

Bounds maxBounds(Size picture, Size screen, std::pair<int, int> remembered) {
    // Asks keepRatio for the full screen height with no margin; the screen width limit then
    // shrinks a wide picture.
    const Size size =
        keepRatio({0, screen.height}, picture, Lead::Height, SizeLimits{screen, 0, 0, true});
    if (remembered.first != 0 || remembered.second != 0)
        return {remembered.first, remembered.second, size.width, size.height};
    return {(screen.width - size.width) / 2, 1, size.width, size.height};
}

}  // namespace quib
