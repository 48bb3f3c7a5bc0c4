/*
 * Disk steps that fail or wait on demand and otherwise pass through to DiskSteps. Flush and sync
 * do the real step first, so a scripted failure comes after it has taken effect.
 */
#include "FailingDisk.h"

namespace quarvenda::test {

qint64 FailingDisk::write(QFile& file, const QByteArray& bytes) {
    if (failing != Write || !failNow())
        return DiskSteps::write(file, bytes);
    DiskSteps::write(file, bytes.left(cut));
    DiskSteps::flush(file);
    return -1;
}

bool FailingDisk::flush(QFile& file) {
    return DiskSteps::flush(file) && !(failing == Flush && failNow());
}

bool FailingDisk::sync(QFile& file) {
    return DiskSteps::sync(file) && !(failing == Sync && failNow());
}

bool FailingDisk::truncate(QFile& file, qint64 size) {
    return !truncateFails && DiskSteps::truncate(file, size);
}

qint64 FailingReads::read(QFile& file, char* into, qint64 size) {
    // With 10 bytes left, a read of 16 gets at most 10 and the next one gets -1.
    if (size > m_left) {
        // What could still be read arrives; the rest never does.
        const qint64 got = m_left > 0 ? DiskSteps::read(file, into, m_left) : 0;
        m_left = 0;
        return got > 0 ? got : -1;
    }
    m_left -= size;
    return DiskSteps::read(file, into, size);
}

qint64 HeldDisk::read(QFile& file, char* into, qint64 size) {
    m_reader.store(QThread::currentThread());
    // The permit is handed straight back, so an open gate stays open for later reads.
    m_gate.acquire();
    m_gate.release();
    return DiskSteps::read(file, into, size);
}

} // namespace quarvenda::test
