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
        m_starts.push_back(m_bytes.size());
        m_bytes.append(bytes);
    }
    // False when the reading that filled the table stopped before the end.
    bool complete() const { return m_complete; }
    void markIncomplete() { m_complete = false; }
    QByteArrayView cellBytes(qsizetype row, int column) const;
    QString cell(qsizetype row, int column) const;

private:
    int m_columns;
    QByteArray m_bytes;
    // Where each cell begins; it ends where the next begins. 64 bits: the
    // cells of a table may pass 4 GiB.
    std::vector<qsizetype> m_starts;
    bool m_complete = true;
};

} // namespace quarvenda
