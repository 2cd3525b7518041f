#pragma once
#include <cstdint>
#include <vector>

#include "util/message_sink.h"

namespace quib {

// A table of rows of `width` integers that grows by `rowStep` rows (the search hit table).
class TMonoMatrix {
public:
    TMonoMatrix(int width, int rowStep, MessageSink* sink = nullptr);

    void clear() { m_count = 0; }
    int count() const { return m_count; }
    int width() const { return m_width; }
    int capacity() const { return static_cast<int>(m_rows.size()); }

    // Copies `row` in; a row of the wrong width is refused with a message.
    void add(const std::vector<int32_t>& row);
    int32_t readItem(int row, int col) const;

private:
    int m_width;
    int m_rowStep;
    int m_count = 0;
    std::vector<std::vector<int32_t>> m_rows;
    MessageSink* m_sink;
};

}  // namespace quib
