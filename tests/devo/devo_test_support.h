#pragma once
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "util/date_time.h"

namespace quib::test {

// The hand-written article fixtures in tests/fixtures/devo.
inline std::string devoFixture(const std::string& name) {
    return readFile(std::string(QUIB_DEVO_FIXTURES) + "/" + name);
}

// The moment the analyses are dated with, and its stamp in the root lines.
inline constexpr DateTime kDevoNow{2026, 12, 11, 9, 5, 0};
inline constexpr const char* kDevoStamp = ".26.1211:0905";

// Tree text lines as the analyses write them.
inline std::string treeText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

}  // namespace quib::test
