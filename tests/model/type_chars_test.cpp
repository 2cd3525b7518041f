/*
 * Tests how TxCharList reads the type prefix at the start of an item's text. tx_string2IconID
 * gives the type id, negated when the text starts with the link mark, and tx_cutTxChars strips the
 * prefix and can also trim. The reverse direction is tested too: tx_tx2TxChars gives the chars for
 * an id, and editText and editPrefixLength build the editor text and the length of its prefix. The
 * fixture's expectAll checks the id and the cut text for each case.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/type_ids.h"
#include "model/type_table.h"

namespace quib {
namespace {

const std::string kLink(1, txLinkMark);

// One case: the input text, the id it must classify as, and what is left after cutting without
// trimming.
struct Classified {
    std::string text;
    int id;
    std::string stored;  // tx_cutTxChars(text, false)
};

class TypeChars : public ::testing::Test {
protected:
    // The brackets in the failure message make leading and trailing blanks visible.
    void expectAll(const std::vector<Classified>& cases) {
        for (const Classified& c : cases) {
            EXPECT_EQ(types.tx_string2IconID(c.text), c.id) << "[" << c.text << "]";
            EXPECT_EQ(types.tx_cutTxChars(c.text, false), c.stored) << "[" << c.text << "]";
        }
    }
    TxCharList types;
};

// Texts of up to two characters are never typed. A lone link mark still gives id 1, not -1, but
// the mark is cut off.
TEST_F(TypeChars, short_texts_are_plain_items) {
    expectAll({{"", 1, ""}, {"x", 1, "x"}, {".", 1, "."}, {kLink, 1, ""}, {"ab", 1, "ab"}});
}

// A one-character head char may be followed directly by the text, or by a blank first.
TEST_F(TypeChars, the_blank_after_the_first_prefix_char_is_optional) {
    expectAll({{". abc", 5, "abc"},
               {".abc", 5, "abc"},
               {"#file.txt", 83, "file.txt"},
               {"# file.txt", 83, "file.txt"},
               {"*12 EUR", 26, "12 EUR"},
               {"?what", 16, "what"},
               {">quote", 46, "quote"},
               {"_song", 57, "song"}});
}

// Every two-character prefix that ends in a blank must also work as its head char alone, with the
// same id and the same cut.
TEST_F(TypeChars, every_head_char_without_its_blank_keeps_its_type) {
    for (int i = 0; i < types.count(); ++i) {
        const std::string chars(types.row(i).chars);
        if (chars.size() != 2 || chars[1] != ' ') continue;
        const std::string text = chars.substr(0, 1) + "word";
        EXPECT_EQ(types.tx_string2IconID(text), types.row(i).id) << text;
        EXPECT_EQ(types.tx_cutTxChars(text, false), "word") << text;
    }
}

// The dot stays only where the number is followed by a blank, as in ".5 kg", while ".5" and ".5k"
// lose it; every case is still a note, with or without the link mark.
TEST_F(TypeChars, a_dot_before_a_digit_stays_with_the_number) {
    expectAll({{".5 kg", 5, ".5 kg"},
               {".5", 5, "5"},
               {".5k", 5, "5k"},
               {". 5 kg", 5, "5 kg"},
               {kLink + ".5 kg", -5, ".5 kg"},
               {kLink + ".abc", -5, "abc"}});
}

TEST_F(TypeChars, addresses_need_no_blank_after_the_hash) {
    expectAll({{"#http://example.org/a", 85, "example.org/a"},
               {"#https://example.org", 83, "https://example.org"},
               {"# http://example.org", 83, "http://example.org"},
               {"#mailto:me@example.org", 84, "me@example.org"},
               {"#MAILTO:me@example.org", 84, "me@example.org"},
               {"#HTTP://example.org", 83, "HTTP://example.org"},
               {kLink + "#http://example.org", -85, "example.org"},
               {"#http://", 85, ""},
               {"#http:/", 83, "http:/"}});
}

// A link mark followed by a lone "#" is too short to be typed, so it gives 1 and keeps "#".
TEST_F(TypeChars, links_carry_the_degree_sign_and_a_negative_id) {
    expectAll({{kLink + "# file.txt", -83, "file.txt"},
               {kLink + ". note", -5, "note"},
               {kLink + "plain", -1, "plain"},
               {kLink + "**Account", -27, "Account"},
               {kLink + "#", 1, "#"}});
}

// The two report types keep their chars in the stored text. The system item matches only the exact
// "~quIb (sys)" spelling, so the lowercase variant is a plain item, while "~*" and "~+" are cut
// like other prefixes.
TEST_F(TypeChars, reports_and_the_system_item_keep_their_chars_in_the_string) {
    expectAll({{"~~ word", 86, "~~ word"},
               {kLink + "~~ word", -86, "~~ word"},
               {"~\xB0 found", 87, "~\xB0 found"},
               {kLink + "~\xB0 found", -87, "~\xB0 found"},
               {"~~", 86, "~~"},
               {"~quIb (sys) help", 91, "~quIb (sys) help"},
               {"~quib (sys) help", 1, "~quib (sys) help"},
               {"~*system", 91, "system"},
               {"~+green", 148, "green"}});
}

TEST_F(TypeChars, only_chars_at_the_start_decide_how_much_is_cut) {
    // "# " further on in the text must not make the cut take a character of the name.
    expectAll({{"#a/b# c.txt", 83, "a/b# c.txt"}, {"?x? y", 16, "x? y"}, {",a, b", 28, "a, b"}});
}

// Only the first row of each id is tried, because a later row with the same id would classify to
// the first one.
TEST_F(TypeChars, every_typed_row_cuts_back_to_its_text) {
    for (int i = 0; i < types.count(); ++i) {
        const std::string chars(types.row(i).chars);
        const int id = types.row(i).id;
        if (chars.empty() || types.rowOfId(id) != i) continue;
        const bool report = id == txWorksReport || id == txFoundsReport;
        const std::string text = chars + "word";
        EXPECT_EQ(types.tx_cutTxChars(text, false), report ? text : "word") << text;
        EXPECT_EQ(types.tx_cutTxChars(kLink + text, false), report ? text : "word") << text;
    }
}

// Trimming removes blanks and control characters from both ends after the cut; without it even
// leading blanks stay.
TEST_F(TypeChars, trim_removes_blanks_and_control_chars_at_both_ends) {
    EXPECT_EQ(types.tx_cutTxChars(".   abc \t\r\n", true), "abc");
    EXPECT_EQ(types.tx_cutTxChars("  plain\x01", true), "plain");
    EXPECT_EQ(types.tx_cutTxChars("  plain\x01", false), "  plain\x01");
    EXPECT_EQ(types.tx_cutTxChars(kLink + "#    f.txt  ", true), "f.txt");
}

TEST_F(TypeChars, type_chars_of_an_id) {
    EXPECT_EQ(types.tx_tx2TxChars(txNote, false, false), ". ");
    EXPECT_EQ(types.tx_tx2TxChars(txNote, true, false), kLink + ". ");
    EXPECT_EQ(types.tx_tx2TxChars(txInternet, false, true), "#http://");
    EXPECT_EQ(types.tx_tx2TxChars(0, false, false), "");
    EXPECT_EQ(types.tx_tx2TxChars(txFileDir, true, false), kLink);
    EXPECT_EQ(types.tx_tx2TxChars(txBlankLine, false, false), "");
    // An id that no row has gives nothing, not even the degree sign.
    EXPECT_EQ(types.tx_tx2TxChars(3, true, false), "");
    EXPECT_EQ(types.tx_tx2TxChars(166, true, false), "");
    EXPECT_EQ(types.tx_tx2TxChars(-5, true, false), "");
}

// In prefix-length mode the report chars give nothing, because they stay in the text rather than
// in the prefix.
TEST_F(TypeChars, report_chars_count_nothing_in_prefix_length_mode) {
    EXPECT_EQ(types.tx_tx2TxChars(txWorksReport, false, false), "~~");
    EXPECT_EQ(types.tx_tx2TxChars(txWorksReport, false, true), "");
    EXPECT_EQ(types.tx_tx2TxChars(txWorksReport, true, true), kLink);
    EXPECT_EQ(types.tx_tx2TxChars(txFoundsReport, true, false), kLink + "~\xB0");
    EXPECT_EQ(types.tx_tx2TxChars(txFoundsReport, true, true), kLink);
}

// The edit text is the chars, the link mark included, then two blanks, then the text, and
// editPrefixLength counts the same. txNote is 2 + 2 = 4, linked is 5, txInternet is 8 + 2 = 10,
// txWorksReport is 0 + 2 = 2, and a linked txFoundsReport is 1 + 2 = 3.
TEST_F(TypeChars, edit_text_is_type_chars_two_blanks_and_the_text) {
    EXPECT_EQ(types.editText(txNote, "abc"), ".   abc");
    EXPECT_EQ(types.editText(-txFile, "f.txt"), kLink + "#   f.txt");
    EXPECT_EQ(types.editText(txFileDir, "plain"), "  plain");
    EXPECT_EQ(types.editText(txWorksReport, "~~ r"), "  ~~ r");
    EXPECT_EQ(types.editText(-txWorksReport, "~~ r"), kLink + "  ~~ r");
    EXPECT_EQ(types.editPrefixLength(txNote), 4);
    EXPECT_EQ(types.editPrefixLength(-txNote), 5);
    EXPECT_EQ(types.editPrefixLength(txInternet), 10);
    EXPECT_EQ(types.editPrefixLength(txWorksReport), 2);
    EXPECT_EQ(types.editPrefixLength(-txFoundsReport), 3);
}

// Each item is turned into edit text and read back, covering links, address types, an untyped item
// and a report.
TEST_F(TypeChars, edit_text_classifies_back_to_its_item) {
    const std::pair<int, std::string> items[] = {{txNote, "abc"},
                                                 {-txFile, "/home/me/a.txt"},
                                                 {txInternet, "example.org"},
                                                 {txMoneyDir, "[autoID==7] Bank"},
                                                 {-txKey, "door"},
                                                 {txFileDir, "plain"},
                                                 {txFoundsReport, "~\xB0 found"}};
    for (const auto& [tx, text] : items) {
        const std::string edit = types.editText(tx, text);
        // The commit trims the edit text before it classifies it.
        const std::string trimmed = edit.substr(edit.find_first_not_of(' '));
        EXPECT_EQ(types.tx_string2IconID(trimmed), tx) << edit;
        EXPECT_EQ(types.tx_cutTxChars(trimmed, true), text) << edit;
    }
}

}  // namespace
}  // namespace quib
