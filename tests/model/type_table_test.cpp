/*
 * Pins the layout of the TxCharList table: 165 rows, each holding chars, an id and a name, at
 * fixed positions. rowOfChars finds the first row whose chars match without regard to case, and
 * rowOfId finds the first row with a given id. firstRowWithChars and firstRowWithId redo those
 * rules by linear scan, and the tests compare the table's own lookups with them for every row.
 * Other tests check that every typed row classifies with and without the link mark, that names are
 * kept, and that the chars other parts depend on stay fixed.
 */
#include "model/type_table.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "model/type_ids.h"
#include "util/text_checks.h"

namespace quib {
namespace {

const std::string kLinkMark(1, txLinkMark);

// The first row whose chars equal `chars` ignoring case: the rule every lookup follows.
int firstRowWithChars(const TxCharList& types, const std::string& chars) {
    // The linear scan makes the earliest row win; -1 means no row matches.
    for (int i = 0; i < types.count(); ++i) {
        if (equalsIgnoreCase(std::string(types.row(i).chars), chars)) return i;
    }
    return -1;
}

// The same first-row rule for ids, with an exact match; -1 when no row has the id.
int firstRowWithId(const TxCharList& types, int id) {
    for (int i = 0; i < types.count(); ++i) {
        if (types.row(i).id == id) return i;
    }
    return -1;
}

// Three rows carry id 0, no row has ids 2, 3 or 4, and every other id in the range has exactly one
// row.
TEST(TxCharList, has_165_rows_and_every_id_but_2_3_4_once) {
    TxCharList types;
    ASSERT_EQ(types.count(), 165);
    std::map<int, int> rowsPerId;
    // operator[] creates a zero count for an id that has no row, so absent ids read back as 0.
    for (int i = 0; i < types.count(); ++i) ++rowsPerId[types.row(i).id];
    EXPECT_EQ(rowsPerId[0], 3);
    for (int id = txMinId; id <= txMaxId; ++id) {
        const int expected = (id >= 2 && id <= 4) ? 0 : 1;
        EXPECT_EQ(rowsPerId[id], expected) << "id " << id;
    }
}

// Row 0, which is txFileDir, and row 1, which is id 0, both have empty chars. Which of them a
// lookup returns depends on whether it searches by chars or by id.
TEST(TxCharList, the_eight_rows_without_chars_sit_where_the_order_says) {
    TxCharList types;
    std::set<int> emptyRows;
    for (int i = 0; i < types.count(); ++i) {
        if (types.row(i).chars.empty()) emptyRows.insert(i);
    }
    EXPECT_EQ(emptyRows, (std::set<int>{0, 1, 10, 13, 80, 89, 124, 125}));
    // The first of them wins a lookup by chars; the first id-0 row wins a lookup by id.
    EXPECT_EQ(types.rowOfChars(""), 0);
    EXPECT_EQ(types.rowOfId(0), 1);
    // The name for id 0 comes from row 1, the first row with that id.
    EXPECT_EQ(types.nameOfId(0), "nil");
    EXPECT_EQ(types.rowOfId(txBlankLine), 80);
    EXPECT_EQ(types.rowOfId(txUnknownIntFileDir), 124);
    EXPECT_EQ(types.rowOfId(txUnknownIntFileLink), 125);
}

// Spot checks of row positions; reordering rows would break these checks and change which row wins
// a first-row lookup.
TEST(TxCharList, rows_keep_their_list_positions) {
    TxCharList types;
    struct Case {
        int row;
        const char* chars;
        int id;
    } cases[] = {{0, "", txFileDir},          {2, "# ", txFile},
                 {6, "#http://", txInternet}, {7, "#mailto:", txMailto},
                 {12, ". ", txNote},          {21, "~~", txWorksReport},
                 {36, "**", txMoneyDir},      {62, "~\xB0", txFoundsReport},
                 {90, "~*", txQuibIcon},      {93, ">?", txBellBlue},
                 {94, ">-", txBellRed},       {164, ",/", 165}};
    for (const Case& c : cases) {
        EXPECT_EQ(types.row(c.row).chars, c.chars) << "row " << c.row;
        EXPECT_EQ(types.row(c.row).id, c.id) << "row " << c.row;
    }
}

TEST(TxCharList, every_row_looks_up_to_the_first_row_with_its_chars_and_id) {
    TxCharList types;
    for (int i = 0; i < types.count(); ++i) {
        const TxCharRow& row = types.row(i);
        const std::string chars(row.chars);
        EXPECT_EQ(types.rowOfChars(chars), firstRowWithChars(types, chars)) << "row " << i;
        EXPECT_EQ(types.rowOfId(row.id), firstRowWithId(types, row.id)) << "row " << i;
        const int first = firstRowWithId(types, row.id);
        // For each id, tx_tx2TxChars returns the chars of the first row with that id.
        EXPECT_EQ(types.tx_tx2TxChars(row.id, false, false), types.row(first).chars);
    }
}

TEST(TxCharList, chars_lookups_ignore_letter_case) {
    TxCharList types;
    EXPECT_EQ(types.rowOfChars("#HTTP://"), 6);
    EXPECT_EQ(types.rowOfChars("#MaIlTo:"), 7);
    EXPECT_EQ(types.rowOfChars("~\xB0"), 62);
    EXPECT_EQ(types.rowOfChars("~x"), -1);
    EXPECT_EQ(types.rowOfChars("#http:/"), -1);
}

TEST(TxCharList, every_typed_row_classifies_as_its_id_with_and_without_link) {
    TxCharList types;
    for (int i = 0; i < types.count(); ++i) {
        const TxCharRow& row = types.row(i);
        if (row.chars.empty()) continue;
        const std::string typed = std::string(row.chars) + "word";
        // "#http://" and "#mailto:" get there through "#" and the address check.
        const int id = row.id;
        EXPECT_EQ(types.tx_string2IconID(typed), id) << typed;
        // The link mark in front must negate the same id.
        EXPECT_EQ(types.tx_string2IconID(kLinkMark + typed), -id) << typed;
    }
}

TEST(TxCharList, names_are_kept_for_every_row) {
    TxCharList types;
    EXPECT_EQ(types.nameOfId(txFile), "txFile");
    // Names are stored as raw bytes, including the non-ASCII byte here.
    EXPECT_EQ(types.nameOfId(146), "txUnknown (Uhr gr\xFCn)");
    EXPECT_EQ(types.nameOfId(txNoteQuestion), "");
    // An id with no row gives an empty name.
    EXPECT_EQ(types.nameOfId(2), "");
    int unnamed = 0;
    // Exactly one row in the whole table has an empty name.
    for (int i = 0; i < types.count(); ++i) unnamed += types.row(i).name.empty() ? 1 : 0;
    EXPECT_EQ(unnamed, 1);
}

// Roles that other parts of the system give to particular chars.
TEST(TxCharList, named_types_have_the_chars_their_roles_use) {
    TxCharList types;
    const std::pair<const char*, int> roles[] = {{". ", txNote},
                                                 {"* ", txMoney},
                                                 {"**", txMoneyDir},
                                                 {"<:", txRecord},
                                                 {"_#", txNoteMusikMedium},
                                                 {"_:", txMusicRed},
                                                 {"<#", txFilmGreen},
                                                 {"_=", txAudioGreen},
                                                 {"_+", txAudioRed},
                                                 {";_", txContendInlay},
                                                 {"_ ", txMusicBlue},
                                                 {"- ", txSeperator},
                                                 {"+ ", txKey},
                                                 {"# ", txFile},
                                                 {"++", txMasterKey},
                                                 {"~~", txWorksReport},
                                                 {"~\xB0", txFoundsReport},
                                                 {"~*", txQuibIcon},
                                                 {"-_", txSum},
                                                 {"#>", txFeedOrange},
                                                 {"#<", txFeedGreen},
                                                 {"#.", txFeedGray},
                                                 {"#,", txFeedBlue},
                                                 {"#;", txFeedDarkGreen},
                                                 {"? ", 16},
                                                 {", ", 28},
                                                 {"; ", 34}};
    // Each pair is checked both ways: the id must give the chars, and the chars must find a row
    // with that id.
    for (const auto& [chars, id] : roles) {
        EXPECT_EQ(types.tx_tx2TxChars(id, false, false), chars) << id;
        EXPECT_EQ(types.row(types.rowOfChars(chars)).id, id) << chars;
    }
}

}  // namespace
}  // namespace quib
