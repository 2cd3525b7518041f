/*
 * Checks the store's two bulk row scans, scanItemRows and scanItemRowsWithText, against a small
 * tree built in SetUp. The tree has a root, a note and an empty-text item under the root, and a
 * bulk-inserted item under the note whose sx names no stored string. Each scan hands every row and
 * its child list to a visitor. The fixture's visitor turns each row into a text line through
 * rowLine and stops once it has seen stopAfter rows. Both helpers write the scan's return value to
 * the shared field result, so each check of result must come right after the scan it belongs to.
 */
#include <string>
#include <vector>

#include "store_fixture.h"

namespace quib::test {
namespace {

// One line per row: "ix px tx sx [children]", and with the text scan " = text" or " = null".
std::string rowLine(const IxRec& row, const std::vector<int32_t>& children) {
    std::string line = std::to_string(row.ix) + " " + std::to_string(row.px) + " " +
                       std::to_string(row.tx) + " " + std::to_string(row.sx) + " [";
    // Children are joined with single spaces and no trailing space: {7, 8} gives "[7 8]", and an
    // empty list gives "[]".
    for (size_t i = 0; i < children.size(); ++i)
        line += (i ? " " : "") + std::to_string(children[i]);
    return line + "]";
}

class BulkRowsTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        root = addItem(0, 5, "root");
        note = addItem(root, 5, "a note");
        blank = addItem(root, 7, "");
        // The bulk insert is paired with writeChildListBulk so that the note's list names lost, as
        // the expected rows require.
        lost = store.insertItemBulk(note, 5, 999);  // names a string that is not stored
        ASSERT_TRUE(store.writeChildListBulk(note, {lost}));
    }

    std::vector<std::string> scanPlain(int stopAfter = -1) {
        std::vector<std::string> lines;
        result = store.scanItemRows([&](const IxRec& row, const std::vector<int32_t>& kids) {
            lines.push_back(rowLine(row, kids));
            // Returning false asks the scan to stop. With the default stopAfter of -1 the count
            // never matches, so the scan runs to the end.
            return static_cast<int>(lines.size()) != stopAfter;
        });
        return lines;
    }

    std::vector<std::string> scanWithText(int stopAfter = -1) {
        std::vector<std::string> lines;
        result = store.scanItemRowsWithText(
            [&](const IxRec& row, const std::vector<int32_t>& kids, const std::string_view* text) {
                lines.push_back(rowLine(row, kids) + " = " +
                                (text ? std::string(*text) : std::string("null")));
                return static_cast<int>(lines.size()) != stopAfter;
            });
        return lines;
    }

    int root = 0, note = 0, blank = 0, lost = 0;
    bool result = false;
};

TEST_F(BulkRowsTest, both_scans_decode_every_row_in_ix_order_with_its_children) {
    const std::string r = std::to_string(root), n = std::to_string(note), b = std::to_string(blank),
                      l = std::to_string(lost);
    // The expected sx values show that blank gets sx 0 for its empty text, while lost keeps the
    // 999 it was inserted with.
    const std::vector<std::string> rows = {
        r + " 0 5 1 [" + n + " " + b + "]",
        n + " " + r + " 5 2 [" + l + "]",
        b + " " + r + " 7 0 []",
        l + " " + n + " 5 999 []",
    };
    EXPECT_EQ(scanPlain(), rows);
    EXPECT_TRUE(result);
    const std::vector<std::string> texts = {"root", "a note", "null", "null"};
    std::vector<std::string> joined;
    for (size_t i = 0; i < rows.size(); ++i) joined.push_back(rows[i] + " = " + texts[i]);
    EXPECT_EQ(scanWithText(), joined);
    EXPECT_TRUE(result);
}

TEST_F(BulkRowsTest, a_visitor_that_says_stop_ends_either_scan_there) {
    const struct {
        int stopAfter;
        size_t rowsSeen;
        bool completed;
    } cases[] = {{1, 1, false}, {3, 3, false}, {4, 4, false}, {-1, 4, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(scanPlain(c.stopAfter).size(), c.rowsSeen) << c.stopAfter;
        EXPECT_EQ(result, c.completed) << c.stopAfter;
        EXPECT_EQ(scanWithText(c.stopAfter).size(), c.rowsSeen) << c.stopAfter;
        EXPECT_EQ(result, c.completed) << c.stopAfter;
    }
}

TEST_F(BulkRowsTest, a_closed_store_has_nothing_to_scan) {
    // After DB_close both scans visit no row and return false.
    ASSERT_TRUE(store.DB_close());
    EXPECT_TRUE(scanPlain().empty());
    EXPECT_FALSE(result);
    EXPECT_TRUE(scanWithText().empty());
    EXPECT_FALSE(result);
}

}  // namespace
}  // namespace quib::test
