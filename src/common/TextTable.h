#pragma once

#include "MappedArray.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstring>

namespace quarvenda {

// Rows of texts kept as Windows-1252 bytes in one buffer, so that a year of
// visits takes a few megabytes and a cell costs nothing until it is shown.
class TextTable {
public:
    explicit TextTable(int columns) : m_columns(columns) {}

    int columns() const { return m_columns; }
    qsizetype rows() const { return qsizetype(m_rowStarts.size()); }

    // Room for that many rows of about that many bytes, so that filling does
    // not copy the table over and over.
    void reserve(qsizetype rows, qsizetype bytesPerRow);
    // Cells are added in order, row after row. The cells of one row hold at
    // most 64 KiB (a row comes from one record); more throws std::length_error.
    void addCell(QByteArrayView bytes) {
        if (m_cellEnds.size() % size_t(m_columns) == 0)
            m_rowStarts.push_back(qsizetype(m_bytes.size()));
        const qsizetype end = qsizetype(m_bytes.size()) + bytes.size() - m_rowStarts.back();
        if (end > 0xFFFF)
            tooLong();
        if (!bytes.isEmpty()) // in the room reserved, as a rule
            std::memcpy(m_bytes.grow(size_t(bytes.size())), bytes.data(), size_t(bytes.size()));
        m_cellEnds.push_back(quint16(end));
    }
    // False when the reading that filled the table stopped before the end.
    bool complete() const { return m_complete; }
    void markIncomplete() { m_complete = false; }
    QByteArrayView cellBytes(qsizetype row, int column) const;
    QString cell(qsizetype row, int column) const;

private:
    [[noreturn]] static void tooLong();

    int m_columns;
    // On pages of the table's own: filling a year costs the same whatever
    // the allocator did before.
    MappedArray<char> m_bytes;
    // Where each row begins (64 bits: a table may pass 4 GiB), and where each
    // cell ends from the start of its row (16 bits: a large list stays small).
    MappedArray<qsizetype> m_rowStarts;
    MappedArray<quint16> m_cellEnds;
    bool m_complete = true;
};

} // namespace quarvenda
