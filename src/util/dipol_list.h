#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "util/message_sink.h"

namespace quib {

// A growable list of (X, Y) integer pairs. Pair 0 holds (count + 2, capacity in pairs),
// pair 1 is reserved as (0, 0), entries start at pair 2. Used with insertSorted only, it is
// kept in ascending X order and findY searches it in O(log n) (the node registry).
// Y is an intptr_t so that a registry can keep a node reference in it.
class TDipolList {
public:
    explicit TDipolList(int delta = 20, MessageSink* sink = nullptr);

    TDipolList(const TDipolList&) = default;
    TDipolList& operator=(const TDipolList&) = default;

    void clear();
    int count() const { return static_cast<int>(m_x[0]) - 2; }

    void add(int32_t x, intptr_t y);
    // Inserts before the first entry whose X is >= x (equal X values end newest first).
    void insertSorted(int32_t x, intptr_t y);
    // The caller guarantees 0 <= index < count.
    void deleteAt(int index);

    int32_t X(int index) const;
    intptr_t Y(int index) const;
    int indexOfX(int32_t x) const;
    // Binary search over X; 0 when no entry has that X. The list must be sorted.
    intptr_t findY(int32_t x) const;

private:
    void grow();

    std::vector<int32_t> m_x;
    std::vector<intptr_t> m_y;
    int m_delta;
    MessageSink* m_sink;
};

// Fills `ranges` with (first, last) 1-based positions of the runs of `text` made of
// characters in `members` (a 256-bit map). Runs of one character are not recorded. '@' is
// always a member; '=' and '*' only when not first and not after a blank; with
// `commaBeforeDigit`, a ',' directly followed by a digit is a member too.
void findCharRanges(const std::string& text, const std::vector<bool>& members,
                    bool commaBeforeDigit, TDipolList& ranges);

}  // namespace quib
