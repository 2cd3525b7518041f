/*
 * searchTextFromDrop turns dropped text into search text. Plain text keeps only its first line,
 * with whitespace trimmed and collapsed, and its percent escapes decoded. Web and mail links get a
 * leading '#' and are not decoded. File URLs become plain paths.
 */
#include <gtest/gtest.h>

#include "app/search_drop.h"

namespace quib {
namespace {

TEST(SearchDrop, a_dropped_text_becomes_the_search_text) {
    struct Case {
        std::string dropped, search;
    };
    const Case cases[] = {
        {"  garden\tbed \r\nsecond line", "garden bed"},
        {"caf%C3%A9 menu", "caf\xE9 menu"},
        {"https://example.org/a%20b", "#http://example.org/a%20b"},
        {"[http://example.org]", "#http://example.org"},
        {"mailto:jane@example.org", "#mailto:jane@example.org"},
        {"file:///home/jane/plan.txt", "/home/jane/plan.txt"},
    };
    for (const Case& c : cases) EXPECT_EQ(searchTextFromDrop(c.dropped), c.search) << c.dropped;
}

}  // namespace
}  // namespace quib
