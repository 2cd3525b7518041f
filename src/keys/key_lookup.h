#pragma once
// The current key lines, held for the search box's look-up: sorted as key_lines.h sorts them,
// with a folded copy of each so that a look-up is a binary search, not a scan.
#include <string>
#include <vector>

namespace quib {

class KeyLookup {
public:
    KeyLookup() = default;
    // `lines` must be sorted by keyTextBefore.
    explicit KeyLookup(std::vector<std::string> lines);

    bool empty() const { return m_lines.empty(); }
    const std::vector<std::string>& lines() const { return m_lines; }
    // The lines of any kind whose key starts with `text`, without regard to case; in line
    // order (orphan, single, united).
    std::vector<std::string> find(const std::string& text) const;

private:
    void collect(const std::string& prefix, std::vector<std::string>& out) const;

    std::vector<std::string> m_lines;
    std::vector<std::string> m_folded;
};

}  // namespace quib
