#include "RecordStore.h"

#include "RecordFile.h"
#include "SaveLock.h"

#include <algorithm>

namespace quarvenda {

namespace {

// Puts the record read before an overwrite back in its place, on a file
// opened anew: the failed write may have left the first one in any state.
// Gives what to tell: the write's failure, or Damaged when the old record
// could not go back either.
IoError putBack(const IoError& failure, const QString& path, const CountedRecord& old, int position,
                DiskSteps& disk) {
    try {
        RecordFile file(path, old.layout().size(), disk);
        file.seek(position - 1);
        file.write(old);
        file.close();
        return failure;
    } catch (const IoError&) {
        return IoError(QString::fromStdString(failure.what()), IoError::Damaged, position, {});
    }
}

// Writes `record` over `old` at `position`. Half a new record over half the
// old one is neither: after a failure the old one goes back. The card stays
// bound where it was, so a retry writes the same place.
void writeOver(RecordFile& file, const QString& path, const CountedRecord& old,
               const CountedRecord& record, int position, DiskSteps& disk) {
    try {
        file.seek(position - 1);
        file.write(record);
        file.close();
    } catch (const IoError& failure) {
        file.abandon();
        throw putBack(failure, path, old, position, disk);
    }
}

} // namespace

int saveRecord(const QString& path, const CountedRecord& record,
               const std::optional<StoredRecord>& bound, DiskSteps& disk,
               const SaveOptions& options, const std::optional<StoredRecord>& mayBeStored) {
    // Held only for the save: browsing and lists read without it.
    const SaveLock lock(disk.gate(), path, options.lockTimes());
    RecordFile file(path, record.layout().size(), disk);
    const qint64 end = file.count();
    if (const auto& held = bound ? bound : mayBeStored;
        held && held->position >= 1 && held->position <= end) {
        // Read under the lock, so what is put back after a failure is what stood there.
        CountedRecord old(record.layout());
        file.seek(held->position - 1);
        file.read(old);
        if (sameTexts(old.bytes(), held->record.bytes(), record.layout())) {
            writeOver(file, path, old, record, held->position, disk);
            return held->position;
        }
    }
    if (bound) {
        file.close();
        throw IoError(QStringLiteral("record %1 of %2 is no longer the one read")
                          .arg(bound->position)
                          .arg(path),
                      IoError::Changed, bound->position, {});
    }
    try {
        file.seek(end);
        file.write(record);
        file.close();
    } catch (const IoError& failure) {
        // What may already stand in the file must not become a visit nobody
        // was told about, duplicated by the next press of "Salva".
        const bool takenBack = file.truncate(end);
        file.abandon();
        if (!takenBack)
            throw IoError(QString::fromStdString(failure.what()), IoError::MayBeStored,
                          int(end + 1), {});
        throw;
    }
    return int(end + 1);
}

bool updateRecord(const QString& path, const RecordLayout& layout, int position,
                  const std::function<bool(CountedRecord&)>& change, DiskSteps& disk,
                  const SaveOptions& options) {
    const SaveLock lock(disk.gate(), path, options.lockTimes());
    RecordFile file(path, layout.size(), disk);
    if (position < 1 || position > file.count())
        throw IoError(QStringLiteral("no record %1 in %2").arg(position).arg(path));
    CountedRecord old(layout);
    file.seek(position - 1);
    file.read(old);
    CountedRecord changed = old;
    if (!change(changed)) {
        file.close();
        return false;
    }
    writeOver(file, path, old, changed, position, disk);
    return true;
}

BatchUpdate updateRecords(const QString& path, const RecordLayout& layout,
                          const std::vector<int>& positions,
                          const std::function<bool(CountedRecord&)>& change, DiskSteps& disk,
                          const SaveOptions& options) {
    const SaveLock lock(disk.gate(), path, options.lockTimes());
    RecordFile file(path, layout.size(), disk);
    BatchUpdate batch;
    CountedRecord old(layout);
    for (int position : positions) {
        if (position < 1 || position > file.count())
            continue;
        try {
            file.seek(position - 1);
            file.read(old);
        } catch (const IoError& failure) {
            batch.failure = failure;
            break;
        }
        CountedRecord changed = old;
        if (!change(changed))
            continue;
        try {
            file.seek(position - 1);
            file.write(changed);
        } catch (const IoError& failure) {
            file.abandon();
            // Putting it back syncs the file, the batch's earlier writes with it.
            batch.failure = putBack(failure, path, old, position, disk);
            return batch;
        }
        ++batch.written;
    }
    try {
        file.close();
    } catch (const IoError& failure) {
        if (!batch.failure)
            batch.failure = failure;
    }
    return batch;
}

BrowseStep browseStep(Browse arrow, std::optional<int> position, qint64 count) {
    BrowseStep step;
    if (arrow == Browse::Previous && position == 1)
        return step;
    if (count == 0) {
        step.emptyArchive = true;
        step.clearPosition = arrow == Browse::Next;
        return step;
    }
    const int p = position.value_or(0);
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
                      std::optional<int> position, DiskSteps& disk) {
    RecordFile file(path, record.layout().size(), disk, RecordFile::ReadOnly);
    const BrowseStep step = browseStep(arrow, position, file.count());
    if (step.load) {
        file.seek(*step.load - 1);
        file.read(record);
    }
    file.close();
    return step;
}

} // namespace quarvenda
