#pragma once

#include "common/Progress.h"
#include "common/RecordFile.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <vector>

namespace quarvenda {

// What a backup holds of a data folder, by names inside it: every year file
// "<yyyy>.vis", "Visitatori.pro", the settings file, then every file of each
// linked folder "Visitatore_<n>" and of its subfolders, depth first; the
// folders among them that hold nothing are held as folders, so that a
// restore brings them back. Read through the folder's gate: a link, or
// anything but a file or a folder, where the backup would read throws
// IoError Link or NotAFile naming it, and no backup is made.
struct DataFiles {
    QStringList files;
    QStringList emptyFolders;
    qint64 bytes = 0; // the files' sizes added up
};
DataFiles dataFilesOf(const FolderGate& gate, const QString& settingsFile);

// "Quarvenda copia yyyy-mm-dd hh.mm.ss.zip"
QString backupFileName(const QDateTime& when);

// Writes a backup of the data folder (the disk's) into `backupFolder` and
// returns its path. Each record file is read under its save lock, so no half-written
// record gets in; the zip is read back and compared with what was read,
// entry by entry, before it takes its name, and any failure leaves no zip.
// Tells `progress` the files done. Throws IoError.
QString writeBackup(DiskSteps& disk, const QString& settingsFile, const QString& backupFolder,
                    const QDateTime& when, Progress* progress = nullptr);

// Why a zip is not restored; `what` is the operator's message. Nothing has
// been changed when it is thrown.
class BackupRefused : public std::runtime_error {
public:
    explicit BackupRefused(const QString& text)
        : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

struct BackupEntry {
    QString name;
    qint64 size = 0;
    std::optional<qint64> records; // for year files and the archive
    // Bytes after the last whole record, as an interrupted save can leave
    // them: the readers pass them over, and the restore gives them back.
    qint64 tail = 0;
};

struct BackupContents {
    QDateTime made;
    std::vector<BackupEntry> entries; // the data files, as backupFiles() orders them
    QStringList folders;              // the linked folders held empty
};

// Reads a backup whole, every entry's CRC checked, and says what it holds.
// Throws BackupRefused for a zip that is not one of ours, an entry whose path
// would leave the data folder (absolute, "..", a link) or that is no data
// file, a name held twice, a damaged entry, more entries than a data folder
// holds, or an entry or a whole that would inflate far past its packed size.
BackupContents readBackup(const QString& zip, const QString& settingsFile);

// Puts the backup's files back in the data folder (the disk's). The zip is
// opened once: what is checked is what is written. First the current data is
// backed up into `backupFolder` (the returned path), with room for it and for
// the restored files counted beforehand; then every file is written into a
// folder of the restore's own, made anew in the data folder, and only then
// renamed into place, each record file under its save lock, the file it
// replaces set aside into that folder, so that a failure part-way leaves
// the current data as it was. Files the backup does not hold stay; the
// empty folders it holds are made.
// Nothing is written through a link: a data file or linked folder that is a
// link in the data folder refuses the restore before anything changes.
// A stop asked through `progress` is heard between two files while they are
// written beside their places: every data file stays as it was, and the
// answer is none. Once the first file is renamed into place the rest follow.
// Returns the safety backup's path. Throws BackupRefused (nothing changed)
// or IoError.
std::optional<QString> restoreBackup(const QString& zip, DiskSteps& disk,
                                     const QString& settingsFile, const QString& backupFolder,
                                     const QDateTime& when, Progress* progress = nullptr);

} // namespace quarvenda
