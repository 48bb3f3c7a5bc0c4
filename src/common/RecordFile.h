#pragma once

#include "CountedRecord.h"
#include "FolderGate.h"
#include "IoError.h"
#include "Progress.h"

#include <QByteArrayView>
#include <QFile>
#include <QString>

#include <functional>

namespace quarvenda {

// What stands at a file's name at a moment: its size and when it last
// changed (nanoseconds); a size of -1 when nothing is there.
struct FileStamp {
    qint64 size = -1;
    qint64 changed = 0;
    bool operator==(const FileStamp&) const = default;
};

// The calls that move bytes to and from the disk, apart so that a test can
// make one of them fail the way an unplugged stick or a dropped share does.
// Every file is reached through the gate of the data folder, opened once.
class DiskSteps {
public:
    explicit DiskSteps(const QString& dataFolder) : m_gate(dataFolder) {}
    virtual ~DiskSteps() = default;
    DiskSteps(const DiskSteps&) = delete;
    DiskSteps& operator=(const DiskSteps&) = delete;

    const FolderGate& gate() const { return m_gate; }

    virtual qint64 read(QFile& file, char* into, qint64 size);
    virtual qint64 write(QFile& file, const QByteArray& bytes);
    virtual bool flush(QFile& file);
    // Down to the disk itself, past every cache.
    virtual bool sync(QFile& file);
    virtual bool truncate(QFile& file, qint64 size);
    // The size the file has where it is kept, not the one a share's client
    // remembers from a moment ago (another desk may have written since); -1
    // when it cannot be had.
    virtual qint64 size(QFile& file);
    // The bytes this program may still write in `folder`; -1 when unknown.
    virtual qint64 available(const QString& folder);
    // The size of the plain file at `path`, looked at through the gate
    // without following a link; -1 when no plain file stands there.
    qint64 plainFileSize(const QString& path) const;
    // The stamp of the plain file at `path`, looked at through the gate
    // without reading it; throws IoError when it cannot be looked at, or
    // something other than a plain file stands there (NotAFile, Link).
    virtual FileStamp stamp(const QString& path);

private:
    FolderGate m_gate;
};

// A file of fixed-size records, open for one user action. Opening creates a
// missing file empty but never replaces one that exists (a reader makes it
// under the save lock), opens for reading alone when only reading (a
// read-only account or medium can browse), and opens nothing
// but a regular file (a pipe in its place would block the open for good:
// IoError NotAFile); a trailing fragment shorter than a record is ignored
// (and overwritten by the next append). The file is reached through the
// disk's gate: a link at its name or on the way throws IoError Link.
class RecordFile {
public:
    // Reading alone also works on a read-only stick or share.
    enum Use { ReadWrite, ReadOnly };
    RecordFile(const QString& path, int recordSize, DiskSteps& disk, Use use = ReadWrite);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    qint64 count() const { return m_count; }
    qint64 position() const { return m_position; }
    bool atEnd() const { return m_position == m_count; }

    void seek(qint64 index);
    void read(CountedRecord& record);
    void write(const CountedRecord& record);
    // Cuts the file back to its first `count` records; false when it could not be.
    bool truncate(qint64 count);

    // Reads the records [from, to) in large chunks; `visit` gets the 0-based
    // index and the record's bytes, valid only during the call, and may stop
    // the reading by returning false. After each chunk `goOn` hears how many
    // records were read, and may stop there. True when it got to `to`; throws
    // IoError when a read fails or `to` is past the last record.
    bool forRange(qint64 from, qint64 to, const std::function<bool(qint64, QByteArrayView)>& visit,
                  const std::function<bool(qint64)>& goOn = {});

    // Pushes what was written down to the disk; throws when it did not get
    // there, the file left open so that what was written can be taken back.
    void close();
    // Closes without pushing anything further, after a failure.
    void abandon();

private:
    void readBytes(char* into, qint64 size);

    QFile m_file;
    QString m_path; // what failures name
    DiskSteps& m_disk;
    int m_recordSize;
    qint64 m_count = 0;
    qint64 m_position = 0;
    bool m_written = false;
};

// Opens the file for reading (creating it empty when missing) and hands every
// record to `visit` in order, in large chunks, telling `progress` how far it
// got. Throws IoError when the file cannot be opened; a failure after that,
// or a stop asked through `progress`, ends the scan and returns false: what
// was handed over stands, and the caller says its result is incomplete.
[[nodiscard]] bool scanRecords(const QString& path, int recordSize,
                               const std::function<void(qint64, QByteArrayView)>& visit,
                               DiskSteps& disk, Progress* progress = nullptr);

// The same for the lists and grids: a file that cannot be opened reads as one
// without records, without a word, and counts as read whole; but a folder,
// a pipe, a device or a link at its name throws IoError NotAFile or Link.
[[nodiscard]] bool scanRecordsIfOpen(const QString& path, int recordSize,
                                     const std::function<void(qint64, QByteArrayView)>& visit,
                                     DiskSteps& disk, Progress* progress = nullptr);

// How a long read is shared out: the file is cut into at most `threads`
// stretches, none shorter than `minBytes`, read side by side.
struct ReadSharing {
    int threads = defaultThreads();
    qint64 minBytes = qint64(4) << 20;
    static int defaultThreads();
};

// What a shared read did: into how many stretches it cut the file, and how
// many of them, from the first, hold what one reader would have handed over
// (all of them, or those up to the first that ended early).
struct SharedRead {
    int parts = 1;
    int kept = 1;
    bool complete = true;
};

// scanRecords with each stretch of the file read by its own reader on its
// own thread (the first on the calling one), so that a big file is read and
// looked at on more than one core. `visit(part, index, record)` sees the
// records of stretch `part` in file order, and may end that stretch by
// returning false; the stretches after one that ended early, by `visit`, a
// failed read or a stop, are dropped. `part` is below `sharing.threads`.
// Throws IoError when the file cannot be opened, and anything `visit` throws
// once every thread has ended.
[[nodiscard]] SharedRead
scanRecordsShared(const QString& path, int recordSize, const ReadSharing& sharing,
                  const std::function<bool(int, qint64, QByteArrayView)>& visit, DiskSteps& disk,
                  Progress* progress = nullptr);

} // namespace quarvenda
