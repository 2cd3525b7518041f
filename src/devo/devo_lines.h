#pragma once
// The pieces of tree text both analyses write: the language prefix of the encyclopedia
// items, the blank-line item, and the joining of lines into one clipboard text.
#include <string>
#include <string_view>
#include <vector>

namespace quib {

// The tree text of a blank-line item: a tab and a blank.
inline constexpr const char* kBlankLineItem = "\t ";

// "wp." + language + "_": the prefix that tells item execution which edition an item is in.
std::string wikiPrefix(std::string_view language);

// The name after a category prefix ("Category:Physics" gives "Physics"), or false when
// `entry` starts with none of `prefixes`.
bool categoryName(std::string_view entry, const std::vector<std::string_view>& prefixes,
                  std::string& name);

// `text` fit for one tree text line: every control byte (tabs and line breaks of a page
// included) becomes a blank.
std::string oneLine(std::string text);

// The lines as one tree text, each ended by CR LF.
std::string joinTreeLines(const std::vector<std::string>& lines);

}  // namespace quib
