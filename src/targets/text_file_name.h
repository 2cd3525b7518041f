#pragma once
// The name a new text file gets from an item's text, and the leading date an item text may
// start with (".26.1211 ...", ".2026.12 ..."), which other parts read the same way.
#include <string>

namespace quib {

// The length of the leading date of `text` including what stands before its dot (at most
// two characters), or 0 when there is none. The date is ".YY.MMDD", ".YY.MM", ".YYYY.MMDD" or
// ".YYYY.MM", its dot within the first three characters.
size_t leadingDateEnd(const std::string& text);

// The file name (with ".txt") made from an item text: a leading date moves behind the words
// that end in ":" ("shop:: buy milk" gives "shop_buy milk.txt"), dots become "-", characters
// a file name cannot hold become "-", at most 80 characters before ".txt", "noName" when
// nothing usable is left. Always one path component: no delimiter, no control byte, never
// "." or "..".
std::string newTextFileName(const std::string& itemText);

}  // namespace quib
