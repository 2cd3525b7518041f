#pragma once
// The colour mapper's drawing, kept as plain pixels: a click takes its colour from what was
// drawn, so the rules (grid lines, black background, frames, the map search) are checked here
// without a screen. The window only shows the pixels.
#include <optional>
#include <vector>

#include "images/colour_sample.h"

namespace quib {

struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool contains(int x, int y) const {
        return x >= left && y >= top && x < left + width && y < top + height;
    }
    bool empty() const { return width <= 0 || height <= 0; }
    bool operator==(const PixelRect&) const = default;
};

// Where things go for a screen density: cells of 60 x 30 pixels (scaled above 96 dots per
// inch), a menu grid of 4 x 3 cells and a map area of 4 x 4 cells below it.
struct MapperLayout {
    int cellWidth = 60;
    int cellHeight = 30;
    int gap = 4;
    int labelHeight = 16;
    PixelRect topBar;
    PixelRect menuGrid;
    PixelRect mapArea;
    int width = 0;
    int height = 0;
};
MapperLayout mapperLayout(int dotsPerInch);

inline const Rgb kGridColour{47, 50, 54};
inline const Rgb kFrameColour{255, 255, 0};

class MapperPicture {
public:
    MapperPicture(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    Rgb at(int x, int y) const;
    void set(int x, int y, const Rgb& colour);
    void fill(const PixelRect& rect, const Rgb& colour);
    void outline(const PixelRect& rect, const Rgb& colour);
    // `source` (row by row, `sourceWidth` wide) stretched into `rect`.
    void stretch(const std::vector<Rgb>& source, int sourceWidth, const PixelRect& rect);

private:
    int m_width;
    int m_height;
    std::vector<Rgb> m_pixels;
};

// Black background, the map stretched into its area, grid lines and the menu colours in
// reading order (four a row).
void paintMapper(MapperPicture& picture, const MapperLayout& layout, const std::vector<Rgb>& menu,
                 const std::vector<Rgb>& map, int mapWidth);
// The menu cell of entry `index`.
PixelRect menuCell(const MapperLayout& layout, int index);

// The run of `picture`'s colour at (x, y) to the left, right, up and down inside `bounds`:
// horizontal run x vertical run. None when narrower or lower than 2 pixels.
std::optional<PixelRect> frameArea(const MapperPicture& picture, const PixelRect& bounds, int x,
                                   int y);
// The map's top-left pixel, then every 4th pixel of every 4th row (from 4 pixels in): the
// first that has `colour`.
std::optional<std::pair<int, int>> searchMap(const MapperPicture& picture, const PixelRect& map,
                                             const Rgb& colour);
// The colour a click at (x, y) takes from the drawing; none inside a framed rectangle (the map
// frame or the menu frame, empty when absent) or on black.
std::optional<Rgb> clickedColour(const MapperPicture& picture, int x, int y,
                                 const PixelRect& mapFrame, const PixelRect& menuFrame);
// Index of `colour` in `menu`, or -1.
int menuIndexOf(const std::vector<Rgb>& menu, const Rgb& colour);
// Removes entry `index`; false (nothing removed) with four colours or fewer.
bool removeMenuColour(std::vector<Rgb>& menu, int index);
inline constexpr int kMinMenuColours = 4;

}  // namespace quib
