#pragma once
// The page address of an encyclopedia item ("wp.en_..." texts).
#include <string>

namespace quib {

// The address for the item text, or empty when the text names no page (no "wp.LL_" start
// or no "  -  " before the title). Letters 192-255 are escaped as single bytes.
std::string wikipediaAddress(const std::string& itemText);

}  // namespace quib
