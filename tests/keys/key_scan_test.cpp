// Taking keys out of item texts: one candidate at a time, and every key of a text.
#include "keys/key_scan.h"

#include <gtest/gtest.h>

namespace quib {
namespace {

TEST(KeyScan, next_key_takes_the_first_candidate_and_leaves_the_rest) {
    const struct {
        std::string text;
        std::string key;
        std::string rest;
    } cases[] = {
        {"The text plan:: call idea::: later", "plan::", " call idea::: later"},
        {"idea::: later", "idea:::", " later"},
        {"x::::::::y and more", "x:::::", ":::y and more"},  // at most three colons more
        {"(note:: here", "note::", " here"},
        {"\"<[(deep:: end", "deep::", " end"},
        {"a:: b", "a::", ""},  // one letter and two colons is a key; a rest of two goes
        {"(a:: and so on", "a::", " and so on"},
        {"(:: and so on", "", " and so on"},  // "(" comes off only while three remain
        {"::: alone here", "", " alone here"},
        {"::: ", "", ""},
        {":: too short", "", " too short"},
        {"no key here", "", "no key here"},
        {"C:\\dir\\file", "", "C:\\dir\\file"},
        {"mid:word:: yes", "mid:word::", " yes"},
        {"Stra\xDF"
         "e:: \xFC",
         "Stra\xDF"
         "e::",
         ""},  // Windows-1252 letters
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        EXPECT_EQ(km_nextKey(text), c.key);
        EXPECT_EQ(text, c.rest);
    }
}

TEST(KeyScan, every_key_of_a_text_even_after_a_candidate_that_is_none) {
    const struct {
        std::string text;
        std::vector<std::string> keys;
    } cases[] = {
        {"The text plan:: call idea::: later", {"plan::", "idea:::"}},
        {":::  plan::", {"plan::"}},  // a bare ":::" in front does not hide the key behind it
        {"(:: x:: ::: y::", {"x::", "y::"}},
        {"twice:: twice::", {"twice::", "twice::"}},
        {":::", {}},
        {"no colons", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(keysOfText(c.text), c.keys);
    }
}

}  // namespace
}  // namespace quib
