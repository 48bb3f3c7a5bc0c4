#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

namespace quarvenda {

// Rows of texts kept as Windows-1252 bytes in one buffer, so that a year of
// visits takes a few megabytes and a cell costs nothing until it is shown.
class TextTable {
public:
    explicit TextTable(int columns) : m_columns(columns) {}

    int columns() const { return m_columns; }
    qsizetype rows() const { return qsizetype(m_starts.size()) / m_columns; }

    // Room for that many rows of about that many bytes, so that filling does
    // not copy the table over and over.
    void reserve(qsizetype rows, qsizetype bytesPerRow);
    // Cells are added in order, row after row.
    void addCell(QByteArrayView bytes) {
        m_starts.push_back(quint32(m_bytes.size()));
        m_bytes.append(bytes);
    }
    QByteArrayView cellBytes(qsizetype row, int column) const;
    QString cell(qsizetype row, int column) const;

private:
    int m_columns;
    QByteArray m_bytes;
    std::vector<quint32> m_starts; // where each cell begins; it ends where the next begins
};

} // namespace quarvenda
