/*
 * Tests the colour mapper picture. A layout is derived from the screen density, then a 2 x 1 map
 * and a five-colour menu are painted into a picture of the layout's size. Clicking, framing,
 * searching and removing menu colours are then checked against those pixels.
 */
#include "colours/mapper_picture.h"

#include <gtest/gtest.h>

namespace quib {
namespace {

const Rgb kRed{200, 0, 0};
const Rgb kBlue{0, 0, 200};

struct MapperTest : ::testing::Test {
    // At 96 dpi cells are 60 x 30 and the map area is four cells each way, 240 x 120.
    MapperLayout layout = mapperLayout(96);
    MapperPicture picture{layout.width, layout.height};
    std::vector<Rgb> menu{{10, 10, 10}, {20, 20, 20}, {30, 30, 30}, {40, 40, 40}, {50, 50, 50}};
    // A 2 x 1 map: left half red, right half blue.
    void paint() { paintMapper(picture, layout, menu, {kRed, kBlue}, 2); }
};

TEST_F(MapperTest, cells_scale_with_the_screen_density) {
    struct Case {
        int dpi, width, height;
    } cases[] = {{96, 60, 30}, {72, 60, 30}, {120, 75, 38}, {144, 90, 45}};
    for (const auto& c : cases) {
        EXPECT_EQ(mapperLayout(c.dpi).cellWidth, c.width) << c.dpi;
        EXPECT_EQ(mapperLayout(c.dpi).cellHeight, c.height) << c.dpi;
    }
    EXPECT_EQ(layout.mapArea.width, 240);
    EXPECT_EQ(layout.mapArea.height, 120);
}

// Black gives no colour, and so does any point inside the map or menu frame passed in; the empty
// rectangles {} exclude nothing. Menu cell 5 lies past the five colours, indices 0 to 4, so it is
// empty.
TEST_F(MapperTest, clicks_take_the_drawn_colour_except_on_black_and_inside_frames) {
    paint();
    const PixelRect grid = layout.menuGrid;
    const PixelRect first = menuCell(layout, 0);
    struct Case {
        int x, y;
        PixelRect mapFrame, menuFrame;
        std::optional<Rgb> colour;
    } cases[] = {
        {grid.left, grid.top + 5, {}, {}, kGridColour},                        // a grid line
        {first.left + 5, first.top + 5, {}, {}, menu[0]},                      // a menu cell
        {menuCell(layout, 5).left + 5, first.top + 35, {}, {}, std::nullopt},  // an empty cell
        {2, 2, {}, {}, std::nullopt},  // the black background
        {layout.mapArea.left + 3, layout.mapArea.top + 3, {}, {}, kRed},
        {layout.mapArea.left + 3, layout.mapArea.top + 3, layout.mapArea, {}, std::nullopt},
        {first.left + 5, first.top + 5, {}, first, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clickedColour(picture, c.x, c.y, c.mapFrame, c.menuFrame), c.colour)
            << c.x << "," << c.y;
}

TEST_F(MapperTest, framing_spans_the_runs_of_the_clicked_colour) {
    paint();
    const PixelRect map = layout.mapArea;
    // A click in the red half frames exactly the left half of the map area.
    EXPECT_EQ(frameArea(picture, map, map.left + 50, map.top + 60),
              (PixelRect{map.left, map.top, map.width / 2, map.height}));
    // A lone blue pixel inside the red half has no run around it, so no frame is given.
    picture.set(map.left + 10, map.top + 10, kBlue);  // a single pixel gives no area
    EXPECT_EQ(frameArea(picture, map, map.left + 10, map.top + 10), std::nullopt);
}

TEST_F(MapperTest, the_map_search_finds_a_colour_or_reports_a_miss) {
    paint();
    const PixelRect map = layout.mapArea;
    // The search returns the first match from the top left; for blue that is the top row's first
    // column past the middle.
    EXPECT_EQ(searchMap(picture, map, kRed), std::make_pair(map.left, map.top));
    const auto blue = searchMap(picture, map, kBlue);
    ASSERT_TRUE(blue);
    EXPECT_EQ(blue->first, map.left + map.width / 2);
    EXPECT_EQ(searchMap(picture, map, Rgb{1, 2, 3}), std::nullopt);
}

// Removing index 4 of five leaves the first four; with four left every delete is refused and the
// list keeps its size, and menuIndexOf gives -1 for a colour not in the list.
TEST_F(MapperTest, four_colours_refuse_a_delete_and_the_last_of_five_goes_alone) {
    std::vector<Rgb> colours = menu;
    EXPECT_TRUE(removeMenuColour(colours, 4));
    EXPECT_EQ(colours, std::vector<Rgb>(menu.begin(), menu.begin() + 4));
    EXPECT_FALSE(removeMenuColour(colours, 0));
    EXPECT_EQ(colours.size(), 4u);
    EXPECT_EQ(menuIndexOf(menu, menu[3]), 3);
    EXPECT_EQ(menuIndexOf(menu, kRed), -1);
}

}  // namespace
}  // namespace quib
