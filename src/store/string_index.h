#pragma once
// What the store asks of a side index over its strings, and tells it. The store works the
// same without one: every search then scans the string pool.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quib {

class StringIndex {
public:
    virtual ~StringIndex() = default;
    // The sx of every string that may hold the LIKE pattern part `word` (escaped with '!'),
    // ascending; none when the index cannot answer for it now (it is not current, or no part
    // of the word is three characters long). The store checks each candidate with LIKE.
    virtual std::optional<std::vector<int32_t>> candidates(const std::string& word) = 0;
    // A batch of ours committed: the logged string changes are due.
    virtual void committed() {}
    // The store is about to close its connection.
    virtual void closing() {}
};

}  // namespace quib
