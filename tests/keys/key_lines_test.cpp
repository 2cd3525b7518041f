// The key lines of a set of strings: which keys go together, their order, and the guards.
#include "keys/key_lines.h"

#include <gtest/gtest.h>

#include "support/test_ui.h"

namespace quib {
namespace {

// Numbers the texts 10, 11 and so on in order, so every hit has a distinct nonzero number.
std::vector<StringHit> numbered(const std::vector<std::string>& texts) {
    std::vector<StringHit> hits;
    for (const std::string& text : texts)
        hits.push_back({text, static_cast<int>(hits.size()) + 10});
    return hits;
}

// A key that shares a string with other keys is united and gets one line per key listing its
// companions. A key in two or more strings with no companion is single, and a key alone in one
// string is an orphan.
TEST(KeyLines, united_single_and_orphan_lines_in_order) {
    const struct {
        std::string name;
        std::vector<std::string> strings;
        std::vector<std::string> lines;
    } cases[] = {
        {"keys of one string name each other",
         {"The text plan:: call idea::: later"},
         {"==:::united  -  idea::: .. plan::", "==:::united  -  plan:: .. idea:::"}},
        {"a key alone in one string is an orphan", {"lonely:: here"}, {"==:::orphan  -  lonely::"}},
        {"a key in two strings without company is single",
         {"project:: a", "project:: b"},
         {"==:::single  -  project::"}},
        {"a repeat in one string is still one string", {"x:: x:: x::"}, {"==:::orphan  -  x::"}},
        {"companions from every string, each once, sorted without regard to case",
         {"Beta:: alpha::", "alpha:: gamma::", "gamma:: alpha:: Beta::"},
         {"==:::united  -  alpha:: .. Beta:: .. gamma::",
          "==:::united  -  Beta:: .. alpha:: .. gamma::",
          "==:::united  -  gamma:: .. alpha:: .. Beta::"}},
        {"kinds sort orphan, single, united; keys within them without regard to case",
         {"Zed:: one", "b:: c::", "Apple:: x", "Apple:: y"},
         {"==:::orphan  -  Zed::", "==:::single  -  Apple::", "==:::united  -  b:: .. c::",
          "==:::united  -  c:: .. b::"}},
        {"strings with colons but no key give no line", {"a ::: b", "C:\\x"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestUi ui;
        std::vector<std::string> lines;
        // Each run must succeed and leave no message.
        EXPECT_TRUE(collectKeyLines(numbered(c.strings), ui, lines));
        EXPECT_EQ(lines, c.lines);
        EXPECT_TRUE(ui.messages().empty());
    }
}

// A number of 0 counts as not found, and a number seen before stops the run. Either way
// collectKeyLines returns false, clears lines (here preloaded with "old") and leaves exactly one
// message.
TEST(KeyLines, a_string_without_sx_or_a_repeated_sx_ends_the_run_with_its_message) {
    const struct {
        std::vector<StringHit> strings;
        std::string message;
    } cases[] = {
        {{{"a:: b", 3}, {"c:: d", 0}}, "KM break error: sx not found for: c:: d\ri = 1"},
        {{{"a:: b", 3}, {"c:: d", 3}}, "KM error: sx already noted"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        test::TestUi ui;
        std::vector<std::string> lines{"old"};
        EXPECT_FALSE(collectKeyLines(c.strings, ui, lines));
        EXPECT_TRUE(lines.empty());
        EXPECT_EQ(ui.messages(), std::vector<std::string>{c.message});
    }
}

TEST(KeyLines, the_window_repaints_every_200_strings) {
    test::TestUi ui;
    std::vector<StringHit> strings;
    // 401 strings numbered 1 to 401, each with its own key, so each yields one orphan line.
    for (int i = 0; i < 401; ++i) strings.push_back({"k" + std::to_string(i) + ":: x", i + 1});
    std::vector<std::string> lines;
    ASSERT_TRUE(collectKeyLines(strings, ui, lines));
    // processEvents is called once per 200 strings, at indexes 0, 200 and 400.
    EXPECT_EQ(ui.processEventsCalls(), 3);  // at strings 0, 200 and 400
    EXPECT_EQ(lines.size(), 401u);
}

}  // namespace
}  // namespace quib
