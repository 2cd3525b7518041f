#pragma once
// What both page analyses promise of their tree text, whatever the page: a root line, then
// only lines one level below it, no line break inside a line, and the count the root names.
#include <string>
#include <string_view>

#include "fuzz/fuzz_input.h"

namespace quib::fuzz {

inline void checkDevoTreeText(const std::string& text, int count, int countedLines) {
    check(text.ends_with("\r\n"));
    size_t lines = 0;
    for (size_t from = 0; from < text.size();) {
        const size_t end = text.find("\r\n", from);
        check(end != std::string::npos);
        const std::string_view line(text.data() + from, end - from);
        check(line.find_first_of("\r\n") == std::string_view::npos);
        check(lines == 0 ? line.starts_with(",:wp.") : line.starts_with("\t"));
        check(lines == 0 || line.size() == 1 || line[1] != '\t');
        ++lines;
        from = end + 2;
    }
    check(static_cast<int>(lines) == countedLines);
    check(text.find(" n= " + std::to_string(count) + "\r\n") != std::string::npos);
}

}  // namespace quib::fuzz
