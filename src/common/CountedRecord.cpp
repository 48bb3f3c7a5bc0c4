/*
 * Lays out fixed records of counted strings and converts each field between its stored bytes and
 * text. CountedRecord finds a field through its layout, which it holds by pointer, so the layout
 * must outlive the record.
 */
#include "CountedRecord.h"

#include "Cp1252.h"
#include "Text.h"

#include <algorithm>

namespace quarvenda {

RecordLayout::RecordLayout(std::initializer_list<FieldDef> fields) : m_fields(fields) {
    // Capacities 20 and 5 give offsets 0 and 21 and a size of 27.
    for (const FieldDef& f : m_fields) {
        m_offsets.push_back(m_size);
        m_size += f.capacity + 1;
    }
}

void writeCounted(char* field, int capacity, const QString& text) {
    const QByteArray bytes = toCp1252(trimText(text)).left(capacity);
    field[0] = static_cast<char>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), field + 1);
    // Clears what a longer earlier text left behind. The single length byte limits a capacity to
    // 255.
    std::fill(field + 1 + bytes.size(), field + 1 + capacity, '\0');
}

QByteArrayView countedBytes(const char* field, int capacity) {
    // A damaged length beyond the capacity reads as the capacity.
    const int length = std::min<int>(static_cast<unsigned char>(field[0]), capacity);
    return trimBytes(QByteArrayView(field + 1, length));
}

QString readCounted(const char* field, int capacity) {
    return fromCp1252(countedBytes(field, capacity));
}

CountedRecord::CountedRecord(const RecordLayout& layout)
    : m_layout(&layout), m_bytes(layout.size(), '\0') {}

QString CountedRecord::text(int field) const {
    return readField(m_bytes, *m_layout, field);
}

void CountedRecord::setText(int field, const QString& text) {
    writeCounted(m_bytes.data() + m_layout->offset(field), m_layout->capacity(field), text);
}

} // namespace quarvenda
