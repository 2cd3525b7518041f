/*
 * Checks the bitmap written for a colour map and the colour-name file shipped with it. Two helpers
 * decode the bitmap: one reads little-endian header fields, the other fetches the pixel at a
 * top-left coordinate. The second test writes the default names to a temp file, loads them with
 * TKeyTran and looks up every named colour by its key.
 */
#include "colours/colour_map_file.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "colours/key_tran.h"
#include "support/temp_dir.h"
#include "support/test_ui.h"

namespace quib {
namespace {

// Reads `size` bytes from `at` as a little-endian number; the loop starts at the highest byte and
// shifts left, so the bytes 0x10 0x01 read as 0x0110.
uint32_t little(const std::string& bytes, size_t at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    return value;
}

// The pixel at (x, y) counted from the top of a 24-bit bitmap.
Rgb pixelAt(const std::string& bmp, int x, int y) {
    const auto width = static_cast<int>(little(bmp, 18, 4));
    const auto height = static_cast<int>(little(bmp, 22, 4));
    // Each row is padded to a multiple of four bytes: width 240 gives 720 bytes, already aligned,
    // while width 1 gives 3, rounded up to 4.
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    // Offset 10 holds where pixel data starts; rows are stored bottom-up, so row y from the top is
    // stored row height-1-y, and each pixel is stored blue, green, red, which the return reverses.
    const size_t at = little(bmp, 10, 4) + static_cast<size_t>((height - 1 - y) * rowBytes + x * 3);
    return {static_cast<unsigned char>(bmp[at + 2]), static_cast<unsigned char>(bmp[at + 1]),
            static_cast<unsigned char>(bmp[at])};
}

// Five cells at four per row give 240 x 60 pixels; the fifth cell starts the second row and the
// three places after it stay black, as point (60, 30) shows.
TEST(ColourMapFile, cells_of_60_by_30_four_a_row_the_last_row_filled_black) {
    const std::vector<Rgb> cells{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {1, 2, 3}, {9, 8, 7}};
    const std::string bmp = colourMapBitmap(cells);
    ASSERT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(little(bmp, 2, 4), bmp.size());
    EXPECT_EQ(little(bmp, 18, 4), 240u);
    EXPECT_EQ(little(bmp, 22, 4), 60u);
    EXPECT_EQ(little(bmp, 28, 2), 24u);
    struct Case {
        int x, y;
        Rgb colour;
    } cases[] = {{0, 0, cells[0]},  {59, 29, cells[0]}, {60, 0, cells[1]}, {239, 29, cells[3]},
                 {0, 30, cells[4]}, {59, 59, cells[4]}, {60, 30, Rgb{}}};
    for (const auto& c : cases) EXPECT_EQ(pixelAt(bmp, c.x, c.y), c.colour) << c.x << "," << c.y;
}

TEST(ColourMapFile, the_shipped_names_name_every_shipped_colour_and_the_pad_defaults) {
    test::TempDir dir;
    test::TestUi ui;
    test::writeFile(dir.file("colorNames.txt"), defaultColourNames());
    TKeyTran names(ui);
    ASSERT_TRUE(names.load(dir.file("colorNames.txt")));
    for (const auto& named : namedColours())
        EXPECT_EQ(names.giveItem(colourKey(named.colour), true), named.name);
    EXPECT_EQ(names.giveItem(colourKey(padWindowColours().front()), true), "padWin 01");
    // The key puts blue first, so pure red reads as $000000FF.
    EXPECT_EQ(colourKey({255, 0, 0}), "$000000FF");
}

}  // namespace
}  // namespace quib
