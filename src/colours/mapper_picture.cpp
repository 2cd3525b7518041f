// The colour mapper's drawing and its searches.
#include "colours/mapper_picture.h"

#include <cmath>

namespace quib {

// At 96 dots per inch or less the default sizes stay; above that each size is scaled and rounded,
// e.g. 144 dpi (scale 1.5) gives 90 x 45 cells, a gap of 6 and labels 24 high.
MapperLayout mapperLayout(int dotsPerInch) {
    MapperLayout layout;
    if (dotsPerInch > 96) {
        const double scale = dotsPerInch / 96.0;
        layout.cellWidth = static_cast<int>(std::lround(60 * scale));
        layout.cellHeight = static_cast<int>(std::lround(30 * scale));
        layout.gap = static_cast<int>(std::lround(4 * scale));
        layout.labelHeight = static_cast<int>(std::lround(16 * scale));
    }
    // The side margin is a third of a cell, e.g. 20 for 60-pixel cells, which makes the width 4 *
    // 60 + 2 * 20 = 280.
    const int margin = layout.cellWidth / 3;
    const int gridWidth = 4 * layout.cellWidth;
    layout.width = gridWidth + 2 * margin;
    layout.topBar = {0, 0, layout.width, 2 * layout.cellHeight};
    // Traced at the defaults: the menu starts at 60 + 16 + 4 = 80, the map at 80 + 90 + 8 + 16 =
    // 194, and the height is 194 + 120 + 20 = 334.
    const int menuTop = layout.topBar.height + layout.labelHeight + layout.gap;
    layout.menuGrid = {margin, menuTop, gridWidth, 3 * layout.cellHeight};
    const int mapTop = menuTop + layout.menuGrid.height + 2 * layout.gap + layout.labelHeight;
    layout.mapArea = {margin, mapTop, gridWidth, 4 * layout.cellHeight};
    layout.height = mapTop + layout.mapArea.height + margin;
    return layout;
}

MapperPicture::MapperPicture(int width, int height)
    : m_width(width),
      m_height(height),
      m_pixels(static_cast<size_t>(width) * static_cast<size_t>(height)) {}

// Outside the picture the result is the default Rgb, the same value paintMapper clears with, so
// searches that step past an edge meet background.
Rgb MapperPicture::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return {};
    return m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)];
}

// Writes outside the picture are dropped, so fill, outline and stretch may be given rectangles
// that reach past the edges.
void MapperPicture::set(int x, int y, const Rgb& colour) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)] =
        colour;
}

void MapperPicture::fill(const PixelRect& rect, const Rgb& colour) {
    for (int y = rect.top; y < rect.top + rect.height; ++y)
        for (int x = rect.left; x < rect.left + rect.width; ++x) set(x, y, colour);
}

// Draws a one-pixel border on the rectangle's own outermost pixels; right and bottom are the last
// pixels inside it.
void MapperPicture::outline(const PixelRect& r, const Rgb& colour) {
    if (r.empty()) return;
    const int right = r.left + r.width - 1;
    const int bottom = r.top + r.height - 1;
    for (int x = r.left; x <= right; ++x) {
        set(x, r.top, colour);
        set(x, bottom, colour);
    }
    for (int y = r.top; y <= bottom; ++y) {
        set(r.left, y, colour);
        set(right, y, colour);
    }
}

void MapperPicture::stretch(const std::vector<Rgb>& source, int sourceWidth, const PixelRect& r) {
    if (sourceWidth <= 0 || source.empty() || r.empty()) return;
    // The height comes from integer division, so a trailing part row of the source is ignored.
    const int sourceHeight = static_cast<int>(source.size()) / sourceWidth;
    if (sourceHeight <= 0) return;
    for (int y = 0; y < r.height; ++y) {
        // Nearest-pixel scaling: an 8-wide source in a 32-wide rectangle gives sx = x * 8 / 32, so
        // each source pixel covers 4 columns.
        const int sy = y * sourceHeight / r.height;
        for (int x = 0; x < r.width; ++x) {
            const int sx = x * sourceWidth / r.width;
            set(r.left + x, r.top + y,
                source[static_cast<size_t>(sy) * static_cast<size_t>(sourceWidth) +
                       static_cast<size_t>(sx)]);
        }
    }
}

// Four cells a row in reading order: index 5 is column 1 of row 1. Indices above 11 give cells
// below the grid.
PixelRect menuCell(const MapperLayout& layout, int index) {
    return {layout.menuGrid.left + (index % 4) * layout.cellWidth,
            layout.menuGrid.top + (index / 4) * layout.cellHeight, layout.cellWidth,
            layout.cellHeight};
}

void paintMapper(MapperPicture& picture, const MapperLayout& layout, const std::vector<Rgb>& menu,
                 const std::vector<Rgb>& map, int mapWidth) {
    // The order matters: the background is cleared first, then the map is stretched, then the grid
    // and cells are drawn over it.
    picture.fill({0, 0, picture.width(), picture.height()}, {});
    picture.stretch(map, mapWidth, layout.mapArea);
    const PixelRect& grid = layout.menuGrid;
    // The lines sit on cell boundaries. The extra pixel of width lets the bottom line meet the
    // last vertical line at the corner.
    for (int row = 0; row <= 3; ++row)
        picture.fill({grid.left, grid.top + row * layout.cellHeight, grid.width + 1, 1},
                     kGridColour);
    for (int column = 0; column <= 4; ++column)
        picture.fill({grid.left + column * layout.cellWidth, grid.top, 1, grid.height},
                     kGridColour);
    // Cells are filled inside their lines, so the grid stays visible between equal colours.
    for (size_t i = 0; i < menu.size() && i < 12; ++i) {
        const PixelRect cell = menuCell(layout, static_cast<int>(i));
        // The cell is shifted one pixel right and down and made one pixel smaller, so its own top
        // and left lines and the next cell's lines stay visible.
        picture.fill({cell.left + 1, cell.top + 1, cell.width - 1, cell.height - 1}, menu[i]);
    }
}

// Only the row and the column through (x, y) are measured, not the whole area of that colour;
// right and bottom end one past the run. A run covering x = 8..13 gives left 8 and width 6.
std::optional<PixelRect> frameArea(const MapperPicture& picture, const PixelRect& bounds, int x,
                                   int y) {
    if (!bounds.contains(x, y)) return std::nullopt;
    const Rgb colour = picture.at(x, y);
    int left = x;
    int right = x + 1;
    int top = y;
    int bottom = y + 1;
    while (left > bounds.left && picture.at(left - 1, y) == colour) --left;
    while (right < bounds.left + bounds.width && picture.at(right, y) == colour) ++right;
    while (top > bounds.top && picture.at(x, top - 1) == colour) --top;
    while (bottom < bounds.top + bounds.height && picture.at(x, bottom) == colour) ++bottom;
    // A run of one pixel in either direction is not taken as an area.
    if (right - left < 2 || bottom - top < 2) return std::nullopt;
    return PixelRect{left, top, right - left, bottom - top};
}

std::optional<std::pair<int, int>> searchMap(const MapperPicture& picture, const PixelRect& map,
                                             const Rgb& colour) {
    if (map.empty()) return std::nullopt;
    // The top-left is tested on its own because the loops below start 4 pixels in.
    if (picture.at(map.left, map.top) == colour) return std::make_pair(map.left, map.top);
    // Only the sampled grid is tested, so a patch of the colour that covers no sampled pixel is
    // not found.
    for (int y = map.top; y < map.top + map.height; y += 4)
        for (int x = map.left + 4; x < map.left + map.width; x += 4)
            if (picture.at(x, y) == colour) return std::make_pair(x, y);
    return std::nullopt;
}

std::optional<Rgb> clickedColour(const MapperPicture& picture, int x, int y,
                                 const PixelRect& mapFrame, const PixelRect& menuFrame) {
    // An empty frame contains no point, so an absent frame blocks nothing.
    if (mapFrame.contains(x, y) || menuFrame.contains(x, y)) return std::nullopt;
    const Rgb colour = picture.at(x, y);
    // Clicks on the background colour never give a colour.
    if (colour == Rgb{}) return std::nullopt;
    return colour;
}

// With duplicate entries the first, lowest index is returned.
int menuIndexOf(const std::vector<Rgb>& menu, const Rgb& colour) {
    for (size_t i = 0; i < menu.size(); ++i)
        if (menu[i] == colour) return static_cast<int>(i);
    return -1;
}

bool removeMenuColour(std::vector<Rgb>& menu, int index) {
    // The size check comes first: with four entries or fewer nothing is removed, even when the
    // index is valid.
    if (static_cast<int>(menu.size()) <= kMinMenuColours) return false;
    if (index < 0 || index >= static_cast<int>(menu.size())) return false;
    menu.erase(menu.begin() + index);
    return true;
}

}  // namespace quib
