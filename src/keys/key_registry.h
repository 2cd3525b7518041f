#pragma once
// The bookkeeping of one key manager run: which strings were seen (TKM_sx, one TKM_sx_item
// each, with the keys it carries) and which keys were found (TKM_keys, with the strings that
// carry each). Strings and keys are numbered in the order they were first registered. The
// objects live only during the run.
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "util/integer_list.h"

namespace quib {

// One collected string: its number in the run and the numbers of its keys, each once.
class TKM_sx_item {
public:
    explicit TKM_sx_item(int number) : m_sx(number), m_keys(10) {}
    int sx() const { return m_sx; }
    void addKey(int key) {
        if (m_keys.indexOf(key) < 0) m_keys.add(key);
    }
    const TIntegerList& keys() const { return m_keys; }

private:
    int m_sx;
    TIntegerList m_keys;
};

// The registered sx values and, in the same order, their items.
class TKM_sx {
public:
    TKM_sx() : m_sxs(100) {}
    TKM_sx(const TKM_sx&) = delete;
    TKM_sx& operator=(const TKM_sx&) = delete;

    // The item of the new string; null when `sx` was registered before.
    TKM_sx_item* add(int sx);
    int count() const { return m_sxs.count(); }
    TKM_sx_item& item(int number) { return *m_items[number]; }
    const TKM_sx_item& item(int number) const { return *m_items[number]; }

private:
    TIntegerList m_sxs;
    // A second index of the same values: asking the list itself would make a run quadratic.
    std::unordered_set<int> m_seen;
    std::vector<std::unique_ptr<TKM_sx_item>> m_items;
};

// The keys found, each with the number of the first string it came from and the numbers of
// every string that carries it, each once.
class TKM_keys {
public:
    TKM_keys() = default;
    TKM_keys(const TKM_keys&) = delete;
    TKM_keys& operator=(const TKM_keys&) = delete;

    // Notes `key` for string `number` (strings come in ascending order); the key's number.
    int add(const std::string& key, int number);
    int count() const { return static_cast<int>(m_texts.size()); }
    const std::string& text(int key) const { return m_texts[key]; }
    int firstString(int key) const { return m_first[key]; }
    const TIntegerList& strings(int key) const { return *m_strings[key]; }

private:
    std::vector<std::string> m_texts;
    std::vector<int> m_first;
    std::vector<std::unique_ptr<TIntegerList>> m_strings;
    std::unordered_map<std::string, int> m_numbers;
};

}  // namespace quib
