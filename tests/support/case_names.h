#pragma once
// Names for the cases of parameterized tests. Left alone, GoogleTest names a case by its index
// and prints its value beside it, bytes and pointers included, so ctest's names change from one
// build to the next and `ctest --rerun-failed` finds nothing. These generators give each case a
// short name made from the case itself, stable across builds.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace quib::test {

// Any text as a test name: letters and digits stay, bytes outside printable ASCII are spelled in
// hex after an x, everything else separates words with one '_'. Long texts are cut short;
// an empty result is "empty".
std::string testName(std::string_view text);

// For tables whose case has a `name` member (const char* or std::string).
inline constexpr auto byName = [](const auto& info) { return testName(info.param.name); };

// For tables named by a member or a function of the case, e.g. nameBy(&Case::file).
// The names must differ: GoogleTest stops at the first duplicate.
template <class Text>
auto nameBy(Text text) {
    return [text](const auto& info) { return testName(std::invoke(text, info.param)); };
}

// The name of cases[index] as uniqueNames gives it.
template <class Case, class Text>
std::string uniqueName(const Case* cases, std::size_t index, const Text& text) {
    std::set<std::string> taken;
    std::string name;
    for (std::size_t i = 0; i <= index; ++i) {
        name = testName(std::invoke(text, cases[i]));
        while (taken.count(name) > 0) name += "_" + std::to_string(i);
        taken.insert(name);
    }
    return name;
}

// For a table whose cases are named from their inputs, where two may come out alike: a case
// whose name an earlier case already has gets its index added. Use with testing::ValuesIn(cases);
// the table must outlive the test run (a table at namespace scope does).
template <class Case, std::size_t N, class Text>
auto uniqueNames(const Case (&cases)[N], Text text) {
    return [&cases, text](const testing::TestParamInfo<Case>& info) {
        return uniqueName(cases, info.index < N ? info.index : N - 1, text);
    };
}

}  // namespace quib::test
