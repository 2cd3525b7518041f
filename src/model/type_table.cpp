/*
 * Builds the lookup indexes of the type table once, at construction. One is a 65536-entry array
 * keyed by a case-folded pair of chars, the other an array by id, and both hold the first matching
 * row. Lookups then take constant time, except rowOfChars for chars that are not two bytes long,
 * which scans all the rows.
 */
#include "model/type_table.h"

#include "model/type_ids.h"
#include "util/text_checks.h"

namespace quib {

namespace {

// The two case-folded bytes form one 16-bit key; for example 'A','b' gives 0x6162.
int pairKey(char first, char second) {
    return static_cast<unsigned char>(lowerAsciiChar(first)) << 8 |
           static_cast<unsigned char>(lowerAsciiChar(second));
}

}  // namespace

TxCharList::TxCharList()
    : m_rows(txCharTableRows(), txCharTableRows() + txCharRowCount),
      m_rowByPair(1 << 16, -1),
      m_rowById(txMaxId + 1, -1) {
    // Filled backwards so that the first row of a key or id is the one that stays.
    for (int i = count() - 1; i >= 0; --i) {
        const TxCharRow& r = m_rows[i];
        if (r.chars.size() == 2) m_rowByPair[pairKey(r.chars[0], r.chars[1])] = short(i);
        if (r.id >= 0 && r.id <= txMaxId) m_rowById[r.id] = short(i);
    }
}

int TxCharList::rowOfChars(std::string_view chars) const {
    if (chars.size() == 2) return rowOfPair(chars[0], chars[1]);
    for (int i = 0; i < count(); ++i) {
        if (equalsIgnoreCase(m_rows[i].chars, chars)) return i;
    }
    return -1;
}

int TxCharList::rowOfPair(char first, char second) const {
    return m_rowByPair[pairKey(first, second)];
}

int TxCharList::rowOfId(int id) const {
    // Signed link types must be made absolute by the caller; a negative id finds no row.
    if (id < 0 || id > txMaxId) return -1;
    return m_rowById[id];
}

std::string_view TxCharList::charsOfId(int id) const {
    const int r = rowOfId(id);
    return r < 0 ? std::string_view() : m_rows[r].chars;
}

std::string_view TxCharList::nameOfId(int id) const {
    const int r = rowOfId(id);
    return r < 0 ? std::string_view() : m_rows[r].name;
}

}  // namespace quib
