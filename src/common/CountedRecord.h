#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <initializer_list>
#include <vector>

namespace quarvenda {

// One field of a record: a counted string of `capacity` characters, stored
// in capacity + 1 bytes (a length byte, then the characters).
struct FieldDef {
    const char* name;
    int capacity;
};

// A fixed record made of counted strings laid one after the other.
class RecordLayout {
public:
    RecordLayout(std::initializer_list<FieldDef> fields);

    int fieldCount() const { return int(m_fields.size()); }
    int size() const { return m_size; }
    int offset(int field) const { return m_offsets[field]; }
    int capacity(int field) const { return m_fields[field].capacity; }
    QString name(int field) const { return QString::fromLatin1(m_fields[field].name); }

private:
    std::vector<FieldDef> m_fields;
    std::vector<int> m_offsets;
    int m_size = 0;
};

// Writes `text` trimmed, in Windows-1252, cut to `capacity` bytes.
void writeCounted(char* field, int capacity, const QString& text);
// Reads the counted string back, trimmed; a length byte beyond the capacity
// (a damaged file) is read as the capacity.
QString readCounted(const char* field, int capacity);
// The stored bytes of a field without its leading and trailing blanks and
// controls, undecoded: what a list line needs, with nothing allocated.
QByteArrayView countedBytes(const char* field, int capacity);

// Field `field` of a record's bytes, as countedBytes gives it.
inline QByteArrayView fieldBytes(QByteArrayView record, const RecordLayout& layout, int field) {
    return countedBytes(record.data() + layout.offset(field), layout.capacity(field));
}

// A record with no text in any field: an emptied card, or one never filled.
inline bool isBlankRecord(QByteArrayView record, const RecordLayout& layout) {
    for (int f = 0; f < layout.fieldCount(); ++f)
        if (!fieldBytes(record, layout, f).isEmpty())
            return false;
    return true;
}

// Whether two records read alike in every field, whatever their unused bytes hold.
inline bool sameTexts(QByteArrayView a, QByteArrayView b, const RecordLayout& layout) {
    for (int f = 0; f < layout.fieldCount(); ++f)
        if (fieldBytes(a, layout, f) != fieldBytes(b, layout, f))
            return false;
    return true;
}

// Field `field` of a record's bytes, as readCounted gives it.
inline QString readField(QByteArrayView record, const RecordLayout& layout, int field) {
    return readCounted(record.data() + layout.offset(field), layout.capacity(field));
}

// The bytes of one record with access to its fields by index.
class CountedRecord {
public:
    explicit CountedRecord(const RecordLayout& layout);

    const RecordLayout& layout() const { return *m_layout; }
    QString text(int field) const;
    void setText(int field, const QString& text);

    const QByteArray& bytes() const { return m_bytes; }
    char* data() { return m_bytes.data(); }

private:
    const RecordLayout* m_layout;
    QByteArray m_bytes;
};

// Every field of a record as the windows show them, in record order.
template <class Record> using RecordTexts = std::array<QString, Record::FieldCount>;

template <class Record> RecordTexts<Record> recordTexts(QByteArrayView record) {
    RecordTexts<Record> texts;
    for (size_t f = 0; f < texts.size(); ++f)
        texts[f] = readField(record, Record::layout(), int(f));
    return texts;
}

template <std::size_t N>
void writeTexts(CountedRecord& record, const std::array<QString, N>& texts) {
    for (std::size_t f = 0; f < N; ++f)
        record.setText(int(f), texts[f]);
}

} // namespace quarvenda
