/*
 * Stores rows of a fixed width as vectors allocated ahead of use, adding rowStep rows when all are
 * in use. count marks the rows in use, so clear keeps the storage.
 */
#include "util/mono_matrix.h"

#include <algorithm>

namespace quib {

TMonoMatrix::TMonoMatrix(int width, int rowStep, MessageSink* sink)
    : m_width(std::max(width, 1)), m_rowStep(std::max(rowStep, 1)), m_sink(sink) {
    m_rows.assign(m_rowStep, std::vector<int32_t>(m_width, 0));
}

void TMonoMatrix::add(const std::vector<int32_t>& row) {
    if (static_cast<int>(row.size()) != m_width) {
        reportTo(m_sink, "illegal array size in TMonoMatrix.add");
        return;
    }
    if (m_count == capacity()) m_rows.resize(m_rows.size() + m_rowStep);
    // Copy-assigns over a row that already exists.
    m_rows[m_count] = row;
    ++m_count;
}

int32_t TMonoMatrix::readItem(int row, int col) const {
    // Allocated rows beyond count are refused as well.
    if (row < 0 || row > m_count - 1) {
        reportTo(m_sink, "illegal width index (x) in TMonoMatrix.readItem");
        return 0;
    }
    if (col < 0 || col > m_width - 1) {
        reportTo(m_sink, "illegal deep index (y) in TMonoMatrix.readItem");
        return 0;
    }
    return m_rows[row][col];
}

}  // namespace quib
