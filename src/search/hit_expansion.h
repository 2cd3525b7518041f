#pragma once
// Expanding the strings found to the items that use them, with the item filters: links,
// report entries and the type filter. The hit table has one row per item kept.
#include <chrono>
#include <functional>
#include <vector>

#include "search/search_request.h"
#include "store/store.h"
#include "util/mono_matrix.h"

namespace quib {

class Ui;

// Columns of a hit table row.
enum HitColumn { kHitString = 0, kHitIx = 1, kHitPx = 2, kHitTx = 3, kHitWidth = 4 };

// The expansion reads in slices of `slice` (zero: one item each), each slice in one read
// snapshot of the store; between two slices `keepGoing` runs, outside any transaction (it
// serves the message loop) and ends the expansion when it returns false.
struct ExpansionPacing {
    std::chrono::milliseconds slice{15};
    std::function<bool()> keepGoing;
};

struct Expansion {
    int filtered = 0;      // items skipped by a filter
    bool stopped = false;  // keepGoing said stop
};

// Appends a row (index into `strings`, ix, px, tx) for each item kept, in the order of the
// strings and, within a string, of the store. Read failures are shown through `ui` and end
// that string.
Expansion expandToItems(Store& store, Ui& ui, const std::vector<StringHit>& strings,
                        const SearchOptions& options, int typeFilter, TMonoMatrix& hits,
                        const ExpansionPacing& pacing);

}  // namespace quib
