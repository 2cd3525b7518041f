/*
 * Checks the panel's zoom steps and size limits, the drag distance that starts a selection band,
 * and the colour sample texts that carry an RGB colour inside a name and are read back from it.
 * Each test calls the functions with fixed inputs and compares the results, so nothing is shared
 * between tests.
 */
#include <gtest/gtest.h>

#include "images/colour_sample.h"
#include "images/panel_zoom.h"

namespace quib {
namespace {

TEST(PanelZoom, steps_in_and_out_through_the_factors) {
    const Size small{100, 80};
    struct Case {
        int factor;
        std::optional<int> in;
        // Factors skip 0 and -1: one step out of 1 is -2, which halves the picture, and one step
        // in from -2 goes back to 1. The ends are 16 and -16. At 16, 100x80 becomes 1600x1280,
        // well inside the size limits, so the refusal there comes from the factor alone.
        std::optional<int> out;
    } cases[] = {
        {1, 2, -2},
        {2, 3, 1},
        {-2, 1, -3},
        {-3, -2, -4},
        {16, std::nullopt, 15},
        {-15, -14, -16},
        {-16, -15, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zoomInFactor(c.factor, small), c.in) << c.factor;
        EXPECT_EQ(zoomOutFactor(c.factor), c.out) << c.factor;
    }
}

TEST(PanelZoom, refuses_views_past_the_limits) {
    // A zoomed view may be at most 4000 wide and at most 6000 in width plus height. Factor 2
    // doubles 2000x1500 to 4000x3000, whose sum of 7000 is over.
    EXPECT_EQ(zoomInFactor(1, {2000, 1500}), std::nullopt);  // 4000 + 3000 > 6000
    EXPECT_EQ(zoomInFactor(1, {2001, 100}), std::nullopt);   // wider than 4000
    EXPECT_EQ(zoomInFactor(1, {2000, 1000}), 2);             // 4000 + 2000 is the limit
    EXPECT_EQ(zoomInFactor(-2, {9000, 100}), std::nullopt);  // back to 100 % is too wide
}

TEST(PanelZoom, zoom_out_and_back_gives_the_same_view) {
    const Size picture{640, 480};
    const int out = *zoomOutFactor(1);
    EXPECT_EQ(zoomedSize(picture, out), (Size{320, 240}));
    EXPECT_EQ(zoomedSize(picture, *zoomInFactor(out, picture)), picture);
}

// Both offsets must exceed 5 in absolute value: (6, 5) is still a click, while (-6, -40) is a
// band.
TEST(PanelSelection, a_band_counts_beyond_five_pixels_both_ways) {
    EXPECT_FALSE(isSelectionDrag(5, 5));
    EXPECT_FALSE(isSelectionDrag(6, 5));
    EXPECT_TRUE(isSelectionDrag(6, 6));
    EXPECT_TRUE(isSelectionDrag(-6, -40));
}

TEST(ColourSample, texts_of_colours) {
    // The number after the letters is the channel sum, for example 200 + 180 + 170 = 550. The text
    // ends with the three channels, each padded to three digits, and each case must also read back
    // to the same colour.
    const std::pair<Rgb, const char*> cases[] = {
        {{255, 0, 0}, "cl-rr255_000--255-000-000"},
        {{128, 128, 128}, "cl-w384_000--128-128-128"},
        {{255, 255, 255}, "cl-w765_000--255-255-255"},
        {{0, 0, 255}, "cl-bb255_160--000-000-255"},
        {{200, 200, 0}, "cl-rg400_040--200-200-000"},
        {{0, 200, 200}, "cl-gb400_120--000-200-200"},
        {{200, 180, 170}, "cl-rwg550_013--200-180-170"},
        {{200, 170, 168}, "cl-rwr538_002--200-170-168"},
    };
    for (const auto& [colour, text] : cases) {
        EXPECT_EQ(colourSampleText(colour), text);
        EXPECT_EQ(colourSampleIn(text), colour) << text;
    }
}

TEST(ColourSample, recognised_anywhere_with_fixed_fields) {
    // The colour comes from the last three fields, not from the sum. The sample may sit inside a
    // longer name or before an extension.
    EXPECT_EQ(colourSampleIn("name cl-rgb123_040--041-041-041"), (Rgb{41, 41, 41}));
    EXPECT_EQ(colourSampleIn("cl-w765_000--255-255-255.bmp"), (Rgb{255, 255, 255}));
    for (const char* bad : {"cl-w765_000--255-255-25", "cl-w765_000--25x-255-255",
                            "cl-w765_000-255-255-255", "cl-", "", "cl-abcdefghijk--000-000-000x"})
        EXPECT_FALSE(isColourSample(bad)) << bad;
}

}  // namespace
}  // namespace quib
