#pragma once

#include "CountedRecord.h"
#include "IoError.h"
#include "SaveLock.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace quarvenda {

class DiskSteps;

// How long a save, or a backup, waits for another program's save on the same file.
constexpr int kSaveLockWaitMs = 5000;

struct SaveOptions {
    // How long a save waits for another program's save on the same file.
    int lockWaitMs = kSaveLockWaitMs;
    int staleLockMs = LockTimes{}.staleMs;
    int unwrittenLockMs = LockTimes{}.unwrittenStaleMs;
    LockTimes lockTimes() const { return LockTimes{lockWaitMs, staleLockMs, unwrittenLockMs}; }
};

// A record as it was read from, or last written to, its 1-based position.
struct StoredRecord {
    int position;
    CountedRecord record;
};

// Saves `record` and returns the position it was written at. With `bound`
// (the card's position and the record it was read from), overwrites that
// record, but only while it still reads as it did: another desk's save, an
// anonymisation or an erasure since is never undone, and the save throws
// IoError Changed with nothing written. Without it, appends; unless
// `mayBeStored`, an earlier append of this card whose outcome was unknown,
// stands at its position: then that record is overwritten, not copied.
//
// No other program's save on the same file can come between reading the end
// or the record and writing there, and the end is the server's, not a size a
// share's client remembers. Throws IoError unless the record reached the
// disk: Busy or StuckLock when the save lock could not be had (nothing
// written), MayBeStored when an append failed and could not be taken back
// (with the position it may stand at), Damaged when an overwrite failed and
// the old record could not be put back (with the position); after any other
// failure the file is as it was.
int saveRecord(const QString& path, const CountedRecord& record,
               const std::optional<StoredRecord>& bound, DiskSteps& disk,
               const SaveOptions& options = {},
               const std::optional<StoredRecord>& mayBeStored = std::nullopt);

// Reads the record at 1-based `position` under the save lock and hands it to
// `change`; when that returns true the changed record is written back with
// the discipline of an overwrite (see saveRecord), so that it is either the
// old record or the new one, never half of each. Returns whether it wrote.
// Throws IoError as saveRecord does.
bool updateRecord(const QString& path, const RecordLayout& layout, int position,
                  const std::function<bool(CountedRecord&)>& change, DiskSteps& disk,
                  const SaveOptions& options = {});

// Several records changed as updateRecord changes one, under one hold of the
// save lock and one sync, for work that changes many (`positions` ascending).
// Each is read again under the lock and handed to `change`. A write that
// fails puts its record back and ends the batch there; what was written
// before it is synced. Throws IoError when the lock cannot be taken or the
// file opened, with nothing written.
struct BatchUpdate {
    int written = 0;                // records written over
    std::optional<IoError> failure; // why the batch ended early, or was not synced
};
BatchUpdate updateRecords(const QString& path, const RecordLayout& layout,
                          const std::vector<int>& positions,
                          const std::function<bool(CountedRecord&)>& change, DiskSteps& disk,
                          const SaveOptions& options = {});

enum class Browse { First, Previous, Next, Last };

struct BrowseStep {
    bool emptyArchive = false;  // say that there is nothing to browse
    bool clearPosition = false; // empty the position label
    std::optional<int> load;    // 1-based record to load
};

// What a browse arrow does given the card's position (none for a new card)
// and the record count.
BrowseStep browseStep(Browse arrow, std::optional<int> position, qint64 count);

// Runs a browse arrow on the file: opens it (creating it when missing),
// decides the step and, when a record is to be loaded, reads it into
// `record`. Throws IoError.
BrowseStep browseFile(const QString& path, CountedRecord& record, Browse arrow,
                      std::optional<int> position, DiskSteps& disk);

} // namespace quarvenda
