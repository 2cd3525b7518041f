/*
 * Decodes little-endian 32-bit words and clamps the child count to the whole words present.
 * Example: a 14-byte BLOB with count word 5 promises 3 children but holds only 1. That one child
 * is read, and the result is false.
 */
#include "store/child_list_blob.h"

#include <cstddef>

namespace quib::store {

namespace {

int32_t wordAt(const unsigned char* p, int index) {
    p += 4 * index;
    return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                                uint32_t(p[3]) << 24);
}

}  // namespace

bool readChildListBlob(const void* blob, int size, std::vector<int32_t>& children) {
    children.clear();
    // A NULL or empty BLOB is a sound list with no children.
    if (!blob || size <= 0) return true;
    const auto* p = static_cast<const unsigned char*>(blob);
    const int wordsPresent = size / 4;
    // A BLOB of 1 to 7 bytes has no room for the two header words and is unsound.
    if (wordsPresent < 2) return false;
    // In 64 bits: a count word near the lowest int would overflow.
    const int64_t promised = int64_t{wordAt(p, 0)} - 2;
    const int64_t available = wordsPresent - 2;
    const int n =
        static_cast<int>(promised < 0 ? 0 : (promised > available ? available : promised));
    children.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) children.push_back(wordAt(p, 2 + i));
    // Sound only if the BLOB is made of whole words, names at least one child and holds every
    // promised child.
    return size % 4 == 0 && promised >= 1 && promised <= available;
}

}  // namespace quib::store
