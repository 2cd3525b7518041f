#pragma once
// Small text helpers of the page export.
#include <string>

namespace quib {

// A value for a double-quoted attribute: the entity encoder leaves '"' alone, and an item
// text must not be able to close the attribute or open a tag.
std::string attributeValue(const std::string& value);

}  // namespace quib
