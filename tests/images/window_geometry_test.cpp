/*
 * Checks the geometry of picture windows: the opening size, ratio-keeping resizing within screen
 * and minimum limits, the size commands, and the caption text. It also covers tiling several
 * windows over the screen, stepping between window slots, exchanging two windows' places, the
 * screen-high maximum bounds, centring during a Ctrl drag, and which decoration shows under the
 * mouse. Each test compares plain Size, Bounds or number results against worked values.
 */
#include "images/window_geometry.h"

#include <gtest/gtest.h>

namespace quib {
namespace {

// One case of the opening size: the picture, the screen and the size expected.
struct InitialCase {
    Size picture;
    Size screen;
    Size expected;
};

TEST(ImageWindowSize, opens_at_a_whole_fraction_of_a_large_picture) {
    // A picture fits when each side is at most 80 % of the screen, here 1024x819. Otherwise both
    // sides are divided by the same whole number, one more than the larger of side div limit. For
    // 4000x3000 that is max(4000 div 1024, 3000 div 819) + 1 = 4, giving 1000x750.
    const InitialCase cases[] = {
        {{4000, 3000}, {1280, 1024}, {1000, 750}},  // d = max(3 + 1, 3 + 1)
        {{800, 600}, {1280, 1024}, {800, 600}},     // fits in 80 %
        {{1024, 819}, {1280, 1024}, {1024, 819}},   // exactly 80 % still fits
        {{1025, 100}, {1280, 1024}, {512, 50}},     // one side over: halved
        {{600, 3000}, {1280, 1024}, {150, 750}},    // height decides: 3000 div 819 + 1 = 4
    };
    for (const InitialCase& c : cases)
        EXPECT_EQ(initialWindowSize(c.picture, c.screen), c.expected)
            << c.picture.width << "x" << c.picture.height;
}

TEST(ImageWindowSize, keeps_the_ratio_with_the_side_that_leads) {
    const Size picture{800, 600};
    // Screen 1280x1024, minimum width 120, minimum height 70, and the max state off, so the width
    // stays 4 below the screen's.
    const SizeLimits limits{{1280, 1024}, 120, 70, false};
    struct Case {
        Size asked;
        Lead lead;
        Size expected;
    } cases[] = {
        {{400, 500}, Lead::Width, {400, 300}},
        {{400, 450}, Lead::Height, {600, 450}},
        {{401, 333}, Lead::None, {401, 333}},
        {{2000, 10}, Lead::Width, {1276, 957}},   // screen width - 4, height follows
        {{10, 1500}, Lead::Height, {1276, 957}},  // 2000 x 1500, then the width limit
        {{50, 10}, Lead::Width, {120, 90}},       // the minimum width
        {{100, 20}, Lead::Height, {120, 90}},     // minimum height 70 -> width 93 -> min width
    };
    // The leading side is taken as asked and the other follows the picture's 4:3 ratio. A width
    // over 1276 is cut and the height recomputed, 1276 * 3 / 4 = 957. The minimums come after: a
    // height of 70 gives a width of 93, which is raised to 120 and brings the height to 90.
    for (const Case& c : cases)
        EXPECT_EQ(keepRatio(c.asked, picture, c.lead, limits), c.expected)
            << c.asked.width << "x" << c.asked.height;
}

TEST(ImageWindowSize, max_state_lets_the_window_fill_the_screen) {
    const SizeLimits limits{{1280, 1024}, 120, 70, true};
    // With the max state on, the width may reach the full 1280: a height of 1024 for a 1000x800
    // picture gives 1024 * 1000 / 800 = 1280.
    EXPECT_EQ(keepRatio({0, 1024}, {1000, 800}, Lead::Height, limits), (Size{1280, 1024}));
}

TEST(ImageWindowSize, the_lead_follows_the_larger_change) {
    // The side whose size changed more leads: +100 against +10 is width. Ties go to height, and no
    // change gives None.
    EXPECT_EQ(leadOfChange({400, 300}, {500, 310}), Lead::Width);
    EXPECT_EQ(leadOfChange({400, 300}, {405, 320}), Lead::Height);
    EXPECT_EQ(leadOfChange({400, 300}, {410, 310}), Lead::Height);  // equal: height leads
    EXPECT_EQ(leadOfChange({400, 300}, {400, 300}), Lead::None);
    // A drag leads by the larger of its two movements, with ties again going to height.
    EXPECT_EQ(leadOfDrag(30, -10), Lead::Width);
    EXPECT_EQ(leadOfDrag(10, 10), Lead::Height);
}

TEST(ImageWindowSize, size_commands) {
    const Size picture{1600, 1200};
    const Size screen{1280, 1024};
    EXPECT_EQ(commandSize(SizeCommand::Full, picture, screen), picture);
    // Two thirds of 1600x1200 rounds 1066.7 up to 1067, while halving 801x601 truncates to
    // 400x300.
    EXPECT_EQ(commandSize(SizeCommand::TwoThirds, picture, screen), (Size{1067, 800}));
    EXPECT_EQ(commandSize(SizeCommand::Half, {801, 601}, screen), (Size{400, 300}));
    // The screen fractions take a third or a quarter of the screen height, 1024 / 3 = 341 and 1024
    // / 4 = 256. The width follows the picture's 4:3 ratio, giving 455 and 341.
    EXPECT_EQ(commandSize(SizeCommand::ThirdOfScreen, picture, screen), (Size{455, 341}));
    EXPECT_EQ(commandSize(SizeCommand::QuarterOfScreen, picture, screen), (Size{341, 256}));
}

TEST(ImageWindowCaption, names_slot_file_percent_and_sizes) {
    // The percent is the window size over the picture size: 800 of 1600 is 50 %.
    EXPECT_EQ(windowCaption(captionHead(2, "beach.jpg", false, false), {800, 600}, {1600, 1200}),
              "[2] beach.jpg - 50 %  800x600  (1600x1200)");
    // The third argument puts a plus before the slot number, and the fourth prefixes "- ".
    EXPECT_EQ(captionHead(3, "a.png", true, false), "[+3] a.png");
    EXPECT_EQ(captionHead(3, "a.png", true, true), "- [+3] a.png");
    EXPECT_EQ(captionHead(1, "a.png", false, true), "- [1] a.png");
}

TEST(ImageWindowArrange, three_four_by_three_pictures_take_three_rows_of_height) {
    const std::vector<Size> pictures(3, Size{800, 600});
    // Rows are a third of the screen high, 1024 / 3 = 341, and each window is 455 wide by the 4:3
    // ratio. Two fit across 1280, so the third starts a second row at y 341.
    const std::vector<Bounds> expected{{0, 0, 455, 341}, {455, 0, 455, 341}, {0, 341, 455, 341}};
    EXPECT_EQ(arrangeWindows(pictures, {1280, 1024}, 200), expected);
}

TEST(ImageWindowArrange, one_wide_row_and_the_minimum_width) {
    // Pictures of 1:10 at full screen height would be about 102 wide, so they are raised to the
    // 200 minimum. No pictures give no bounds.
    EXPECT_EQ(arrangeWindows({{100, 1000}, {100, 1000}}, {1280, 1024}, 200),
              (std::vector<Bounds>{{0, 0, 200, 1024}, {200, 0, 200, 1024}}));
    EXPECT_TRUE(arrangeWindows({}, {1280, 1024}, 200).empty());
}

TEST(ImageWindowSlots, next_stops_at_the_ends_without_wrapping) {
    // Slots 1 and 4 are not eligible.
    const std::vector<bool> eligible{true, false, true, true, false};
    struct Case {
        int slot;
        bool forward;
        std::optional<int> expected;
    } cases[] = {
        {0, true, 2},  {2, true, 3},  {3, true, std::nullopt},  {4, true, std::nullopt},
        {3, false, 2}, {2, false, 0}, {0, false, std::nullopt},
    };
    // Stepping skips ineligible slots, so 0 forward goes to 2. Past the last or first eligible
    // slot it returns nothing instead of wrapping.
    for (const Case& c : cases)
        EXPECT_EQ(neighbourSlot(eligible, c.slot, c.forward), c.expected)
            << c.slot << (c.forward ? " forward" : " backward");
}

TEST(ImageWindowSlots, exchange_swaps_sizes_and_keeps_the_outer_edges_of_a_row) {
    const Bounds self{0, 0, 400, 300};
    const Bounds other{400, 0, 200, 150};
    // The sizes are swapped while the pair's outer edges stay put. Self keeps its left edge at 0,
    // and other keeps its right edge at 400 + 200 = 600, so its left becomes 600 - 400 = 200.
    auto [a, b] = exchangedBounds(self, other, true);
    EXPECT_EQ(a, (Bounds{0, 0, 200, 150}));
    EXPECT_EQ(b, (Bounds{200, 0, 400, 300}));  // its right edge (600) stays

    auto [c, d] = exchangedBounds(other, self, false);
    EXPECT_EQ(c, (Bounds{200, 0, 400, 300}));  // left + 200 - 400
    EXPECT_EQ(d, (Bounds{0, 0, 200, 150}));

    // In different rows each window keeps its own top-left corner and only the sizes swap.
    auto [e, f] = exchangedBounds({0, 0, 400, 300}, {0, 300, 200, 150}, true);  // other row
    EXPECT_EQ(e, (Bounds{0, 0, 200, 150}));
    EXPECT_EQ(f, (Bounds{0, 300, 400, 300}));
}

TEST(ImageWindowMax, screen_high_centred_or_at_the_remembered_place) {
    // A 4:3 picture is limited by the screen width: 1280 wide and 1280 * 3 / 4 = 960 high. A 2:3
    // picture takes the full 1024 height, 1024 * 2 / 3 = 683 wide, centred at (1280 - 683) / 2 =
    // 298. Given the place {10, 20}, the window goes there instead.
    EXPECT_EQ(maxBounds({800, 600}, {1280, 1024}, {0, 0}), (Bounds{0, 1, 1280, 960}));
    EXPECT_EQ(maxBounds({400, 600}, {1280, 1024}, {0, 0}), (Bounds{298, 1, 683, 1024}));
    EXPECT_EQ(maxBounds({400, 600}, {1280, 1024}, {10, 20}), (Bounds{10, 20, 683, 1024}));
}

TEST(ImageWindowFrame, ctrl_sizing_centres_and_carries_the_odd_pixel) {
    // The carry holds the odd pixel left over from halving a surplus, horizontal first, and is
    // updated between calls.
    std::pair<int, int> carry{0, 0};
    // 5 pixels too wide: 2 to the left now, the odd one carried.
    EXPECT_EQ(centredInDragged({100, 50, 405, 300}, {400, 300}, carry),
              (Bounds{102, 50, 400, 300}));
    EXPECT_EQ(carry, (std::pair<int, int>{1, 0}));
    // Another 5: with the carried one, 3 now and nothing left over.
    EXPECT_EQ(centredInDragged({100, 50, 405, 300}, {400, 300}, carry),
              (Bounds{103, 50, 400, 300}));
    EXPECT_EQ(carry, (std::pair<int, int>{0, 0}));
    // Dragged smaller than the corrected size: the window grows out to both sides.
    EXPECT_EQ(centredInDragged({100, 50, 400, 290}, {400, 300}, carry),
              (Bounds{100, 45, 400, 300}));
}

TEST(ImageWindowFrame, hovering_near_the_edge_shows_border_or_title) {
    const Size window{400, 300};
    struct Case {
        int x, y;
        bool fillsScreen;
        int expected;
    } cases[] = {
        {200, 150, false, 0},                     // the middle: bare
        {200, 19, false, 2},                      // near the top: title bar and border
        {200, 20, false, 0},                      // just below the band
        {5, 150, false, 1},                       // near the left edge: border alone
        {399, 290, false, 1},                     // the bottom right corner
        {380, 150, false, 1},                     // the band's inner edge on the right
        {379, 150, false, 0}, {5, 150, true, 0},  // a screen-filling window gets no border alone
        {5, 10, true, 2},                         // but its title bar
    };
    // 0 is bare, 1 is the border only, and 2 is the title bar with the border. The top band is y
    // below 20, and the right band starts at x 380 of 400.
    for (const Case& c : cases)
        EXPECT_EQ(decorationAt(c.x, c.y, window, c.fillsScreen), c.expected)
            << c.x << "," << c.y << (c.fillsScreen ? " filling" : "");
}

}  // namespace
}  // namespace quib
