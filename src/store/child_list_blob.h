#pragma once
// The one reading of a stored child-list BLOB for the whole-table scans: word 0 is the count
// plus 2, word 1 the capacity, then the children. Only complete words are read, never more
// than the count word promises; a damaged count word yields the words present.
#include <cstdint>
#include <vector>

namespace quib::store {

// Fills `children` and tells whether the BLOB is a sound list. NULL or empty is a sound list
// of no children; a list that names no child is not (its item would show an expand button
// that opens onto nothing).
bool readChildListBlob(const void* blob, int size, std::vector<int32_t>& children);

}  // namespace quib::store
