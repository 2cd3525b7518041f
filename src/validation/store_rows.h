#pragma once
// The rows of a store held in memory for the whole-store check: one read of each table,
// then every test runs on these arrays without another query.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "validation/store_check.h"

namespace quib::store {
class CheckQueries;
}

namespace quib::validation {

// The item rows sorted by ix, addressed by their position; the child lists one after the
// other in `entries`, those of position p from listStart[p] to listStart[p + 1].
struct StoreRows {
    std::vector<int32_t> ix;
    std::vector<int32_t> px;
    std::vector<int32_t> tx;
    std::vector<int32_t> sx;
    std::vector<uint32_t> listStart{0};
    std::vector<int32_t> entries;
    std::vector<uint8_t> listDamaged;
    std::vector<int32_t> stringIds;  // ascending

    int size() const { return static_cast<int>(ix.size()); }
    // The position of the row ix, or -1 when there is none.
    int positionOf(int32_t ix) const;
    bool hasString(int32_t sx) const;
};

// Reads both tables. False, with the engine's text in `error`, when one could not be read
// to its end. The queries must be able to prepare on an open store.
bool readStoreRows(store::CheckQueries& queries, StoreRows& rows, std::string& error);

// What the check found and what the repair will write to put it right.
struct RepairPlan {
    std::vector<Finding> findings;
    bool recreateRoot = false;
    int32_t rootPx = -1;  // the px the root gets; -1: keep it
    // Child lists to rewrite: the owner's ix and its new entries.
    std::vector<std::pair<int32_t, std::vector<int32_t>>> newLists;
    std::vector<std::pair<int32_t, int32_t>> newPx;           // (ix, px)
    std::vector<int32_t> cutOffTops;                          // go under the repair note, ascending
    std::vector<std::pair<int32_t, int32_t>> missingStrings;  // (ix, sx)
    std::vector<int32_t> unusedStrings;
    int repairCount() const;
};

// Finds the damage in `rows` and plans its repair. Unused strings come without their text.
RepairPlan planRepairs(const StoreRows& rows);

// Reads the open store and plans; the result's findings start with those of the engine's
// own check. `plan` stays empty when the store cannot be read.
StoreCheck analyzeStore(Store& store, const CheckOptions& options, RepairPlan& plan);

}  // namespace quib::validation
