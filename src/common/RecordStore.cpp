#include "RecordStore.h"

#include "RecordFile.h"
#include "Text.h"

#include <QLockFile>

#include <algorithm>

namespace quarvenda {

namespace {
// Longer than any save takes, even on a slow network share.
constexpr int kStaleLockMs = 30000;
} // namespace

QString saveLockPath(const QString& path) {
    return path + QStringLiteral(".lck");
}

int saveRecord(const QString& path, const CountedRecord& record, std::optional<int> position,
               const SaveOptions& options) {
    // Held only for the save: browsing and lists read without it. A lock left
    // by a program that died is taken over (at once on this machine, after
    // its stale time from another one).
    QLockFile lock(saveLockPath(path));
    lock.setStaleLockTime(kStaleLockMs);
    if (!lock.tryLock(options.lockWaitMs)) {
        if (lock.error() == QLockFile::LockFailedError)
            throw IoError(QStringLiteral("%1 is being saved elsewhere").arg(path), IoError::Busy);
        throw IoError(QStringLiteral("cannot lock %1").arg(path));
    }
    DiskSteps& disk = options.disk ? *options.disk : realDisk();
    RecordFile file(path, record.layout().size(), disk);
    if (position) {
        // An overwrite that fails leaves the card bound where it was: a retry
        // writes the same place again.
        file.seek(*position - 1);
        file.write(record);
        file.close();
        return *position;
    }
    const qint64 end = file.count();
    try {
        file.seek(end);
        file.write(record);
        file.close();
    } catch (const IoError& failure) {
        // What may already stand in the file must not become a visit nobody
        // was told about, duplicated by the next press of "Salva".
        file.abandon();
        if (!disk.truncate(path, end * record.layout().size()))
            throw IoError(QString::fromStdString(failure.what()), IoError::MayBeStored);
        throw;
    }
    return int(end + 1);
}

BrowseStep browseStep(Browse arrow, const QString& positionText, qint64 count) {
    BrowseStep step;
    const QString pos = trimText(positionText);
    if (arrow == Browse::Previous && pos == u"1")
        return step;
    if (count == 0) {
        step.emptyArchive = true;
        step.clearPosition = arrow == Browse::Next;
        return step;
    }
    const int p = pos.isEmpty() ? 0 : pos.toInt();
    switch (arrow) {
    case Browse::First:
        step.load = 1;
        break;
    case Browse::Last:
        step.load = int(count);
        break;
    case Browse::Next:
        if (p < count)
            step.load = p + 1;
        break;
    case Browse::Previous:
        // A position past the end (the file was shrunk elsewhere) steps back to the last.
        step.load = p == 0 ? 1 : int(std::min<qint64>(p - 1, count));
        break;
    }
    return step;
}

BrowseStep browseFile(const QString& path, CountedRecord& record, Browse arrow,
                      const QString& positionText) {
    RecordFile file(path, record.layout().size());
    const BrowseStep step = browseStep(arrow, positionText, file.count());
    if (step.load) {
        file.seek(*step.load - 1);
        file.read(record);
    }
    file.close();
    return step;
}

} // namespace quarvenda
