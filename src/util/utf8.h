#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace quib {

void appendUtf8(std::string& out, char32_t cp);
// The length of the well-formed UTF-8 sequence at text[i] with its code point in `cp`, or 0
// when the bytes there are not one (overlong forms, surrogates and cut-short tails included).
size_t decodeUtf8At(std::string_view text, size_t i, char32_t& cp);
// Whether every byte of `text` belongs to a well-formed UTF-8 sequence.
bool isValidUtf8(std::string_view text);

}  // namespace quib
