/*
 * Checks the icon table file and the drawn icon images against the type ids 1 to 165.
 * readIconTable parses the whitespace-separated table into rows keyed by id and fails the test on
 * any malformed row. The table tests use those rows to check the count, the id range and that each
 * family's signature shape stays with that family. pngSize reads the dimensions from a PNG header,
 * and the icon-set test uses it on every id at seven sizes under the data directory.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "support/temp_dir.h"
#include "util/file_helpers.h"

namespace quib {
namespace {

// One table row after its id: four words with no blanks in them, where glyph is "none" or at most
// two characters.
struct IconRow {
    std::string family;
    std::string shape;
    std::string colour;
    std::string glyph;
};

std::string iconTablePath() {
    return QUIB_ICON_TABLE;
}

std::string dataDir() {
    // An unset or empty QUIB_DATA_DIR falls back to the data directory fixed at build time.
    const char* fromEnv = std::getenv("QUIB_DATA_DIR");
    return fromEnv && *fromEnv ? fromEnv : QUIB_BUILD_DATA_DIR;
}

// Reads the table the way its header describes it; a malformed row fails the test.
std::map<int, IconRow> readIconTable(int& rowCount) {
    std::string text;
    EXPECT_TRUE(readWholeFile(iconTablePath(), text)) << iconTablePath();
    std::map<int, IconRow> rows;
    rowCount = 0;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t first = line.find_first_not_of(" \t");
        // Blank lines and lines whose first non-blank, non-tab character is '#' are skipped and
        // are not counted as rows.
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream fields(line);
        int id = 0;
        IconRow row;
        std::string extra;
        // A sixth word lands in extra and fails the check below; a line with fewer than five words
        // leaves glyph empty, which is caught the same way.
        fields >> id >> row.family >> row.shape >> row.colour >> row.glyph >> extra;
        EXPECT_FALSE(row.glyph.empty()) << line;
        EXPECT_TRUE(extra.empty()) << line;
        EXPECT_TRUE(row.glyph == "none" || row.glyph.size() <= 2) << line;
        // rowCount counts every parsed line, but the map keeps only the last row per id, so a
        // repeated id shows up as rowCount above rows.size().
        ++rowCount;
        rows[id] = row;
    }
    return rows;
}

// Width and height from a PNG file's header; false when it is no PNG.
bool pngSize(const std::string& path, int& width, int& height) {
    std::string bytes;
    // The 24 bytes cover the 8-byte signature, the 4-byte chunk length, the 4-byte "IHDR" tag and
    // the width and height at offsets 16 and 20.
    if (!readWholeFile(path, bytes) || bytes.size() < 24) return false;
    if (bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0) {
        return false;
    }
    // Builds the value big-endian, most significant byte first: the bytes 00 00 00 10 give 16.
    const auto be32 = [&bytes](size_t at) {
        int v = 0;
        for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    width = be32(16);
    height = be32(20);
    return true;
}

TEST(IconTable, has_exactly_one_row_per_type_id) {
    int rowCount = 0;
    const auto rows = readIconTable(rowCount);
    // Together the count, the map size and the first and last keys prove that ids 1 to 165 each
    // appear exactly once.
    EXPECT_EQ(rowCount, 165);
    ASSERT_EQ(rows.size(), 165u);
    EXPECT_EQ(rows.begin()->first, 1);
    EXPECT_EQ(rows.rbegin()->first, 165);
}

TEST(IconTable, each_main_family_has_a_shape_of_its_own) {
    int rowCount = 0;
    const auto rows = readIconTable(rowCount);
    const std::map<std::string, std::string> signature = {
        {"note", "notepad"}, {"file", "sheet"},      {"internet", "globe"},   {"money", "coin"},
        {"feed", "feed"},    {"music", "musicnote"}, {"report", "clipboard"}, {"system", "gear"}};
    // Any row that uses one of the signature shapes must belong to the family that owns that
    // shape.
    for (const auto& [id, row] : rows) {
        for (const auto& [family, shape] : signature) {
            if (row.shape == shape) {
                EXPECT_EQ(row.family, family) << "id " << id;
            }
        }
    }
    // Ids whose family is fixed by their role; rows.at throws if the table lacks one of them.
    const std::map<int, std::string> roles = {
        {5, "note"},    {83, "file"},   {85, "internet"}, {84, "internet"}, {26, "money"},
        {27, "money"},  {153, "feed"},  {157, "feed"},    {57, "music"},    {58, "music"},
        {86, "report"}, {87, "report"}, {91, "system"}};
    for (const auto& [id, family] : roles) EXPECT_EQ(rows.at(id).family, family) << "id " << id;
}

TEST(IconSet, every_type_id_is_drawn_at_every_size) {
    const std::string icons = dataDir() + "/icons";
    for (int size : {16, 20, 32, 40, 48, 64, 96}) {
        for (int id = 1; id <= 165; ++id) {
            char name[32];
            // The id is zero-padded to three digits, so size 16 and id 7 give "/16/tx007.png".
            std::snprintf(name, sizeof name, "/%d/tx%03d.png", size, id);
            int width = 0;
            int height = 0;
            // ASSERT stops the whole test at the first file that is missing or is no PNG.
            ASSERT_TRUE(pngSize(icons + name, width, height)) << icons + name;
            EXPECT_EQ(width, size) << name;
            EXPECT_EQ(height, size) << name;
        }
        int width = 0;
        int height = 0;
        const std::string link = icons + "/" + std::to_string(size) + "/link.png";
        ASSERT_TRUE(pngSize(link, width, height)) << link;
        // The link overlay image is checked for its width only.
        EXPECT_EQ(width, size);
    }
    // The ids just outside 1 to 165 must have no image.
    EXPECT_FALSE(fileExists(icons + "/16/tx000.png"));
    EXPECT_FALSE(fileExists(icons + "/16/tx166.png"));
}

}  // namespace
}  // namespace quib
