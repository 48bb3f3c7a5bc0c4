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
    enum Kind {
        Access,      // the file could not be read or written
        Busy,        // another program kept the file for its own save too long
        MayBeStored, // a save failed and could not be taken back
    };
    explicit IoError(const QString& what, Kind kind = Access)
        : std::runtime_error(what.toStdString()), m_kind(kind) {}
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

// The calls that put bytes on the disk, apart so that a test can make one of
// them fail the way an unplugged stick or a dropped share does.
class DiskSteps {
public:
    virtual ~DiskSteps() = default;
    virtual qint64 write(QFile& file, const QByteArray& bytes);
    virtual bool flush(QFile& file);
    // Down to the disk itself, past every cache.
    virtual bool sync(QFile& file);
    virtual bool truncate(const QString& path, qint64 size);
};

DiskSteps& realDisk();

// A file of fixed-size records, open for one user action. Opening creates a
// missing file empty but never replaces one that exists; a trailing fragment
// shorter than a record is ignored (and overwritten by the next append).
class RecordFile {
public:
    RecordFile(const QString& path, int recordSize, DiskSteps& disk = realDisk());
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
    // Closes without pushing anything further, after a failure.
    void abandon();

private:
    void readBytes(char* into, qint64 size);

    QFile m_file;
    DiskSteps& m_disk;
    int m_recordSize;
    qint64 m_count = 0;
    qint64 m_position = 0;
    bool m_written = false;
};

} // namespace quarvenda
