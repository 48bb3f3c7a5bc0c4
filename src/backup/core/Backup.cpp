#include "Backup.h"

#include "BackupTexts.h"

#include "ZipArchive.h"
#include "archive/core/TSchedaAnagrafica.h"
#include "common/DataFolder.h"
#include "common/IoError.h"
#include "common/RecordStore.h"
#include "common/SaveLock.h"
#include "register/core/TSchedaVisita.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

#include <unistd.h>

namespace quarvenda {

namespace {

// The entry that tells our zips from any other, with the time of the backup.
const QString kMarker = QStringLiteral("Quarvenda.txt");
const QByteArray kMarkerHead = "Quarvenda copia di sicurezza\r\n";
const QString kMarkerTime = QStringLiteral("yyyy-MM-dd hh:mm:ss");

// As long as a save may keep its lock.
const int kLockWaitMs = SaveOptions{}.lockWaitMs;

// The size of a record of the file, or 0 for a file that holds no records.
int recordSize(const QString& name) {
    if (isYearFileName(name))
        return TSchedaVisita::layout().size();
    if (name == kArchiveFile)
        return TSchedaAnagrafica::layout().size();
    return 0;
}

// An entry that would grow past this much, more than kMostInflation times
// its packed size, is no backup of ours: record files and attachments never
// pack that tightly, a zip bomb does.
constexpr qint64 kInflationFrom = 16 << 20;
constexpr qint64 kMostInflation = 200;
// What a restore leaves free in the data folder, so the desks can go on saving.
constexpr qint64 kLeftFree = 16 << 20;

// Writes the entry beside its place, a chunk at a time, down to the disk.
void syncedWrite(const QString& path, const ZipArchive& archive, const QString& name,
                 DiskSteps& disk) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw IoError(QStringLiteral("%1 could not be written").arg(path));
    archive.readChunks(name, [&](QByteArrayView chunk) {
        const QByteArray bytes = chunk.toByteArray();
        if (disk.write(file, bytes) != bytes.size())
            throw IoError(QStringLiteral("%1 could not be written").arg(path));
    });
    if (!disk.flush(file) || !disk.sync(file))
        throw IoError(QStringLiteral("%1 could not be written").arg(path));
}

// Whether the entry holds exactly the bytes of the file at `path`.
bool sameAsFile(const ZipArchive& archive, const QString& name, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw IoError(QStringLiteral("%1 could not be read").arg(path));
    bool same = true;
    archive.readChunks(name, [&](QByteArrayView chunk) {
        if (same)
            same = file.read(chunk.size()) == chunk;
    });
    return same && file.atEnd() && file.error() == QFileDevice::NoError;
}

QString megabytes(qint64 bytes) {
    return QLocale(QLocale::Italian).toString((bytes + (1 << 20) - 1) >> 20);
}

// The first step of `name` under `folder` that is a symbolic link (the
// linked folder, or the file itself), as named in the zip; empty when none.
QString linkOnTheWay(const QString& folder, const QString& name) {
    const QStringList steps = name.split(u'/', Qt::SkipEmptyParts);
    QString path;
    for (const QString& step : steps) {
        path = path.isEmpty() ? step : path + u'/' + step;
        if (QFileInfo(QDir(folder).filePath(path)).isSymLink())
            return path;
    }
    return {};
}

// A name that stays inside the data folder: relative, with no "..", ".",
// empty or backslashed part.
bool staysInside(const QString& name) {
    if (name.isEmpty() || name.startsWith(u'/') || name.contains(u'\\') || name.contains(u':'))
        return false;
    QStringList parts = name.split(u'/');
    if (parts.last().isEmpty() && parts.size() > 1)
        parts.removeLast(); // a folder entry ends with "/"
    return std::none_of(parts.begin(), parts.end(), [](const QString& part) {
        return part.isEmpty() || part == u"." || part == u"..";
    });
}

// Whether the name is one of the data files a backup holds (a folder entry of
// a linked folder too).
bool isDataName(const QString& name, const QString& settingsFile) {
    if (isYearFileName(name) || name == kArchiveFile || name == settingsFile)
        return true;
    const QStringList parts = name.split(u'/');
    return parts.size() == 2 && linkedFolderNumber(parts[0]);
}

} // namespace

QStringList backupFiles(const QString& folder, const QString& settingsFile) {
    const QDir dir(folder);
    const QDir::Filters plainFiles = QDir::Files | QDir::Hidden | QDir::NoSymLinks;
    QStringList files = yearFiles(folder);
    for (const QString& name : {kArchiveFile, settingsFile})
        if (QFileInfo(dir.filePath(name)).isFile())
            files << name;
    for (const QString& sub : linkedFolders(folder))
        for (const QString& name : QDir(dir.filePath(sub)).entryList(plainFiles, QDir::Name))
            files << sub + u'/' + name;
    return files;
}

QStringList emptyLinkedFolders(const QString& folder) {
    QStringList empty;
    for (const QString& sub : linkedFolders(folder))
        if (QDir(QDir(folder).filePath(sub))
                .entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)
                .isEmpty())
            empty << sub;
    return empty;
}

QString backupFileName(const QDateTime& when) {
    return QStringLiteral("Quarvenda copia ") +
           when.toString(QStringLiteral("yyyy-MM-dd hh.mm.ss")) + QStringLiteral(".zip");
}

QString writeBackup(const QString& folder, const QString& settingsFile, const QString& backupFolder,
                    const QDateTime& when, Progress* progress) {
    if (!QDir().mkpath(backupFolder))
        throw IoError(QStringLiteral("%1 could not be made").arg(backupFolder));
    QString path = QDir(backupFolder).filePath(backupFileName(when));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QDir(backupFolder)
                   .filePath(backupFileName(when).chopped(4) + QStringLiteral(" (%1).zip").arg(n));
    const QString part = path + QStringLiteral(".part");
    QFile::remove(part);

    const QStringList files = backupFiles(folder, settingsFile);
    if (progress)
        progress->setTotal(2 * qint64(files.size()));
    // A copy of each file taken at once, record files under their lock; the
    // zip is written from the copies, which its reading back is held to.
    QTemporaryDir copies(QDir(backupFolder).filePath(QStringLiteral(".quarvenda-XXXXXX")));
    if (!copies.isValid())
        throw IoError(QStringLiteral("%1 could not be written").arg(backupFolder));
    try {
        ZipArchive zip(part, ZipArchive::Create);
        zip.add(kMarker, kMarkerHead + when.toString(kMarkerTime).toLatin1() + "\r\n");
        for (int i = 0; i < files.size(); ++i) {
            const QString source = QDir(folder).filePath(files[i]);
            const QString copy = copies.filePath(QString::number(i));
            std::unique_ptr<SaveLock> lock;
            if (recordSize(files[i]) > 0)
                lock = std::make_unique<SaveLock>(source, kLockWaitMs);
            if (!QFile::copy(source, copy))
                throw IoError(QStringLiteral("%1 could not be read").arg(source), IoError::Access,
                              std::nullopt, source);
            lock.reset();
            zip.addFile(files[i], copy);
            if (progress) {
                progress->advance(1);
                if (progress->stopped())
                    throw IoError(QStringLiteral("backup stopped"));
            }
        }
        for (const QString& empty : emptyLinkedFolders(folder))
            zip.addFolder(empty);
        zip.close();

        const ZipArchive written(part, ZipArchive::Read);
        for (int i = 0; i < files.size(); ++i) {
            if (!sameAsFile(written, files[i], copies.filePath(QString::number(i))))
                throw IoError(
                    QStringLiteral("%1 differs from its entry in %2").arg(files[i], part));
            if (progress)
                progress->advance(1);
        }
        if (!QFile::rename(part, path))
            throw IoError(QStringLiteral("%1 could not be named").arg(path));
    } catch (...) {
        QFile::remove(part);
        throw;
    }
    return path;
}

BackupContents readBackup(const QString& zip, const QString& settingsFile) {
    std::unique_ptr<ZipArchive> archive;
    try {
        archive = std::make_unique<ZipArchive>(zip, ZipArchive::Read);
    } catch (const IoError&) {
        throw BackupRefused(backupRefusedText(zip, kNotOurBackup));
    }
    const std::vector<ZipEntry> entries = archive->entries();
    QSet<QString> names;
    for (const ZipEntry& entry : entries) {
        if (names.contains(entry.name))
            throw BackupRefused(backupRefusedText(zip, namesAFileTwice(entry.name)));
        names.insert(entry.name);
    }
    for (const ZipEntry& entry : entries)
        if (entry.isLink || !staysInside(entry.name))
            throw BackupRefused(backupRefusedText(zip, leavesTheDataFolder(entry.name)));
    for (const ZipEntry& entry : entries)
        if (entry.size > kInflationFrom && entry.size / kMostInflation > entry.compressed)
            throw BackupRefused(
                backupRefusedText(zip, inflatesTooMuch(entry.name, megabytes(entry.compressed),
                                                       megabytes(entry.size))));
    BackupContents contents;
    QByteArray marker;
    const auto markerEntry = std::find_if(entries.begin(), entries.end(),
                                          [](const ZipEntry& e) { return e.name == kMarker; });
    try {
        if (markerEntry != entries.end() && markerEntry->size < 1024)
            marker = archive->read(kMarker);
    } catch (const IoError&) {
    }
    if (!marker.startsWith(kMarkerHead))
        throw BackupRefused(backupRefusedText(zip, kNotOurBackup));
    contents.made = QDateTime::fromString(
        QString::fromLatin1(marker.mid(kMarkerHead.size()).trimmed()), kMarkerTime);

    for (const ZipEntry& entry : entries) {
        if (entry.name == kMarker)
            continue;
        const bool folderEntry = entry.name.endsWith(u'/');
        if (folderEntry ? !linkedFolderNumber(entry.name.chopped(1))
                        : !isDataName(entry.name, settingsFile))
            throw BackupRefused(backupRefusedText(zip, holdsAForeignFile(entry.name)));
        if (folderEntry) {
            contents.folders << entry.name.chopped(1);
            continue;
        }
        // Read through for the CRC, nothing kept.
        try {
            archive->readChunks(entry.name, [](QByteArrayView) {});
        } catch (const IoError&) {
            throw BackupRefused(backupRefusedText(zip, holdsADamagedFile(entry.name)));
        }
        BackupEntry found{entry.name, entry.size, std::nullopt};
        if (const int size = recordSize(entry.name); size > 0) {
            found.records = entry.size / size;
            found.tail = entry.size % size;
        }
        contents.entries.push_back(found);
    }
    return contents;
}

std::optional<QString> restoreBackup(const QString& zip, const QString& folder,
                                     const QString& settingsFile, const QString& backupFolder,
                                     const QDateTime& when, Progress* progress, DiskSteps& disk) {
    const BackupContents contents = readBackup(zip, settingsFile);
    QStringList names = contents.folders;
    for (const BackupEntry& entry : contents.entries)
        names << entry.name;
    for (const QString& name : names)
        if (const QString link = linkOnTheWay(folder, name); !link.isEmpty())
            throw BackupRefused(backupRefusedText(zip, blockedByALink(link)));
    qint64 needed = kLeftFree;
    for (const BackupEntry& entry : contents.entries)
        needed += entry.size;
    if (const qint64 free = disk.available(folder); free >= 0 && free < needed)
        throw BackupRefused(backupRefusedText(zip, needsRoom(megabytes(needed), megabytes(free))));
    const QString safety = writeBackup(folder, settingsFile, backupFolder, when);
    const ZipArchive archive(zip, ZipArchive::Read);
    const QString kNew = QStringLiteral(".ripristino");
    const QString kOld = QStringLiteral(".prima");
    if (progress)
        progress->setTotal(qint64(contents.entries.size()));

    struct Staged {
        QString target;
        bool replaced = false; // the current file stands aside under kOld
        bool placed = false;
    };
    std::vector<Staged> staged;
    std::vector<std::unique_ptr<SaveLock>> locks;
    QStringList madeFolders;
    struct Stopped {};
    // Everything as it was: what was placed goes, what stood aside comes back.
    const auto putBack = [&] {
        for (auto s = staged.rbegin(); s != staged.rend(); ++s) {
            if (s->placed)
                QFile::remove(s->target);
            if (s->replaced)
                QFile::rename(s->target + kOld, s->target);
            QFile::remove(s->target + kNew);
        }
        for (const QString& made : madeFolders)
            QDir().rmdir(made); // only while still empty
    };
    try {
        for (const QString& name : contents.folders) {
            const QString made = QDir(folder).filePath(name);
            if (QFileInfo(made).isDir())
                continue;
            if (!QDir().mkpath(made))
                throw IoError(QStringLiteral("%1 could not be made").arg(made));
            madeFolders << made;
        }
        // Every file written beside its place first: the current data is untouched.
        for (const BackupEntry& entry : contents.entries) {
            if (progress && progress->stopped())
                throw Stopped{};
            const QString target = QDir(folder).filePath(entry.name);
            if (!QDir().mkpath(QFileInfo(target).path()))
                throw IoError(QStringLiteral("%1 could not be made").arg(target));
            staged.push_back({target});
            syncedWrite(target + kNew, archive, entry.name, disk);
            if (progress)
                progress->advance(1);
        }
        // Then into place, the record files kept from every other desk meanwhile.
        for (const BackupEntry& entry : contents.entries)
            if (recordSize(entry.name) > 0)
                locks.push_back(
                    std::make_unique<SaveLock>(QDir(folder).filePath(entry.name), kLockWaitMs));
        for (Staged& s : staged) {
            if (QFileInfo::exists(s.target)) {
                QFile::remove(s.target + kOld);
                if (!QFile::rename(s.target, s.target + kOld))
                    throw IoError(QStringLiteral("%1 could not be set aside").arg(s.target));
                s.replaced = true;
            }
            if (!QFile::rename(s.target + kNew, s.target))
                throw IoError(QStringLiteral("%1 could not be put in place").arg(s.target));
            s.placed = true;
        }
    } catch (const Stopped&) {
        putBack();
        return std::nullopt;
    } catch (...) {
        putBack();
        throw;
    }
    for (const Staged& s : staged)
        if (s.replaced)
            QFile::remove(s.target + kOld);
    return safety;
}

} // namespace quarvenda
