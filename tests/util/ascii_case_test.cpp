#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "util/text_checks.h"

namespace quib {
namespace {

using namespace std::string_view_literals;

TEST(AsciiCase, lowers_only_the_letters_a_to_z) {
    const struct {
        std::string_view text;
        std::string_view lower;
    } cases[] = {
        {"", ""},
        {"ABC xyz 019", "abc xyz 019"},
        {"/Home/Notes.QUIB", "/home/notes.quib"},
        {"@[`{", "@[`{"},                          // the neighbours of A and Z, a and z
        {"\xC4\xD6\xDC\xC9", "\xC4\xD6\xDC\xC9"},  // Windows-1252 capitals stay as they are
        {"A\0Z"sv, "a\0z"sv},                      // a zero byte does not end the text
    };
    for (const auto& c : cases) EXPECT_EQ(lowerAscii(c.text), c.lower) << c.text;
}

TEST(AsciiCase, compares_and_matches_starts_ignoring_case) {
    const struct {
        std::string_view a;
        std::string_view b;
        bool equal;
        bool aStartsWithB;
    } cases[] = {
        {"/Home/A.quib", "/home/a.QUIB", true, true},
        {"", "", true, true},
        {"abc", "", false, true},
        {"abc", "ABCD", false, false},
        {"MAILTO:me@here", "mailto:", false, true},
        {"=?ISO-8859-1?Q?x", "=?iso-8859-1?q?", false, true},
        {"\xC4", "\xE4", false, false},  // Windows-1252 letters are not folded
        {"@[", "`{", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(equalsIgnoreCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
        EXPECT_EQ(startsWithIgnoreCase(c.a, c.b), c.aStartsWithB) << c.a << " / " << c.b;
    }
}

}  // namespace
}  // namespace quib
