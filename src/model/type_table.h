#pragma once
// The type table `txCharList`: which type chars stand for which type id, and the
// conversions between an item text, its type id and its bare text.
#include <string>
#include <string_view>
#include <vector>

namespace quib {

struct TxCharRow {
    std::string_view chars;  // the prefix the user types; may be empty
    int id;                  // 0..165; 0 means no type
    std::string_view name;   // descriptive only; nothing looks rows up by name
};

inline constexpr int txCharRowCount = 165;

// The rows in list order. The order is part of the rules: lookups take the first row that
// matches, so the three rows of id 0 and the eight rows without chars resolve to the
// first of them. Defined in type_table_rows.cpp; lives for the whole program.
const TxCharRow* txCharTableRows();

// Owns the type table for one run of the program (the main window creates one at start-up
// and hands it out by reference). Immutable after construction, so it may be shared freely.
class TxCharList {
public:
    TxCharList();
    TxCharList(const TxCharList&) = delete;
    TxCharList& operator=(const TxCharList&) = delete;

    int count() const { return static_cast<int>(m_rows.size()); }
    const TxCharRow& row(int index) const { return m_rows[index]; }

    // Row of the first row whose chars equal `chars`, ignoring letter case; -1 for none.
    int rowOfChars(std::string_view chars) const;
    // Row of the first row with `id`; -1 for none (negative ids included).
    int rowOfId(int id) const;
    // Chars / name of the first row with `id`; empty when no row has it.
    std::string_view charsOfId(int id) const;
    std::string_view nameOfId(int id) const;

    // The type id of a typed text: 1 when no prefix is recognised, negative for a link
    // (a text starting with the degree sign). Never 0.
    int tx_string2IconID(const std::string& text) const;
    // The type chars of `id`, with the degree sign in front when `isLink`. With
    // `prefixLengthMode` the report types (86, 87) give only the degree sign: their chars
    // belong to their stored string. Empty, without degree sign, when no row has `id`.
    std::string tx_tx2TxChars(int id, bool isLink, bool prefixLengthMode) const;
    // The text without its degree sign and type chars, as the store keeps it. With `trim`,
    // bytes up to and including the blank are removed from both ends.
    std::string tx_cutTxChars(const std::string& text, bool trim) const;

    // The text shown while an item is edited in place: type chars (degree sign for a
    // link, nothing for report types), two blanks, the stored text. `tx` is signed.
    std::string editText(int tx, const std::string& storedText) const;
    // How many leading characters of editText() are not part of the stored text.
    int editPrefixLength(int tx) const;

private:
    int rowOfPair(char first, char second) const;
    int idOfPrefix(const std::string& text, size_t body) const;

    std::vector<TxCharRow> m_rows;
    std::vector<short> m_rowByPair;  // first row of each lower-cased two-char key, or -1
    std::vector<short> m_rowById;    // first row of each id 0..165, or -1
};

}  // namespace quib
