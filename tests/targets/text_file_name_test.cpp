// The name of a new text file made from an item's text, and the leading date rule.
#include "targets/text_file_name.h"

#include <gtest/gtest.h>

namespace quib {

namespace {

TEST(NewTextFileName, follows_the_word_rules_and_stays_one_path_component) {
    struct Case {
        std::string text, name;
    };
    const std::vector<Case> cases = {
        {"shop:: buy milk", "shop_buy milk.txt"},
        {"!! ?? !!", "noName.txt"},
        {"", "noName.txt"},
        {".26.1211 meeting notes", "26-1211 - meeting notes.txt"},
        {".2026.12 plan: next steps", "plan_2026-12 - next steps.txt"},  // behind the "x:" words
        {"to do: call Bob / Alice?", "to do- call Bob - Alice-.txt"},    // "to" ends the scan
        {"a: b: c", "a_b_c.txt"},
        {"v1.2 release", "v1-2 release.txt"},
        {"..", "--.txt"},
        {"../../etc/passwd", "-----etc-passwd.txt"},
        {"line\tbreak\nhere", "line break here.txt"},
        {"x", "x.txt"},      // one character counts only at the very end
        {"x = y", "y.txt"},  // "=" after a blank is no word character
        {"=start", "start.txt"},
        {"Größe ändern",
         "Gr\xF6\xDF"
         "e \xE4ndern.txt"},
        {std::string(100, 'a'), std::string(80, 'a') + ".txt"},
    };
    for (const Case& c : cases) {
        // The German letters are Windows-1252 bytes in the core.
        std::string text = c.text;
        if (text == "Größe ändern")
            text =
                "Gr\xF6\xDF"
                "e \xE4ndern";
        EXPECT_EQ(newTextFileName(text), c.name) << c.text;
        const std::string name = newTextFileName(text);
        EXPECT_EQ(name.find('/'), std::string::npos);
        for (unsigned char ch : name) EXPECT_GE(ch, 0x20) << c.text;
    }
}

TEST(LeadingDate, is_found_in_its_four_forms_with_its_dot_in_the_first_three_characters) {
    struct Case {
        std::string text;
        size_t end;
    };
    const std::vector<Case> cases = {
        {".26.1211 x", 8}, {".26.12 x", 6},    {".2026.1211 x", 10},
        {".2026.12 x", 8}, {"? .26.1211", 10}, {"abc.26.1211", 0},
        {".2.1211", 0},    {".26-1211", 0},    {".26.1", 0},
        {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(leadingDateEnd(c.text), c.end) << c.text;
}

}  // namespace
}  // namespace quib
