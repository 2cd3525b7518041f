/*
 * Keeps a TIntegerList as one vector of words in the store's child-list layout, so rawBytes can
 * write it out word for word and readRaw can rebuild it. Word 0 holds the count plus the two
 * header words, which also makes it the index of the next free slot. Word 1 holds the capacity,
 * kept equal to the vector size by reset and grow. Every insertion ends in add, the only place
 * that grows the storage, and bad indexes or unknown references are reported through reportTo
 * rather than thrown.
 */
#include "util/integer_list.h"

#include <algorithm>
#include <cstring>

namespace quib {

namespace {

// The word is assembled from its bytes the same way whatever the byte order of the host.
int32_t readLittleEndian(const unsigned char* p) {
    return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                                uint32_t(p[3]) << 24);
}

}  // namespace

TIntegerList::TIntegerList(int delta, MessageSink* sink)
    : m_delta(std::max(delta, 5)), m_sink(sink) {
    reset();
}

void TIntegerList::reset() {
    m_words.assign(m_delta, 0);
    m_words[0] = 2;
    m_words[1] = m_delta;
}

void TIntegerList::grow() {
    m_words.resize(m_words.size() + m_delta, 0);
    m_words[1] = static_cast<int32_t>(m_words.size());
}

void TIntegerList::add(int32_t value) {
    // The list is full when the next free index equals the capacity; growing from 5 words gives
    // 10.
    if (m_words[0] == m_words[1]) grow();
    m_words[m_words[0]] = value;
    ++m_words[0];
}

void TIntegerList::deleteAt(int index) {
    if (index < 0 || index >= count()) {
        reportTo(m_sink, "illegal Index in TIntegerList.delete");
        return;
    }
    auto first = m_words.begin() + 2 + index;
    // Moves the tail one word to the left; the old last word stays behind, beyond the count.
    std::copy(first + 1, m_words.begin() + m_words[0], first);
    --m_words[0];
}

int32_t TIntegerList::itemAt(int index) const {
    if (index < 0 || index >= count()) {
        reportTo(m_sink, "illegal index in TIntegerList.itemAt = " + std::to_string(index));
        // The 0 returned for a bad index cannot be told apart from a stored 0.
        return 0;
    }
    return m_words[2 + index];
}

int TIntegerList::indexOf(int32_t value) const {
    // A linear search that gives the first match only.
    for (int i = 2; i < m_words[0]; ++i)
        if (m_words[i] == value) return i - 2;
    return -1;
}

bool TIntegerList::insertAt(int32_t value, int index) {
    int n = count();
    if (index < 0 || index > n) {
        reportTo(m_sink, "illegal index in TIntegerList.insertAt = " + std::to_string(index));
        return false;
    }
    if (index == n) {
        add(value);
        return true;
    }
    // Shift inside the used part, then re-append the displaced last value: the append is
    // what grows the storage when it is full.
    int32_t last = m_words[2 + n - 1];
    // For [a,b,c] with x at index 1: last = c, the loop gives [a,b,b], the store gives [a,x,b],
    // and add(c) gives [a,x,b,c].
    for (int i = n - 1; i > index; --i) m_words[2 + i] = m_words[2 + i - 1];
    m_words[2 + index] = value;
    add(last);
    return true;
}

int TIntegerList::insertPriorValue(int32_t ref, int32_t value) {
    int pos = indexOf(ref);
    if (pos < 0) {
        reportTo(m_sink, "ERROR in insertPriorValue, unknown refValue" + std::to_string(ref));
        return -1;
    }
    // pos comes from indexOf and is therefore in range, so insertAt cannot refuse it.
    insertAt(value, pos);
    return pos;
}

int TIntegerList::insertPastValue(int32_t ref, int32_t value) {
    int pos = indexOf(ref);
    if (pos < 0) {
        reportTo(m_sink, "ERROR in insertPastValue, unknown refValue" + std::to_string(ref));
        return -1;
    }
    // pos + 1 is at most count, and at count insertAt appends.
    insertAt(value, pos + 1);
    return pos + 1;
}

std::string TIntegerList::rawBytes() const {
    // The unused tail is included, so the length equals rawSize().
    std::string out(m_words.size() * 4, '\0');
    for (size_t i = 0; i < m_words.size(); ++i) {
        uint32_t w = static_cast<uint32_t>(m_words[i]);
        for (int b = 0; b < 4; ++b) out[i * 4 + b] = static_cast<char>((w >> (8 * b)) & 0xFF);
    }
    return out;
}

int TIntegerList::readRaw(const void* bytes, int size) {
    // The list is reset first, so input that is refused still leaves it empty.
    reset();
    if (!bytes || size < 4) return 0;
    const auto* p = static_cast<const unsigned char*>(bytes);
    int wordsPresent = size / 4;
    // In 64 bits: a count word of 0x80000000 minus the header would overflow.
    int64_t promised = int64_t{readLittleEndian(p)} - 2;
    int64_t available = std::max(0, wordsPresent - 2);
    int n = static_cast<int>(std::clamp<int64_t>(promised, 0, available));
    for (int i = 0; i < n; ++i) add(readLittleEndian(p + 4 * (2 + i)));
    return n;
}

std::vector<int32_t> TIntegerList::values() const {
    // Returns a copy of the values only, without the header or the unused tail.
    return std::vector<int32_t>(m_words.begin() + 2, m_words.begin() + m_words[0]);
}

}  // namespace quib
