#pragma once
// The one message every walk of the stored tree gives when a child list names no item or
// names an item already on the walk's path (a loop). The walk skips the entry and goes on;
// the store check repairs the list.
#include <cstdint>
#include <string>

namespace quib {

inline std::string damagedChildListText(int64_t ix, int64_t entry) {
    return "The child list of item " + std::to_string(ix) + " is damaged (entry " +
           std::to_string(entry) + "); such entries are skipped.\r"
           "Repair the store with \"DB Test & Repair\" or quib-cli check --repair.";
}

}  // namespace quib
