#pragma once
// A look-up table from texts to line numbers for the colour names translator: open addressing
// over one array, so that indexing 100,000 lines makes no allocation per line and a look-up
// touches few cache lines. The texts are views the owner keeps alive until the next build.
#include <cstdint>
#include <string_view>
#include <vector>

namespace quib {

class TextIndex {
public:
    static constexpr uint32_t kNone = UINT32_MAX;

    // Forgets every entry and makes room for `count` of them; adding more is a programmer error.
    void reset(size_t count);
    // Adds `text` for `line` unless the text is there already: the first line keeps it.
    void add(std::string_view text, uint32_t line);
    // The line of `text`, or kNone.
    uint32_t find(std::string_view text) const;
    void clear();

private:
    struct Slot {
        uint32_t hash = 0;
        uint32_t entry = kNone;  // into m_texts and m_lines
    };
    size_t slotOf(uint32_t hash) const { return hash & (m_slots.size() - 1); }

    std::vector<Slot> m_slots;  // a power of two, at most half full
    std::vector<std::string_view> m_texts;
    std::vector<uint32_t> m_lines;
};

}  // namespace quib
