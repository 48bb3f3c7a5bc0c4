#pragma once

#include "CountedRecord.h"

#include <QByteArrayView>
#include <QFile>
#include <QString>

#include <functional>
#include <stdexcept>

namespace quarvenda {

// The one failure of file access; each window turns it into its own message.
class IoError : public std::runtime_error {
public:
    explicit IoError(const QString& what) : std::runtime_error(what.toStdString()) {}
};

// A file of fixed-size records, open for one user action. Opening creates a
// missing file empty but never replaces one that exists; a trailing fragment
// shorter than a record is ignored (and overwritten by the next append).
class RecordFile {
public:
    RecordFile(const QString& path, int recordSize);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    qint64 count() const { return m_count; }
    qint64 position() const { return m_position; }
    bool atEnd() const { return m_position == m_count; }

    void seek(qint64 index);
    void read(CountedRecord& record);
    void write(const CountedRecord& record);

    // Reads every record from the first in large chunks; `visit` gets the
    // 0-based index and the record's bytes, valid only during the call.
    void forEach(const std::function<void(qint64, QByteArrayView)>& visit);

    // Pushes what was written down to the disk; throws when it did not get there.
    void close();

private:
    void readBytes(char* into, qint64 size);

    QFile m_file;
    int m_recordSize;
    qint64 m_count = 0;
    qint64 m_position = 0;
    bool m_written = false;
};

} // namespace quarvenda
