// The colour names translator's look-up table.
#include "colours/text_index.h"

#include <cassert>
#include <functional>

namespace quib {

namespace {

// XORs the high half of the hash into the low half, so slotOf's mask of the low bits also depends
// on the high bits.
uint32_t hashOf(std::string_view text) {
    const size_t hash = std::hash<std::string_view>{}(text);
    return static_cast<uint32_t>(hash ^ (hash >> 32));
}

}  // namespace

// The smallest power of two, at least 16, that is at least twice count: 100 entries give 256
// slots. At most half the slots fill, so every probe ends at an empty slot.
void TextIndex::reset(size_t count) {
    size_t size = 16;
    while (size < count * 2) size *= 2;
    m_slots.assign(size, Slot{});
    m_texts.clear();
    m_lines.clear();
    m_texts.reserve(count);
    m_lines.reserve(count);
}

void TextIndex::add(std::string_view text, uint32_t line) {
    assert(m_slots.size() >= (m_texts.size() + 1) * 2 && "more entries than reset made room for");
    const uint32_t hash = hashOf(text);
    size_t slot = slotOf(hash);
    while (m_slots[slot].entry != kNone) {
        const Slot& taken = m_slots[slot];
        // A duplicate text is dropped, so find gives the line that was added first.
        if (taken.hash == hash && m_texts[taken.entry] == text) return;
        // Linear probing; the mask wraps past the last slot to slot 0.
        slot = (slot + 1) & (m_slots.size() - 1);
    }
    m_slots[slot] = {hash, static_cast<uint32_t>(m_texts.size())};
    m_texts.push_back(text);
    m_lines.push_back(line);
}

uint32_t TextIndex::find(std::string_view text) const {
    // Before any reset, or after clear, there are no slots and nothing is found.
    if (m_slots.empty()) return kNone;
    const uint32_t hash = hashOf(text);
    size_t slot = slotOf(hash);
    while (m_slots[slot].entry != kNone) {
        const Slot& taken = m_slots[slot];
        if (taken.hash == hash && m_texts[taken.entry] == text) return m_lines[taken.entry];
        slot = (slot + 1) & (m_slots.size() - 1);
    }
    return kNone;
}

void TextIndex::clear() {
    m_slots.clear();
    m_texts.clear();
    m_lines.clear();
}

}  // namespace quib
