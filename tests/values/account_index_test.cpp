// Account keys and the index's own bookkeeping.
#include "values/account_index.h"

#include <gtest/gtest.h>

#include "support/test_ui.h"

namespace quib {
namespace {

// The key is the trimmed text before the first two-backslash separator, with that separator
// appended. Without one, "//" splits the text, even inside an address. An empty name gives an
// empty key, not a bare separator.
TEST(AccountKey, the_name_part_alone_is_the_key) {
    const struct {
        const char* text;
        const char* key;
    } cases[] = {
        {"Rent", "Rent\\\\"},
        {"  Rent  ", "Rent\\\\"},
        {"Rent \\\\   n= 01   .e+= 0,00", "Rent\\\\"},
        {"Rent //   n= 01", "Rent\\\\"},  // the older separator, when there is no "\\"
        // "\\" decides even when an address comes first: the name keeps its "//".
        {"Bank http://bank.example \\\\   n= 01", "Bank http://bank.example\\\\"},
        {"Bank http://bank.example", "Bank http:\\\\"},
        {"\\\\   n= 01", ""},
        {"   ", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(account_key(c.text), c.key) << c.text;
    // A text that starts with the separator has no name; the error quotes the whole text.
    EXPECT_EQ(accountKeyError("\\\\ x"), "signum error in \\\\ x");
}

// put fixes Miete at sx 7. account_note with an empty old key adds Auto at sx 0. With an old key
// it renames that entry and keeps its sx, so Zins gets 7.
TEST(AccountIndex, notes_keys_sorted_and_reports_an_unknown_old_key) {
    test::TestUi ui;
    AccountIndex index;
    index.put("Miete\\\\", 7);
    EXPECT_TRUE(index.account_note("", "Auto\\\\", true, ui));
    EXPECT_TRUE(index.account_note("", "Auto\\\\", true, ui));  // present: stays one entry
    EXPECT_TRUE(index.account_note("Miete\\\\", "Zins\\\\", false, ui));
    EXPECT_EQ(index.entries(),
              (std::vector<std::pair<std::string, int>>{{"Auto\\\\", 0}, {"Zins\\\\", 7}}));
    // The lookup keys the full text first, so the computed part is ignored.
    EXPECT_EQ(index.account_sxOf("Zins \\\\   n= 03"), 7);
    EXPECT_EQ(index.account_sxOf("Miete"), -1);
    EXPECT_TRUE(ui.messages().empty());

    // An unknown old key fails with one message and adds nothing: the count stays 2.
    EXPECT_FALSE(index.account_note("Gone\\\\", "New\\\\", false, ui));
    EXPECT_EQ(ui.messages(),
              (std::vector<std::string>{"error MDIR exchange: not found = \r\rGone\\\\"}));
    EXPECT_EQ(index.count(), 2);
    EXPECT_TRUE(index.remove("Auto\\\\"));
    EXPECT_FALSE(index.remove("Auto\\\\"));
}

}  // namespace
}  // namespace quib
