// The arithmetic of the totals on plain texts: account sums, duration and hit totals.
#include "values/value_sums.h"

#include <gtest/gtest.h>

#include "support/test_ui.h"

namespace quib {
namespace {

// Renders the text an account would get. A nullopt from the sums becomes "(none)"; otherwise the
// name part of `name` is followed by the newly computed part, so any old computed part in `name`
// is dropped.
std::string accountText(const std::string& name, const std::vector<ValueItem>& children,
                        char separator, test::TestUi& ui) {
    std::optional<AccountSums> sums = sumAccountChildren(children, separator, ui);
    if (!sums) return "(none)";
    return accountNamePart(name) + accountComputedPart(*sums, separator);
}

TEST(AccountSums, money_children_give_count_income_expense_and_balance_links_left_out) {
    for (char separator : {',', '.'}) {
        const std::string s(1, separator);
        test::TestUi ui;
        const std::vector<ValueItem> children = {
            {26, "a .e= 10" + s + "50"},
            {26, "b .e= -3"},
            {-26, "c .e= 100"},  // a link counts with its origin, not here
            {5, "note .e= 9"},   // only money items count
        };
        // Both separators give the same text. Only the two 26 items count: 10,50 + -3 gives n= 02,
        // income 10,50, expense -3,00 and balance 7,50, with no message.
        EXPECT_EQ(
            accountText("Konto", children, separator, ui),
            "Konto \\\\   n= 02   .e+= 10" + s + "50   .e-= -3" + s + "00   .e= 7" + s + "50");
        EXPECT_TRUE(ui.messages().empty());
    }
}

TEST(AccountSums, a_zero_amount_counts_without_moving_a_sum) {
    test::TestUi ui;
    // A zero counts in n= 01 but adds to neither income nor expense; the word after the amount is
    // ignored.
    EXPECT_EQ(accountText("Konto", {{26, "nothing .e= 0 today"}}, ',', ui),
              "Konto \\\\   n= 01   .e+= 0,00   .e-= 0,00   .e= 0,00");
}

TEST(AccountSums, a_sub_account_gives_income_and_expense_apart_and_not_its_balance) {
    test::TestUi ui;
    const std::vector<ValueItem> children = {
        {27, "Sub \\\\   n= 02   .e+= 10,50   .e-= -3,00   .e= 7,50"},
        {26, "x .e= -1,25"},
    };
    // Top's old n= 09 part is replaced. Sub adds 10,50 to income and -3,00 to expense, and x adds
    // -1,25, so expense is -4,25 and balance is 10,50 - 4,25 = 6,25. n= 02 counts Sub and x.
    EXPECT_EQ(accountText("Top \\\\   n= 09   .e+= 1,00   .e-= 0,00   .e= 1,00", children, ',', ui),
              "Top \\\\   n= 02   .e+= 10,50   .e-= -4,25   .e= 6,25");
}

TEST(AccountSums, malformed_children_are_reported_and_skipped) {
    test::TestUi ui;
    const std::vector<ValueItem> children = {
        {26, "no amount here"},
        {27, "Fresh sub-account"},
        {27, "Half \\\\   n= 01   .e+= 5,00   .e-="},  // its income is read, its expense not
        {26, "ok .e= 2"},
    };
    // Only "ok" counts for n= 01; income is Half's 5,00 plus 2,00 = 7,00. Each skipped item gives
    // one message, in the children's order, with the prefix and the item text split by \r.
    EXPECT_EQ(accountText("K", children, ',', ui),
              "K \\\\   n= 01   .e+= 7,00   .e-= 0,00   .e= 7,00");
    EXPECT_EQ(ui.messages(),
              (std::vector<std::string>{
                  "ERROR in money = \rno amount here", "ERROR in moneyDIR = \rFresh sub-account",
                  "ERROR in moneyDIR = \rHalf \\\\   n= 01   .e+= 5,00   .e-="}));
}

TEST(AccountSums, an_amount_that_is_no_number_gives_no_text_at_all) {
    // Each case fails on its second child, so a good first child does not save the total: the
    // whole result is nullopt, with exactly one message.
    const std::vector<std::vector<ValueItem>> cases = {
        {{26, "a .e= 10,50"}, {26, "b .e= 12x"}},
        {{26, "a .e= 922337203685477"}, {26, "b .e= 1"}},  // the sum would leave the range
        {{26, "a .e= 1"}, {26, "b .e="}},
    };
    for (const auto& children : cases) {
        test::TestUi ui;
        EXPECT_EQ(sumAccountChildren(children, ',', ui), std::nullopt) << children[1].text;
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_NE(ui.messages()[0].find("is not a valid amount"), std::string::npos);
    }
}

TEST(AccountSums, the_name_part_ends_at_the_computed_part) {
    EXPECT_EQ(accountNamePart("Rent \\\\   n= 01   .e+= 0,00"), "Rent");
    EXPECT_EQ(accountNamePart("Rent //   n= 01"), "Rent");
    EXPECT_EQ(accountNamePart("Bank http://x.example \\\\   n= 01"), "Bank http://x.example");
    EXPECT_EQ(accountNamePart("Rent"), "Rent");
}

TEST(PhTotal, durations_add_up_hours_and_minutes_apart) {
    // Minutes carry into hours: 10:59 + 0:01 + 0:00 = 11:00, and the 0:00 item still counts. A
    // negative type and an item without .ph= count for nothing. The first bad value stops the
    // total, so "later .ph=x" is never reported; minutes need two digits and hours at least one.
    const struct {
        std::vector<ValueItem> items;
        ValueMessage shown;
    } cases[] = {
        {{{5, "work .ph=1:45"}, {5, "more .ph= 0:30 done"}}, {"2:15  ph  (2  item)", ""}},
        {{{5, "single .ph=1:05"}}, {"1:05  ph  (1  item)", ""}},
        {{{5, "a .ph=10:59"}, {5, "b .ph=0:01"}, {5, "c .ph=0:00"}}, {"11:00  ph  (3  item)", ""}},
        {{{-5, "link .ph=1:00"}, {5, "none"}}, {"No item found for '.ph='", ""}},
        {{}, {"No item found for '.ph='", ""}},
        {{{5, "ok .ph=1:00"}, {5, "bad .ph=1h30"}, {5, "later .ph=x"}},
         {"1h30\r\r found in:\rbad .ph=1h30", "numeric error"}},
        {{{5, "short .ph=2:3"}}, {"2:3\r\r found in:\rshort .ph=2:3", "numeric error"}},
        {{{5, "no hours .ph=:30"}}, {":30\r\r found in:\rno hours .ph=:30", "numeric error"}},
    };
    for (const auto& c : cases) {
        ValueMessage shown = phTotal(c.items);
        EXPECT_EQ(shown.text, c.shown.text);
        EXPECT_EQ(shown.caption, c.shown.caption);
    }
}

TEST(MoneyHits, hits_of_money_types_sum_by_sign_and_an_account_by_its_balance) {
    for (char separator : {',', '.'}) {
        const std::string s(1, separator);
        test::TestUi ui;
        const std::vector<ValueItem> hits = {
            {26, "a .e= 10" + s + "50"},
            {-26, "b .e= -3"},
            {27, "K \\\\   n= 02   .e+= 4" + s + "00   .e-= -1" + s + "00   .e= 3" + s + "00"},
            {5, "note .e= 99"},
        };
        // Unlike the account sums, the -26 link counts here and the 27 account adds by its
        // balance. So (+) is 10,50 + 3,00 = 13,50, (-) is -3,00 and (s) is 13,50 - 3,00 = 10,50,
        // from 3 items; the type 5 note is left out.
        EXPECT_EQ(moneyHitsTotal(hits, separator, ui),
                  "(+) 13" + s + "50  (-) -3" + s + "00  (s) .e=10" + s + "50\rItem: 3");
    }
    test::TestUi ui;
    // A bad amount gives no total at all; the single message names the text and the item, with
    // \r\r before its closing line.
    EXPECT_EQ(moneyHitsTotal({{26, "a .e= lots"}}, ',', ui), std::nullopt);
    EXPECT_EQ(ui.messages(), (std::vector<std::string>{
                                 "'lots' in the item \"a .e= lots\" is not a valid amount: write "
                                 "digits with ',' as the decimal separator and an optional sign, "
                                 "as in -12,50\r\rNo total is shown."}));
}

}  // namespace
}  // namespace quib
