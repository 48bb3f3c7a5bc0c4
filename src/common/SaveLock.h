#pragma once

#include <QLockFile>
#include <QString>

namespace quarvenda {

// The lock file that keeps two programs' saves on one file apart.
QString saveLockPath(const QString& path);

// Holds the save lock of a data file for as long as it lives. A lock left
// behind is taken over whoever left it: by a program that died on this
// machine, by another account, read-only, empty or unreadable. Throws IoError:
// Busy when a live program keeps it longer than `waitMs`, StuckLock when what
// stands at the lock's name cannot be removed (a folder, a folder that
// refuses the removal), Access when no lock can be made at all.
class SaveLock {
public:
    SaveLock(const QString& path, int waitMs);
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

private:
    QLockFile m_lock;
};

} // namespace quarvenda
