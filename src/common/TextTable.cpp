#include "TextTable.h"

#include "Cp1252.h"

namespace quarvenda {

void TextTable::reserve(qsizetype rows, qsizetype bytesPerRow) {
    m_starts.reserve(size_t(rows) * size_t(m_columns));
    m_bytes.reserve(rows * bytesPerRow);
}

QByteArrayView TextTable::cellBytes(qsizetype row, int column) const {
    const size_t at = size_t(row) * size_t(m_columns) + size_t(column);
    const qsizetype start = m_starts[at];
    const qsizetype end = at + 1 < m_starts.size() ? m_starts[at + 1] : m_bytes.size();
    return QByteArrayView(m_bytes.constData() + start, end - start);
}

QString TextTable::cell(qsizetype row, int column) const {
    return fromCp1252(cellBytes(row, column));
}

} // namespace quarvenda
