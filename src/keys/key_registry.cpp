#include "keys/key_registry.h"

namespace quib {

TKM_sx_item* TKM_sx::add(int sx) {
    if (!m_seen.insert(sx).second) return nullptr;
    m_sxs.add(sx);
    m_items.push_back(std::make_unique<TKM_sx_item>(static_cast<int>(m_items.size())));
    return m_items.back().get();
}

int TKM_keys::add(const std::string& key, int number) {
    auto [at, added] = m_numbers.try_emplace(key, count());
    if (added) {
        m_texts.push_back(key);
        m_first.push_back(number);
        m_strings.push_back(std::make_unique<TIntegerList>(50));
    }
    TIntegerList& strings = *m_strings[at->second];
    // Strings are registered in order: a repeat of the key in one string is the last entry.
    if (strings.count() == 0 || strings.itemAt(strings.count() - 1) != number) strings.add(number);
    return at->second;
}

}  // namespace quib
