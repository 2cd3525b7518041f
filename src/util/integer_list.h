#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "util/message_sink.h"

namespace quib {

// A growable list of 32-bit integers whose storage is laid out as the store keeps child
// lists: word 0 = count + 2, word 1 = capacity in words (header included), then the values,
// then unused words up to the capacity. rawBytes() is written to the store unchanged.
// Misuse (a bad index, an unknown reference value) is reported to the sink given at
// construction, which must outlive the list; without one it goes to standard error.
class TIntegerList {
public:
    explicit TIntegerList(int delta = 5, MessageSink* sink = nullptr);

    TIntegerList(const TIntegerList&) = default;
    TIntegerList& operator=(const TIntegerList&) = default;

    // Back to the initial storage of `delta` words, empty.
    void reset();
    // Empty, keeping the storage and its old contents.
    void clear() { m_words[0] = 2; }
    int count() const { return m_words[0] - 2; }
    int delta() const { return m_delta; }

    void add(int32_t value);
    void deleteAt(int index);
    int32_t itemAt(int index) const;
    int indexOf(int32_t value) const;
    bool insertAt(int32_t value, int index);
    // Inserts `value` just before / after `ref`; the new value's position, or -1 when `ref`
    // is not in the list.
    int insertPriorValue(int32_t ref, int32_t value);
    int insertPastValue(int32_t ref, int32_t value);

    // The whole storage, header and unused tail included, little-endian.
    std::string rawBytes() const;
    int rawSize() const { return m_words[1] * 4; }
    const std::vector<int32_t>& words() const { return m_words; }

    // Replaces the list by the values a stored child list holds. Only complete words inside
    // `size` bytes are read; a count word that promises more than the bytes hold yields the
    // values present. Returns the number of values read.
    int readRaw(const void* bytes, int size);

    std::vector<int32_t> values() const;

private:
    void grow();

    std::vector<int32_t> m_words;
    int m_delta;
    MessageSink* m_sink;
};

}  // namespace quib
