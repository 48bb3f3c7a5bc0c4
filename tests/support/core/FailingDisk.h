#pragma once

#include "common/RecordFile.h"

#include <QSemaphore>
#include <QThread>

#include <atomic>
#include <limits>

namespace quarvenda::test {

// The real disk, but for one step that fails the way a stick pulled out or a
// share that drops makes it fail: the bytes may already be in the file. A
// write that fails has put its first `cut` bytes down. The step fails
// `times` times, then works again.
class FailingDisk : public DiskSteps {
public:
    enum Step { Write, Flush, Sync, None } failing;
    bool truncateFails = false;
    qint64 cut = 3;
    int times = std::numeric_limits<int>::max();
    int worksFirst = 0; // the step works this many times before it fails

    FailingDisk(const QString& dataFolder, Step step) : DiskSteps(dataFolder), failing(step) {}

    qint64 write(QFile& file, const QByteArray& bytes) override;
    bool flush(QFile& file) override;
    bool sync(QFile& file) override;
    bool truncate(QFile& file, qint64 size) override;

private:
    bool failNow() {
        if (worksFirst > 0) {
            --worksFirst;
            return false;
        }
        return times-- > 0;
    }
};

// Reads that stop working once `bytesBeforeFailure` bytes have been read, as
// on a share that drops in the middle of a list.
class FailingReads : public DiskSteps {
public:
    FailingReads(const QString& dataFolder, qint64 bytesBeforeFailure)
        : DiskSteps(dataFolder), m_left(bytesBeforeFailure) {}
    qint64 read(QFile& file, char* into, qint64 size) override;

private:
    qint64 m_left;
};

// Reads held at the gate until the test lets them go, as on a share that
// answers slowly; each read notes the thread it ran on.
class HeldDisk : public DiskSteps {
public:
    explicit HeldDisk(const QString& dataFolder) : DiskSteps(dataFolder) {}
    qint64 read(QFile& file, char* into, qint64 size) override;
    void release() { m_gate.release(1 << 20); }
    // Holds the reads that come from now on; none may be under way.
    void hold() { m_gate.tryAcquire(m_gate.available()); }
    QThread* reader() const { return m_reader.load(); }

private:
    QSemaphore m_gate{0};
    std::atomic<QThread*> m_reader{nullptr};
};

} // namespace quarvenda::test
