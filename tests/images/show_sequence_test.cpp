/*
 * Checks how the display order of bitmap names is built from the names found and from the text of
 * a sequence file, when that order must be written back, how the text is written, and which names
 * count as bare file names.
 */
#include "images/show_sequence.h"

#include <gtest/gtest.h>

namespace quib {
namespace {

TEST(ShowSequence, orders_by_the_sequence_file_appends_new_and_drops_gone) {
    // Without a sequence file the names are sorted. With one, listed names keep its order,
    // unlisted bitmaps are appended, and names that are gone or are not bare file names are
    // dropped. Any such difference sets rewrite; LF line endings alone do not.
    struct Case {
        std::vector<std::string> bitmaps;
        std::string sequence;
        bool hasSequence;
        std::vector<std::string> expected;
        bool rewrite;
    } cases[] = {
        {{"b.bmp", "a.bmp"}, "", false, {"a.bmp", "b.bmp"}, false},
        {{"a.bmp", "b.bmp", "c.bmp"},
         "c.bmp\r\na.bmp\r\nb.bmp\r\n",
         true,
         {"c.bmp", "a.bmp", "b.bmp"},
         false},
        {{"a.bmp", "b.bmp", "c.bmp"},
         "c.bmp\r\na.bmp\r\n",
         true,
         {"c.bmp", "a.bmp", "b.bmp"},
         true},
        {{"a.bmp"}, "gone.bmp\r\na.bmp\r\n", true, {"a.bmp"}, true},
        {{"a.bmp"}, "../a.bmp\r\n/etc/a.bmp\r\na.bmp\r\n", true, {"a.bmp"}, true},
        {{"a.bmp", "b.bmp"}, "b.bmp\na.bmp\n", true, {"b.bmp", "a.bmp"}, false},
    };
    for (const Case& c : cases) {
        const ShowOrder order = showOrder(c.bitmaps, c.sequence, c.hasSequence);
        EXPECT_EQ(order.names, c.expected) << c.sequence;
        EXPECT_EQ(order.rewrite, c.rewrite) << c.sequence;
    }
}

TEST(ShowSequence, text_is_one_name_a_line) {
    // Every name is followed by CR LF, including the last.
    EXPECT_EQ(sequenceText({"a.bmp", "b.bmp"}), "a.bmp\r\nb.bmp\r\n");
}

TEST(ShowSequence, bare_file_names_only) {
    EXPECT_TRUE(isBareFileName("beach.bmp"));
    // Empty names, the dot names, either path separator and a line break are all refused.
    for (const char* bad : {"", ".", "..", "a/b.bmp", "a\\b.bmp", "a\nb"})
        EXPECT_FALSE(isBareFileName(bad)) << bad;
}

}  // namespace
}  // namespace quib
