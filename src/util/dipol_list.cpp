/*
 * Keeps (X, Y) pairs in two parallel vectors whose first two slots are bookkeeping, so entry i
 * sits at slot i + 2. add appends and grows by delta slots, insertSorted keeps X ascending for
 * findY, and findCharRanges fills a list with runs of characters.
 */
#include "util/dipol_list.h"

#include <algorithm>

namespace quib {

// At least two slots are needed for the header pairs; with delta 20 the list has room for 18
// entries before it first grows.
TDipolList::TDipolList(int delta, MessageSink* sink)
    : m_delta(std::max(delta, 2)), m_sink(sink) {
    m_x.assign(m_delta, 0);
    m_y.assign(m_delta, 0);
    m_x[0] = 2;
    m_y[0] = m_delta;
}

// Only the count and the reserved pair are reset; the capacity stays as it was.
void TDipolList::clear() {
    m_x[0] = 2;
    m_x[1] = 0;
    m_y[1] = 0;
}

void TDipolList::grow() {
    m_x.resize(m_x.size() + m_delta, 0);
    m_y.resize(m_y.size() + m_delta, 0);
    m_y[0] = static_cast<intptr_t>(m_x.size());
}

void TDipolList::add(int32_t x, intptr_t y) {
    // The count lives in m_x[0] and the capacity in m_y[0], both in slots that include the header.
    if (m_x[0] == static_cast<int32_t>(m_y[0])) grow();
    int slot = m_x[0];
    m_x[slot] = x;
    m_y[slot] = y;
    ++m_x[0];
}

void TDipolList::insertSorted(int32_t x, intptr_t y) {
    int n = count();
    auto begin = m_x.begin() + 2;
    int pos = static_cast<int>(std::lower_bound(begin, begin + n, x) - begin);
    add(x, y);
    // add has already placed the pair at the end, after any growth. The entries from pos on then
    // shift one slot right, and the new pair fills the gap.
    std::copy_backward(m_x.begin() + 2 + pos, m_x.begin() + 2 + n, m_x.begin() + 3 + n);
    std::copy_backward(m_y.begin() + 2 + pos, m_y.begin() + 2 + n, m_y.begin() + 3 + n);
    m_x[2 + pos] = x;
    m_y[2 + pos] = y;
}

void TDipolList::deleteAt(int index) {
    int n = count();
    if (index < 0 || index >= n) return;
    for (int i = index; i < n - 1; ++i) {
        m_x[2 + i] = m_x[3 + i];
        m_y[2 + i] = m_y[3 + i];
    }
    --m_x[0];
}

int32_t TDipolList::X(int index) const {
    if (index < 0 || index >= count()) {
        reportTo(m_sink, "illegal Index = " + std::to_string(index) + " in DipolList.X");
        return 0;
    }
    return m_x[2 + index];
}

intptr_t TDipolList::Y(int index) const {
    if (index < 0 || index >= count()) {
        reportTo(m_sink, "illegal Index = " + std::to_string(index) + " in DipolList.Y");
        return 0;
    }
    return m_y[2 + index];
}

int TDipolList::indexOfX(int32_t x) const {
    for (int i = 0; i < count(); ++i)
        if (m_x[2 + i] == x) return i;
    return -1;
}

intptr_t TDipolList::findY(int32_t x) const {
    int n = count();
    if (n == 0) return 0;
    auto begin = m_x.begin() + 2;
    auto it = std::lower_bound(begin, begin + n, x);
    // Only an exact X match counts, so a missing key and a stored Y of 0 both give 0.
    if (it == begin + n || *it != x) return 0;
    return m_y[2 + (it - begin)];
}

namespace {

bool isRangeMember(const std::string& text, size_t i, const std::vector<bool>& members,
                   bool commaBeforeDigit) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c == '@') return true;
    // '=' and '*' join a run only when some character other than a blank comes before them.
    if (c == '=' || c == '*') return i > 0 && text[i - 1] != ' ';
    if (commaBeforeDigit && c == ',' && i + 1 < text.size() &&
        text[i + 1] >= '0' && text[i + 1] <= '9')
        return true;
    return c < members.size() && members[c];
}

}  // namespace

void findCharRanges(const std::string& text, const std::vector<bool>& members,
                    bool commaBeforeDigit, TDipolList& ranges) {
    ranges.clear();
    size_t i = 0;
    while (i < text.size()) {
        if (!isRangeMember(text, i, members, commaBeforeDigit)) {
            ++i;
            continue;
        }
        size_t start = i;
        while (i < text.size() && isRangeMember(text, i, members, commaBeforeDigit)) ++i;
        // Positions are 1-based and inclusive: with no members, "a@@b" records (2, 3).
        if (i - start > 1)
            ranges.add(static_cast<int32_t>(start + 1), static_cast<intptr_t>(i));
    }
}

}  // namespace quib
