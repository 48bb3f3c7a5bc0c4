#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <vector>

namespace quarvenda {

// The lines of a list kept as Windows-1252 bytes in a few large blocks: a
// year of visits costs a few megabytes and no allocation per line, and a line
// becomes text only when it is shown, printed or searched.
class LineList {
public:
    LineList() = default;
    // Each text is kept as Windows-1252; what the code page cannot hold becomes "?".
    LineList(const QStringList& texts);
    LineList(std::initializer_list<QString> texts) : LineList(QStringList(texts)) {}

    qsizetype size() const { return qsizetype(m_spans.size()); }
    bool isEmpty() const { return m_spans.empty(); }
    QString at(qsizetype i) const;
    QString operator[](qsizetype i) const { return at(i); }
    QString first() const { return at(0); }
    QString last() const { return at(size() - 1); }
    QByteArrayView bytes(qsizetype i) const {
        const Span& span = m_spans[size_t(i)];
        return QByteArrayView(m_blocks[size_t(span.block)].constData() + span.offset, span.size);
    }
    QStringList toStringList() const;

    void append(QByteArrayView line);
    void append(const QString& text);
    // A line written in place: room for `maxBytes` is handed to `write`, which
    // returns how many bytes it wrote.
    template <typename Write> void appendWritten(qsizetype maxBytes, Write write) {
        char* out = room(maxBytes);
        const qsizetype written = write(out);
        m_spans.push_back({int(m_blocks.size() - 1), int(m_used), int(written)});
        m_used += written;
    }

    // The lines of `tail` after these, their bytes left where they are.
    void append(LineList&& tail);

    // List order: the letters A to Z compare without regard to case, every
    // other character by its code; equal lines keep their order.
    void sort();
    // Sorted, and nothing added since.
    bool isSorted() const { return m_sorted; }

private:
    // Where the next `bytes` may be written: the last block, or a new one
    // when it is full. Blocks are never moved, so filling copies nothing.
    char* room(qsizetype bytes);

    struct Span {
        int block;
        int offset;
        int size;
    };
    // Copies of a list share their blocks until one of them writes.
    std::vector<QByteArray> m_blocks;
    qsizetype m_used = 0; // of the last block
    std::vector<Span> m_spans;
    bool m_sorted = false;
};

} // namespace quarvenda
