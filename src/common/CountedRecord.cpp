#include "CountedRecord.h"

#include "Cp1252.h"
#include "Text.h"

#include <algorithm>

namespace quarvenda {

RecordLayout::RecordLayout(std::initializer_list<FieldSpec> fields) : m_fields(fields) {
    for (const FieldSpec& f : m_fields) {
        m_offsets.push_back(m_size);
        m_size += f.capacity + 1;
    }
}

void writeCounted(char* field, int capacity, const QString& text) {
    const QByteArray bytes = toCp1252(trimText(text)).left(capacity);
    field[0] = static_cast<char>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), field + 1);
    std::fill(field + 1 + bytes.size(), field + 1 + capacity, '\0');
}

QString readCounted(const char* field, int capacity) {
    const int length = std::min<int>(static_cast<unsigned char>(field[0]), capacity);
    return trimText(fromCp1252(QByteArrayView(field + 1, length)));
}

CountedRecord::CountedRecord(const RecordLayout& layout)
    : m_layout(&layout), m_bytes(layout.size(), '\0') {}

QString CountedRecord::text(int field) const {
    return readCounted(m_bytes.constData() + m_layout->offset(field), m_layout->capacity(field));
}

void CountedRecord::setText(int field, const QString& text) {
    writeCounted(m_bytes.data() + m_layout->offset(field), m_layout->capacity(field), text);
}

void CountedRecord::clear() { m_bytes.fill('\0'); }

} // namespace quarvenda
