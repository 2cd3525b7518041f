#pragma once
// The addresses of a feed: attribute values read from the raw attribute text the parser keeps,
// and relative addresses made absolute against a base (xml:base, the feed's own address or
// its site link).
#include <string>

namespace quib {

// The value of attribute `name` in raw attribute text (`rel="self" href='x'`), quotes
// removed, entities left as written; empty when the attribute is missing.
std::string attributeValue(const std::string& attributes, const std::string& name);

// True when the address starts with a scheme ("http:", "mailto:", ...).
bool isAbsoluteAddress(const std::string& address);

// `address` resolved against `base`: unchanged when it is absolute, or when `base` is not an
// absolute address or the two cannot be joined.
std::string resolveAddress(const std::string& base, const std::string& address);

}  // namespace quib
