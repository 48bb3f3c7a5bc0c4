#include "RecordFile.h"

#include "Log.h"
#include "MappedArray.h"
#include "SaveLock.h"

#include <QScopeGuard>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <memory>
#include <new>
#include <optional>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace quarvenda {

namespace {
// Small enough that the records just read are still in the core's cache
// when they are looked at: 1 MB chunks made a filtered search a sixth slower.
constexpr qint64 kChunkBytes = 1 << 18;

// Pages of its own for a reading buffer, given back when its thread ends: a
// buffer from the heap would stay with the process after that.
class ChunkBuffer {
public:
    explicit ChunkBuffer(qint64 size)
        : m_size(size_t(std::max<qint64>(size, 1))),
          m_data(static_cast<char*>(mapPages(m_size, PagesAtOnce::All))) {}
    ~ChunkBuffer() { unmapPages(m_data, m_size); }
    ChunkBuffer(const ChunkBuffer&) = delete;
    ChunkBuffer& operator=(const ChunkBuffer&) = delete;
    char* data() const { return m_data; }
    qint64 size() const { return qint64(m_size); }

private:
    size_t m_size;
    char* m_data;
};
} // namespace

qint64 DiskSteps::read(QFile& file, char* into, qint64 size) {
    return file.read(into, size);
}

qint64 DiskSteps::write(QFile& file, const QByteArray& bytes) {
    return file.write(bytes);
}

bool DiskSteps::flush(QFile& file) {
    return file.flush();
}

bool DiskSteps::sync(QFile& file) {
    return ::fsync(file.handle()) == 0;
}

bool DiskSteps::truncate(QFile& file, qint64 size) {
    return ::ftruncate(file.handle(), size) == 0;
}

qint64 DiskSteps::size(QFile& file) {
    struct statx st {};
    // Forced: a share's client asks the server instead of answering from
    // attributes it keeps for a second or so.
    if (::statx(file.handle(), "", AT_EMPTY_PATH | AT_STATX_FORCE_SYNC, STATX_SIZE, &st) != 0)
        return -1;
    return qint64(st.stx_size);
}

qint64 DiskSteps::available(const QString& folder) {
    try {
        const Fd open = m_gate.openFolder(folder);
        struct statvfs st {};
        if (::fstatvfs(open.get(), &st) != 0)
            return -1;
        return qint64(st.f_bavail) * qint64(st.f_frsize);
    } catch (const IoError&) {
        return -1;
    }
}

qint64 DiskSteps::plainFileSize(const QString& path) const {
    try {
        struct stat st {};
        return FolderGate::look(m_gate.placeOf(path), &st) == Standing::File ? qint64(st.st_size)
                                                                             : -1;
    } catch (const IoError&) {
        return -1;
    }
}

FileStamp DiskSteps::stamp(const QString& path) {
    struct stat st {};
    switch (FolderGate::look(m_gate.placeOf(path), &st)) {
    case Standing::Missing:
        return {};
    case Standing::File:
        return {qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
    case Standing::Link:
        throw IoError(QStringLiteral("a link stands at %1").arg(path), IoError::Link, {}, path);
    default:
        throw IoError(QStringLiteral("no plain file at %1").arg(path), IoError::NotAFile, {}, path);
    }
}

namespace {

// Opens without blocking, whatever stands at the name, and keeps only a
// regular file reached without a link; for writing a missing one is made,
// one that appears meanwhile is opened as it is, never emptied. A reader
// gets -1 for a missing one.
int openRegular(const FolderGate& gate, const QString& path, RecordFile::Use use) {
    const Place place = gate.placeOf(path);
    const int flags = (use == RecordFile::ReadOnly ? O_RDONLY : O_RDWR) | O_NONBLOCK;
    const auto openIt = [&](int how) {
        // A share's client answers an open with EIO for a moment while another
        // desk moves things beside the file: asked again, it opens.
        for (int tries = 0;; ++tries) {
            try {
                return FolderGate::open(place, how);
            } catch (const IoError& e) {
                if (e.kind() != IoError::Access ||
                    (e.systemError() != EIO && e.systemError() != EINTR) || tries >= 20)
                    throw;
            }
            QThread::msleep(50);
        }
    };
    Fd fd;
    try {
        fd = openIt(flags);
    } catch (const IoError& e) {
        if (e.kind() != IoError::Access || e.systemError() != ENOENT)
            throw;
        if (use == RecordFile::ReadOnly)
            return -1;
        try {
            fd = openIt(O_RDWR | O_CREAT | O_EXCL | O_NONBLOCK);
        } catch (const IoError& again) {
            if (again.kind() != IoError::Access || again.systemError() != EEXIST)
                throw;
            fd = openIt(flags);
        }
    }
    FolderGate::keepPlainFile(fd, path);
    return fd.release();
}

// Makes a missing file for a reader under the save lock, as a save makes it:
// on a share an exclusive create is not exclusive between desks, and a
// reader's create must not race a save's first record.
void makeForReader(const FolderGate& gate, const QString& path) {
    const SaveLock lock(gate, path, LockTimes{});
    try {
        FolderGate::open(gate.placeOf(path), O_RDWR | O_CREAT | O_EXCL | O_NONBLOCK);
    } catch (const IoError& e) {
        if (e.kind() != IoError::Access || e.systemError() != EEXIST)
            throw;
    }
}

} // namespace

RecordFile::RecordFile(const QString& path, int recordSize, DiskSteps& disk, Use use)
    : m_file(path), m_path(path), m_disk(disk), m_recordSize(recordSize) {
    int fd = openRegular(disk.gate(), path, use);
    if (fd < 0) {
        makeForReader(disk.gate(), path);
        fd = openRegular(disk.gate(), path, use);
        if (fd < 0)
            throw IoError(QStringLiteral("%1 went missing").arg(path));
    }
    const QIODevice::OpenMode mode = use == ReadOnly ? QIODevice::ReadOnly : QIODevice::ReadWrite;
    if (!m_file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw IoError(QStringLiteral("cannot open %1: %2").arg(path, m_file.errorString()));
    }
    const qint64 size = m_disk.size(m_file);
    if (size < 0)
        throw IoError(QStringLiteral("cannot size %1").arg(path));
    m_count = size / m_recordSize;
}

RecordFile::~RecordFile() {
    if (m_file.isOpen())
        m_file.close();
}

void RecordFile::seek(qint64 index) {
    if (index < 0 || index > m_count)
        throw IoError(
            QStringLiteral("seek to record %1 of %2 in %3").arg(index).arg(m_count).arg(m_path));
    m_position = index;
}

void RecordFile::readBytes(char* into, qint64 size) {
    if (!m_file.seek(m_position * m_recordSize) || m_disk.read(m_file, into, size) != size)
        throw IoError(QStringLiteral("read of %1 failed: %2").arg(m_path, m_file.errorString()));
}

void RecordFile::read(CountedRecord& record) {
    if (m_position >= m_count)
        throw IoError(QStringLiteral("read past the last record of %1").arg(m_path));
    readBytes(record.data(), m_recordSize);
    ++m_position;
}

void RecordFile::write(const CountedRecord& record) {
    const QByteArray& bytes = record.bytes();
    if (bytes.size() != m_recordSize)
        throw IoError(QStringLiteral("record of the wrong size for %1").arg(m_path));
    if (!m_file.seek(m_position * m_recordSize) || m_disk.write(m_file, bytes) != m_recordSize ||
        !m_disk.flush(m_file))
        throw IoError(QStringLiteral("write to %1 failed: %2").arg(m_path, m_file.errorString()));
    m_written = true;
    ++m_position;
    if (m_position > m_count)
        m_count = m_position;
}

bool RecordFile::truncate(qint64 count) {
    if (!m_disk.truncate(m_file, count * m_recordSize))
        return false;
    m_count = std::min(m_count, count);
    m_position = std::min(m_position, m_count);
    return true;
}

bool RecordFile::forRange(qint64 from, qint64 to,
                          const std::function<bool(qint64, QByteArrayView)>& visit,
                          const std::function<bool(qint64)>& goOn) {
    if (from < 0 || from > to || to > m_count)
        throw IoError(QStringLiteral("records %1 to %2 of %3 in %4")
                          .arg(from)
                          .arg(to)
                          .arg(m_count)
                          .arg(m_path));
    const qint64 perChunk = std::max<qint64>(1, kChunkBytes / m_recordSize);
    // Kept by the thread for its next read: a list read again and again
    // maps its buffer once. A read within a read (a visit that reads another
    // file) maps one of its own.
    thread_local std::unique_ptr<ChunkBuffer> kept;
    thread_local bool lent = false;
    const bool nested = lent;
    const qint64 wanted = std::min(perChunk, to - from) * m_recordSize;
    std::unique_ptr<ChunkBuffer> own;
    if (nested)
        own = std::make_unique<ChunkBuffer>(wanted);
    else if (!kept || kept->size() < wanted)
        kept = std::make_unique<ChunkBuffer>(std::max(wanted, kChunkBytes));
    ChunkBuffer& chunk = nested ? *own : *kept;
    lent = true;
    const auto giveBack = qScopeGuard([nested] { lent = nested; });
    m_position = from;
    while (m_position < to) {
        const qint64 n = std::min(perChunk, to - m_position);
        readBytes(chunk.data(), n * m_recordSize);
        for (qint64 i = 0; i < n; ++i) {
            if (!visit(m_position + i,
                       QByteArrayView(chunk.data() + i * m_recordSize, m_recordSize))) {
                m_position += i + 1;
                return false;
            }
        }
        m_position += n;
        if (goOn && !goOn(m_position))
            return m_position == to;
    }
    return true;
}

void RecordFile::abandon() {
    if (m_file.isOpen())
        m_file.close();
}

void RecordFile::close() {
    if (!m_file.isOpen())
        return;
    bool ok = m_disk.flush(m_file);
    // A visit counts as saved only once it is on the disk, not in a cache.
    if (ok && m_written)
        ok = m_disk.sync(m_file);
    // Left open on a failure: what was written can still be taken back.
    if (!ok)
        throw IoError(QStringLiteral("close of %1 failed: %2").arg(m_path, m_file.errorString()));
    m_file.close();
    if (m_file.error() != QFileDevice::NoError)
        throw IoError(QStringLiteral("close of %1 failed: %2").arg(m_path, m_file.errorString()));
}

bool scanRecords(const QString& path, int recordSize,
                 const std::function<void(qint64, QByteArrayView)>& visit, DiskSteps& disk,
                 Progress* progress) {
    return scanRecordsShared(
               path, recordSize, ReadSharing{1, 0},
               [&](int, qint64 index, QByteArrayView record) {
                   visit(index, record);
                   return true;
               },
               disk, progress)
        .complete;
}

bool scanRecordsIfOpen(const QString& path, int recordSize,
                       const std::function<void(qint64, QByteArrayView)>& visit, DiskSteps& disk,
                       Progress* progress) {
    try {
        return scanRecords(path, recordSize, visit, disk, progress);
    } catch (const IoError& failure) {
        // Something else standing at the file's name is no empty year: it is told.
        if (failure.kind() == IoError::NotAFile || failure.kind() == IoError::Link)
            throw;
        qCWarning(commonLog).noquote() << "read as empty:" << failureDetail(failure);
        return true;
    }
}

int ReadSharing::defaultThreads() {
    // Two cores already halve a long read; more would mostly wait for memory.
    return int(std::clamp(std::thread::hardware_concurrency(), 1u, 2u));
}

SharedRead scanRecordsShared(const QString& path, int recordSize, const ReadSharing& sharing,
                             const std::function<bool(int, qint64, QByteArrayView)>& visit,
                             DiskSteps& disk, Progress* progress) {
    RecordFile first(path, recordSize, disk, RecordFile::ReadOnly);
    const qint64 count = first.count();
    if (progress)
        progress->setTotal(count);
    const qint64 minRecords = std::max<qint64>(1, sharing.minBytes / recordSize);
    SharedRead read;
    read.parts = int(std::clamp<qint64>(count / minRecords, 1, std::max(1, sharing.threads)));

    // The first stretch that ended early: what comes after it is dropped,
    // so its readers stop at their next chunk.
    std::atomic<int> endedAt{read.parts};
    const auto endAt = [&](int part) {
        int was = endedAt.load();
        while (part < was && !endedAt.compare_exchange_weak(was, part)) {
        }
    };
    std::vector<char> failed(size_t(read.parts), 0);
    std::vector<std::exception_ptr> thrown(size_t(read.parts));
    const auto readPart = [&](int part, RecordFile* open) {
        std::optional<RecordFile> own;
        try {
            if (!open)
                open = &own.emplace(path, recordSize, disk, RecordFile::ReadOnly);
            qint64 told = count * part / read.parts;
            const auto goOn = [&](qint64 at) {
                if (progress) {
                    progress->advance(at - told);
                    told = at;
                    if (progress->stopped())
                        return false;
                }
                return endedAt.load() > part;
            };
            const bool whole = open->forRange(
                told, count * (part + 1) / read.parts,
                [&](qint64 index, QByteArrayView record) { return visit(part, index, record); },
                goOn);
            open->close();
            if (!whole)
                endAt(part);
        } catch (const IoError& failure) {
            qCWarning(commonLog).noquote()
                << "stretch" << part << "of a read failed:" << failureDetail(failure);
            if (open)
                open->abandon();
            failed[size_t(part)] = 1;
            endAt(part);
        } catch (...) {
            thrown[size_t(part)] = std::current_exception();
            endAt(part);
        }
    };
    std::vector<std::thread> others;
    // Room for all at once: growing after a thread started could fail and leave it unjoined.
    others.reserve(size_t(read.parts));
    std::vector<int> here{0}; // a stretch no thread could be had for is read here
    for (int part = 1; part < read.parts; ++part) {
        try {
            others.emplace_back(readPart, part, nullptr);
        } catch (const std::system_error&) {
            here.push_back(part);
        }
    }
    for (const int part : here)
        readPart(part, part == 0 ? &first : nullptr);
    for (std::thread& other : others)
        other.join();

    for (const std::exception_ptr& error : thrown)
        if (error)
            std::rethrow_exception(error);
    read.kept = std::min(endedAt.load() + 1, read.parts);
    read.complete =
        !(progress && progress->stopped()) &&
        std::none_of(failed.begin(), failed.begin() + read.kept, [](char f) { return f != 0; });
    return read;
}

} // namespace quarvenda
