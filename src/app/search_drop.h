#pragma once
// Text dropped on the search box becomes a search text: the first line, decoded and cleaned,
// with web and mail addresses typed as the items that hold them are.
#include <string>

namespace quib {

std::string searchTextFromDrop(const std::string& dropped);

}  // namespace quib
