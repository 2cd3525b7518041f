#pragma once
// The selection view's three lists for a sub-tree: its dated items, its names and its
// variants. Texts are Windows-1252 as stored.
#include <cstdint>
#include <string>
#include <vector>

#include "store/store.h"

namespace quib {

struct SelectionEntry {
    std::string caption;
    int32_t ix = 0;  // the item a double click selects: the first met, level by level
};

struct SelectionLists {
    // Items whose text starts with a date, newest first (the same date in the order met).
    std::vector<SelectionEntry> dates;
    // Every text once with its leading date cut off, alphabetically (case ignored); blank
    // lines and texts that were only a date are left out.
    std::vector<SelectionEntry> names;
    // Texts that more than one item of the sub-tree shows (an origin and its links, or an
    // item lot), alphabetically, with their count: "text  (3)".
    std::vector<SelectionEntry> variants;
};

inline constexpr int kSelectionMinDepth = 1;
inline constexpr int kSelectionMaxDepth = 9;

// The lists of the rows readSubTree gave, in that order.
SelectionLists selectionLists(const std::vector<Store::SubTreeRow>& rows);
// The lists of the sub-tree below `ix` down to `depth` (clamped to 1..9); empty lists when
// the store cannot be read.
SelectionLists selectionListsOf(Store& store, int32_t ix, int depth);

}  // namespace quib
