#pragma once
// Where an item's string stands in the works and founds reports. A report entry is a child
// of a report item (type 86 or 87) that is no report item itself; it shares the string of
// the item it was filed for, so the reports are found through the string's users.
#include <string>

namespace quib {

class Store;

// The stored text of the report item (a date item such as "~~.2024.05") under which an item
// sharing the string of `ix` lies; empty when none does or `ix` has no parent.
std::string ix_ix2reportString(Store& store, int ix);

// The ix of the report entry that is the only other user of the string of `ix`, or 0: `ix`
// must lie outside a report (its parent no report item), its string be used by exactly two
// items, and the other one lie directly under a report item.
int ix_ix2reportIXofTwo(Store& store, int ix);

// The item lies directly under a report item and is none itself.
bool liesInReport(Store& store, int ix);

}  // namespace quib
