/*
 * Picks the data folder and makes it ready for this run. chooseDataFolder only looks at the disk
 * and changes nothing; prepareDataFolder then makes the folder, sets the umask from its mode and
 * writes the first settings file. The umask belongs to the whole process and must be set before
 * that file is written, since the file's access follows from it.
 */
#include "DataFolderRule.h"

#include "AccessPassword.h"
#include "common/DataFolder.h"
#include "common/IniFile.h"
#include "common/IoError.h"
#include "common/ProgramFolder.h"
#include "common/RecordFile.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

namespace quarvenda {

DataFolderChoice chooseDataFolder(const std::optional<QString>& given,
                                  const QString& executableFolder, const QString& perUserFolder) {
    if (given)
        return {DataFolderChoice::Option,
                given->isEmpty() ? QString()
                                 : QDir::cleanPath(QFileInfo(*given).absoluteFilePath())};
    if (QFileInfo(ProgramFolder(executableFolder).file(kSettingsFile)).isFile())
        return {DataFolderChoice::Portable, QDir::cleanPath(executableFolder)};
    return {DataFolderChoice::PerUser, QDir::cleanPath(perUserFolder)};
}

unsigned umaskFor(unsigned folderMode) {
    // A folder of mode 0755 gives umask 022 and 0700 gives 077. With setgid, 02750 is widened to
    // 0770 and gives 007.
    unsigned allowed = folderMode & 0777;
    if (folderMode & S_ISGID)
        allowed |= (allowed >> 3) & 060; // a group folder: the owner's rights for the group
    return (~allowed & 0777) | 002;
}

bool prepareDataFolder(const DataFolderChoice& where, const QString& initialPassword) {
    const QString& folder = where.folder;
    const auto failed = [&] {
        return IoError(QStringLiteral("%1 could not be made").arg(folder), IoError::Access,
                       std::nullopt, folder);
    };
    if (!QDir().mkpath(folder))
        throw failed();
    const QByteArray native = QFile::encodeName(folder);
    // The visits of one user are no business of another account's.
    if (where.from == DataFolderChoice::PerUser && ::chmod(native.constData(), 0700) != 0)
        throw failed();
    // Read after the chmod, so a per-user folder counts as 0700 whatever mode mkpath gave it.
    struct stat st {};
    if (::stat(native.constData(), &st) != 0)
        throw failed();
    ::umask(mode_t(umaskFor(st.st_mode)));
    const QString path = ProgramFolder(folder).file(kSettingsFile);
    if (QFileInfo::exists(path))
        return false;
    DiskSteps disk(folder);
    IniFile(disk, path)
        .write(kAccessSection, kAccessKey, storedForm(normalisePassword(initialPassword)));
    return true;
}

} // namespace quarvenda
