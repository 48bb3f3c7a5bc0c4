/*
 * Turns a row and column into a stretch of the table's single byte buffer, using the row starts
 * and cell ends recorded as cells were added, and decodes it only when a text is asked for.
 */
#include "TextTable.h"

#include "Cp1252.h"

#include <stdexcept>

namespace quarvenda {

void TextTable::reserve(qsizetype rows, qsizetype bytesPerRow) {
    m_rowStarts.reserve(size_t(rows));
    m_cellEnds.reserve(size_t(rows) * size_t(m_columns));
    m_bytes.reserve(size_t(rows * bytesPerRow));
}

QByteArrayView TextTable::cellBytes(qsizetype row, int column) const {
    const size_t at = size_t(row) * size_t(m_columns) + size_t(column);
    // Ends count from the row's start: cells of 3 and 5 bytes end at 3 and 8, so column 1 begins
    // at 3 and holds 5.
    const int start = column == 0 ? 0 : m_cellEnds[at - 1];
    return QByteArrayView(m_bytes.data() + m_rowStarts[size_t(row)] + start,
                          m_cellEnds[at] - start);
}

void TextTable::tooLong() {
    throw std::length_error("a row of a text table holds at most 64 KiB");
}

QString TextTable::cell(qsizetype row, int column) const {
    return fromCp1252(cellBytes(row, column));
}

} // namespace quarvenda
