#pragma once

#include "FolderGate.h"

#include <QByteArray>
#include <QString>

namespace quarvenda {

// The lock that keeps two programs' saves on one file apart: a folder beside it.
QString saveLockPath(const QString& path);

struct LockTimes {
    // How long a save waits for another program's save on the same file.
    int waitMs = 5000;
    // A lock seen unchanged this long is taken over: longer than any save
    // takes, even on a slow network share.
    int staleMs = 30000;
    // A desk writes who it is into its lock at once: a lock that has said
    // nothing (or nothing readable as ours) for this long was left by one that
    // died on the way.
    int unwrittenStaleMs = 3000;
};

// Holds the save lock of a data file for as long as it lives.
//
// The lock is a folder made with mkdir, the one step that stays exclusive on
// a network share whose clients share neither exclusive creates nor advisory
// locks; a file inside it names the holder. A lock is taken over only when
// its holder is provably gone (a dead process of this machine) or when this
// program has seen it unchanged for the stale time: a lock it cannot read, of
// another machine, or with a time from another clock counts as held until
// then. A stale lock is renamed aside first and checked to be what was
// judged, so a lock made anew meanwhile is never removed; the holder removes
// its own only after a look that it is still its own, waiting out a desk that
// has the owner file open for a moment.
//
// Every step is taken in the file's folder as the data folder's gate opens
// it, never through a link.
//
// Throws IoError: Busy when the lock stays held longer than the wait,
// StuckLock when something that is no lock stands at its name or a stale lock
// cannot be moved (`subject` names what to remove by hand), Access when no
// lock can be made at all.
class SaveLock {
public:
    SaveLock(const FolderGate& gate, const QString& path, const LockTimes& times);
    SaveLock(const FolderGate& gate, const QString& path, int waitMs);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

private:
    Place m_place; // of the lock folder
    QByteArray m_token;
};

} // namespace quarvenda
