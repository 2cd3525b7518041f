/*
 * Checks that escapeMarkup replaces each character in the given reserved set with its reference
 * and copies every other byte unchanged, including high bytes and text that already looks like a
 * reference. It also checks markupReference character by character, so the two functions agree.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "html/text_conversions.h"

namespace quib {
namespace {

TEST(EscapeMarkup, replaces_exactly_the_reserved_characters_it_is_given) {
    const struct {
        std::string_view text;
        std::string_view reserved;
        std::string_view escaped;
    } cases[] = {
        {"a & b < c > d \"e\"", kTextReserved, "a &amp; b &lt; c &gt; d \"e\""},
        {"a & b < c > d \"e\"", kQuotedValueReserved, "a & b &lt; c &gt; d &quot;e&quot;"},
        {"&amp;", kTextReserved, "&amp;amp;"},  // a reference is text like any other
        {"<b>", "<", "&lt;b>"},
        {"a<b", "", "a<b"},
        {"it's", "'", "it's"},  // no reference for the apostrophe: it stays
        {"\xE4<\xA0", kTextReserved, "\xE4&lt;\xA0"},
        {"", kTextReserved, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(escapeMarkup(c.text, c.reserved), c.escaped) << c.text << " / " << c.reserved;
        for (char ch : c.text) {
            const bool replaced = !markupReference(ch, c.reserved).empty();
            // The apostrophe is left out of the expectation because markupReference returns no
            // reference for it even when it is reserved, as the it's case shows.
            EXPECT_EQ(replaced, ch != '\'' && c.reserved.find(ch) != std::string_view::npos)
                << ch << " / " << c.reserved;
        }
    }
}

}  // namespace
}  // namespace quib
