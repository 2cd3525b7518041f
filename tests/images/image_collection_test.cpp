/*
 * Tests the image-collection text format: each entry is a path line followed by a line of four
 * numbers in the order top, left, width, height, with CR LF line ends. Writing pads the numbers,
 * reading accepts fixed columns or free numbers, and the two must round-trip. Helpers add the
 * .imw.txt extension and derive show folder names.
 */
#include "images/image_collection.h"

#include <gtest/gtest.h>

namespace quib {
namespace {

TEST(ImageCollection, writes_two_crlf_lines_a_window_padded_to_four_digits) {
    // The sign takes one of the four places, so -5 is written -005, and a number longer than four
    // digits, such as 12345, is written in full.
    const std::vector<CollectionEntry> entries{{"/home/u/beach.jpg", {34, 12, 640, 480}},
                                               {"/p/wide.png", {-5, 0, 12345, 70}}};
    EXPECT_EQ(collectionText(entries),
              "/home/u/beach.jpg\r\n0012 0034 0640 0480\r\n"
              "/p/wide.png\r\n0000 -005 12345 0070\r\n");
}

TEST(ImageCollection, reads_fixed_columns_and_free_numbers) {
    struct Case {
        const char* line;
        Bounds expected;  // left, top, width, height
    } cases[] = {
        {"0012 0034 0640 0480", {34, 12, 640, 480}},
        {"0000 -005 12345 0070", {-5, 0, 12345, 70}},  // not in the columns: free numbers
        {"-20 -30 640 480", {-30, -20, 640, 480}},
        {"12 34", {34, 12, 0, 0}},
        {"", {0, 0, 0, 0}},
        {"0012 0034 0640 0480 extra", {34, 12, 640, 480}},
        {"99999999999999 1 2 3", {1, 2147483647, 2, 3}},
    };
    // A line outside the four-digit columns is read as free numbers. Missing numbers read as 0,
    // extra text is ignored, and a value too large for int is clamped to 2147483647.
    for (const Case& c : cases) {
        const auto entries = readCollectionText(std::string("/a.jpg\r\n") + c.line + "\r\n");
        ASSERT_EQ(entries.size(), 1u) << c.line;
        EXPECT_EQ(entries[0].bounds, c.expected) << c.line;
        EXPECT_EQ(entries[0].path, "/a.jpg");
    }
}

TEST(ImageCollection, round_trip_keeps_negative_and_long_numbers) {
    const std::vector<CollectionEntry> entries{{"/x/a.jpg", {-100, -20, 800, 600}},
                                               {"/x/b c.jpg", {0, 0, 10000, 70}},
                                               {"/x/c.bmp", {1, 2, 3, 4}}};
    EXPECT_EQ(readCollectionText(collectionText(entries)), entries);
}

TEST(ImageCollection, an_odd_last_line_is_ignored_and_lf_lines_read) {
    // An LF-only file reads like a CR LF one, and the last path with no number line after it gives
    // no entry.
    const auto entries = readCollectionText("/a.jpg\n0001 0002 0300 0200\n/b.jpg");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].bounds, (Bounds{2, 1, 300, 200}));
}

TEST(ImageCollection, file_names_get_the_collection_extension) {
    const std::pair<const char*, const char*> cases[] = {
        {"/home/u/trip", "/home/u/trip.imw.txt"},
        {"/home/u/trip.imw.old", "/home/u/trip.imw.old"},
        {"/home/u/trip.txt", "/home/u/trip.imw.txt"},
        {"/home/u.d/trip", "/home/u.d/trip.imw.txt"},
        {"/home/u/trip.imw.txt", "/home/u/trip.imw.txt"},
    };
    // The extension is appended unless the name already has .imw. with something after it. A plain
    // .txt is replaced, and a dot in a folder name does not count.
    for (const auto& [chosen, expected] : cases) EXPECT_EQ(collectionFileName(chosen), expected);
}

TEST(ImageCollection, show_folder_names) {
    // The folder name is the file name without .imw.txt, with _60p appended when the flag is set.
    EXPECT_EQ(imageShowFolderName("/home/u/trip.imw.txt", false), "trip");
    EXPECT_EQ(imageShowFolderName("/home/u/trip.imw.txt", true), "trip_60p");
}

}  // namespace
}  // namespace quib
