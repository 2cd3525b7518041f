#pragma once
// The size and place rules of image windows, as functions of picture and screen sizes so they
// hold without a window: the initial size, the aspect ratio kept on every resize, the size
// commands, the caption, the arrangement of all windows, and the next/exchange steps between
// window slots. The Qt windows only apply what these return.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quib {

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

struct Bounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Bounds&) const = default;
};

// Within 80 % of the screen a picture opens at its own size; a larger one is divided by the
// smallest whole number that brings both sides in (4000 x 3000 on 1280 x 1024 opens 1000 x 750).
Size initialWindowSize(Size picture, Size screen);

// Which side decides the other when the size changes.
enum class Lead { None, Width, Height };

// The lead for a size change that is not a drag of the frame: width when it changed more
// than the height, height when the height changed, else none.
Lead leadOfChange(Size before, Size after);
// The lead while a frame edge is dragged: width when the pointer is farther from the dragged
// edge horizontally than vertically.
Lead leadOfDrag(int horizontalDistance, int verticalDistance);

// The corrected size placed in the rectangle the frame was dragged to, centred in it (Ctrl
// held): shifted by half the size difference, the odd pixel of each side carried in `carry`
// to the next sizing step so a slow drag does not creep.
Bounds centredInDragged(Bounds dragged, Size corrected, std::pair<int, int>& carry);

// Window decorations shown while the pointer hovers near the edge: 0 the bare picture, 1 the
// sizing border, 2 title bar and border. (x, y) is the pointer relative to the window's
// top-left; the band reaches 20 pixels into the window. A window filling the screen's height
// or width gets no border alone.
int decorationAt(int x, int y, Size window, bool fillsScreen);

struct SizeLimits {
    Size screen;
    int minWidth = 0;
    int minHeight = 70;
    bool maxState = false;  // the screen itself is the limit, not 4 pixels less
};

// `size` corrected to the picture's ratio with `lead`, then held within the limits (width,
// then height, then the minimum width and height; the other side follows each time).
Size keepRatio(Size size, Size picture, Lead lead, const SizeLimits& limits);

// The size commands of the window menu.
enum class SizeCommand { Full, TwoThirds, Half, ThirdOfScreen, QuarterOfScreen };
Size commandSize(SizeCommand command, Size picture, Size screen);

// "[2] beach.jpg - 50 %  800x600  (1600x1200)"; "[+" while kept open, "- [" minimised.
std::string captionHead(int slotNumber, const std::string& fileName, bool keepOpen, bool minimized);
std::string windowCaption(const std::string& head, Size view, Size picture);

// The places of the windows with these picture sizes, in slot order: the fewest rows of equal
// height in which all fit side by side, each at least `minWidth` wide.
std::vector<Bounds> arrangeWindows(const std::vector<Size>& pictures, Size screen, int minWidth);

// The nearest slot after (before) `slot` whose window may take the focus; none at the end.
std::optional<int> neighbourSlot(const std::vector<bool>& eligible, int slot, bool forward);

// The new bounds of this window and the other when they change places; the other is the
// window after (forward) or before this one.
std::pair<Bounds, Bounds> exchangedBounds(Bounds self, Bounds other, bool forward);

// The screen-high "Max" size of a window showing `picture`, at `remembered` when that is not
// (0, 0), else centred at top 1.
Bounds maxBounds(Size picture, Size screen, std::pair<int, int> remembered);

}  // namespace quib
