/*
 * Holds the key lines with a lower-cased copy of each and answers prefix look-ups by binary search
 * over the copies, once for each of the three heads.
 */
#include "keys/key_lookup.h"

#include <algorithm>

#include "keys/key_lines.h"
#include "search/search_text.h"

namespace quib {

KeyLookup::KeyLookup(std::vector<std::string> lines) : m_lines(std::move(lines)) {
    m_folded.reserve(m_lines.size());
    for (const std::string& line : m_lines) m_folded.push_back(lowerCp1252(line));
}

std::vector<std::string> KeyLookup::find(const std::string& text) const {
    std::vector<std::string> found;
    const std::string folded = lowerCp1252(text);
    for (std::string_view head : {kOrphanHead, kSingleHead, kUnitedHead})
        collect(std::string(head) + folded, found);
    return found;
}

void KeyLookup::collect(const std::string& prefix, std::vector<std::string>& out) const {
    // Lines fold in ascending order: those starting with the prefix follow each other.
    auto at = std::lower_bound(m_folded.begin(), m_folded.end(), prefix);
    // The loop stops at the first line that no longer starts with the prefix. An empty text after
    // the head matches every line of that kind.
    for (; at != m_folded.end() && at->compare(0, prefix.size(), prefix) == 0; ++at)
        out.push_back(m_lines[at - m_folded.begin()]);
}

}  // namespace quib
