#pragma once
// Texts made unique among the store's strings, for items the program names itself (artist
// and album items, downloaded pages).
#include <string>

namespace quib {

class Store;

// `text` when no string has it, else `text` + " - [quIb=" + n + "]" with the smallest n from
// 2 to 99 that no string has (the last one tried when all are taken).
std::string uniqueText(Store& store, const std::string& text);

}  // namespace quib
