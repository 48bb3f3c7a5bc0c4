#include "Backup.h"

#include "BackupTexts.h"
#include "common/Log.h"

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
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quarvenda {

namespace {

// The entry that tells our zips from any other, with the time of the backup.
const QString kMarker = QStringLiteral("Quarvenda.txt");
const QByteArray kMarkerHead = "Quarvenda copia di sicurezza\r\n";
const QString kMarkerTime = QStringLiteral("yyyy-MM-dd hh:mm:ss");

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
// pack that tightly, a zip bomb does. The same holds for all entries at once.
constexpr qint64 kInflationFrom = 16 << 20;
constexpr qint64 kMostInflation = 200;
// What a restore leaves free in the data folder, so the desks can go on saving.
constexpr qint64 kLeftFree = 16 << 20;
// More files than a data folder holds: libzip would keep every entry of the
// directory in memory before a single one could be looked at.
constexpr quint64 kMostEntries = 100000;
constexpr quint64 kMostDirectoryBytes = 32 << 20;
// Subfolders of a linked folder deeper than this are not followed.
constexpr int kDeepest = 32;
// What the copies of a backup take beside the zip while it is made, as a
// share of the data: the copies, and the zip at worst as big.
constexpr qint64 kBackupRoomFactor = 2;
constexpr qint64 kChunk = 1 << 18;

QString systemText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

IoError standingRefused(Standing standing, const QString& name) {
    if (standing == Standing::Link)
        return IoError(QStringLiteral("%1 is a link").arg(name), IoError::Link, std::nullopt, name);
    return IoError(QStringLiteral("%1 is no plain file").arg(name), IoError::NotAFile, std::nullopt,
                   name);
}

// The files and empty folders under the folder open at `folder`, named from `name`.
void gatherFolder(int folder, const QString& name, DataFiles& found, int depth) {
    QStringList names = FolderGate::names(folder);
    names.sort();
    if (names.isEmpty())
        found.emptyFolders << name;
    for (const QString& leaf : names) {
        const QString inside = name + u'/' + leaf;
        const Place place = Place::in(folder, leaf, inside);
        struct stat st {};
        switch (const Standing standing = FolderGate::look(place, &st)) {
        case Standing::Missing:
            break; // gone meanwhile
        case Standing::File:
            found.files << inside;
            found.bytes += qint64(st.st_size);
            break;
        case Standing::Folder:
            if (depth >= kDeepest)
                throw IoError(QStringLiteral("%1 is too deep").arg(inside), IoError::NotAFile,
                              std::nullopt, inside);
            gatherFolder(FolderGate::open(place, O_RDONLY | O_DIRECTORY).get(), inside, found,
                         depth + 1);
            break;
        default:
            throw standingRefused(standing, inside);
        }
    }
}

// The bytes of the data file `name`, read through the gate, copied into `copy`.
void copyOut(DiskSteps& disk, const QString& name, const QString& copy) {
    const FolderGate& gate = disk.gate();
    Place place = gate.placeOf(gate.path() + u'/' + name);
    place.path = name; // named in the message as inside the folder
    Fd fd = FolderGate::openPlainFile(place, O_RDONLY);
    QFile in;
    if (!in.open(fd.get(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        throw IoError(QStringLiteral("%1 could not be read").arg(name));
    fd.release();
    QFile out(copy);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw IoError(QStringLiteral("%1 could not be written").arg(copy));
    QByteArray buffer(kChunk, Qt::Uninitialized);
    for (;;) {
        const qint64 n = disk.read(in, buffer.data(), kChunk);
        if (n < 0)
            throw IoError(QStringLiteral("%1 could not be read").arg(name), IoError::Access,
                          std::nullopt, name);
        if (n == 0)
            break;
        if (disk.write(out, QByteArray::fromRawData(buffer.constData(), n)) != n)
            throw IoError(QStringLiteral("%1 could not be written").arg(copy));
    }
    if (!disk.flush(out))
        throw IoError(QStringLiteral("%1 could not be written").arg(copy));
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

// The first step of `name` in the data folder that is a symbolic link,
// looked at from the gate without following any; empty when none.
QString linkOnTheWay(const FolderGate& gate, const QString& name) {
    const QStringList steps = name.split(u'/', Qt::SkipEmptyParts);
    int folder = gate.handle();
    Fd owned;
    QString walked;
    for (const QString& step : steps) {
        walked = walked.isEmpty() ? step : walked + u'/' + step;
        struct stat st {};
        const QByteArray native = QFile::encodeName(step);
        if (folder < 0 || ::fstatat(folder, native.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            return {};
        if (S_ISLNK(st.st_mode))
            return walked;
        if (!S_ISDIR(st.st_mode))
            return {};
        owned =
            Fd(::openat(folder, native.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        folder = owned.get();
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

// Whether the name is one of the data files a backup holds, or a file or
// folder inside a linked folder.
bool isDataName(const QString& name, const QString& settingsFile) {
    if (isYearFileName(name) || name == kArchiveFile || name == settingsFile)
        return true;
    const QStringList parts = name.split(u'/');
    return parts.size() >= 2 && linkedFolderNumber(parts[0]).has_value();
}

// A backup open for a restore: one handle on the zip, and what it holds.
struct OpenBackup {
    std::unique_ptr<ZipArchive> archive;
    BackupContents contents;
};

OpenBackup openBackup(const QString& zip, const QString& settingsFile) {
    const auto notOurs = [&] { return BackupRefused(backupRefusedText(zip, kNotOurBackup)); };
    Fd fd(::open(QFile::encodeName(zip).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat st {};
    if (!fd || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        throw notOurs();
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    if (const auto directory = zipDirectoryOf(fd.get())) {
        if (directory->entries > kMostEntries)
            throw BackupRefused(backupRefusedText(
                zip, holdsTooManyFiles(QLocale(QLocale::Italian).toString(directory->entries))));
        if (directory->bytes > kMostDirectoryBytes)
            throw notOurs();
    }
    OpenBackup opened;
    try {
        opened.archive = std::make_unique<ZipArchive>(std::move(fd), zip);
    } catch (const IoError& failure) {
        qCWarning(backupLog).noquote() << "not read as a zip:" << failureDetail(failure);
        throw notOurs();
    }
    const ZipArchive& archive = *opened.archive;
    const std::vector<ZipEntry> entries = archive.entries();
    QSet<QString> names;
    for (const ZipEntry& entry : entries) {
        if (names.contains(entry.name))
            throw BackupRefused(backupRefusedText(zip, namesAFileTwice(entry.name)));
        names.insert(entry.name);
    }
    names.clear();
    for (const ZipEntry& entry : entries)
        if (entry.isLink || !staysInside(entry.name))
            throw BackupRefused(backupRefusedText(zip, leavesTheDataFolder(entry.name)));
    qint64 inflated = 0;
    qint64 packed = 0;
    for (const ZipEntry& entry : entries) {
        if (entry.size > kInflationFrom && entry.size / kMostInflation > entry.compressed)
            throw BackupRefused(
                backupRefusedText(zip, inflatesTooMuch(entry.name, megabytes(entry.compressed),
                                                       megabytes(entry.size))));
        inflated = entry.size > INT64_MAX - inflated ? INT64_MAX : inflated + entry.size;
        packed += entry.compressed;
    }
    if (inflated > kInflationFrom && inflated / kMostInflation > packed)
        throw BackupRefused(
            backupRefusedText(zip, inflatesTooMuchInAll(megabytes(packed), megabytes(inflated))));

    BackupContents& contents = opened.contents;
    QByteArray marker;
    const auto markerEntry = std::find_if(entries.begin(), entries.end(),
                                          [](const ZipEntry& e) { return e.name == kMarker; });
    try {
        if (markerEntry != entries.end() && markerEntry->size < 1024)
            marker = archive.read(kMarker);
    } catch (const IoError& failure) {
        // Told as no backup of ours, just below.
        qCWarning(backupLog).noquote() << "marker not read:" << failureDetail(failure);
    }
    if (!marker.startsWith(kMarkerHead))
        throw notOurs();
    contents.made = QDateTime::fromString(
        QString::fromLatin1(marker.mid(kMarkerHead.size()).trimmed()), kMarkerTime);

    for (const ZipEntry& entry : entries) {
        if (entry.name == kMarker)
            continue;
        const bool folderEntry = entry.name.endsWith(u'/');
        const QString name = folderEntry ? entry.name.chopped(1) : entry.name;
        if (folderEntry ? !linkedFolderNumber(name.section(u'/', 0, 0))
                        : !isDataName(name, settingsFile))
            throw BackupRefused(backupRefusedText(zip, holdsAForeignFile(entry.name)));
        if (folderEntry) {
            contents.folders << name;
            continue;
        }
        // Read through for the CRC, nothing kept.
        try {
            archive.readChunks(entry.name, [](QByteArrayView) {});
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
    return opened;
}

// The restore's own folder in the data folder, made anew under a name never
// used before: no operator's file and no link planted beforehand can be
// named like what it holds.
struct Staging {
    Fd folder;
    QByteArray name;
};

Staging makeStaging(const FolderGate& gate) {
    const int root = gate.handle();
    for (int tries = 0; tries < 100; ++tries) {
        const QByteArray name = ".quarvenda-ripristino-" +
                                QByteArray::number(QRandomGenerator::system()->generate64(), 16);
        if (::mkdirat(root, name.constData(), 0700) != 0) {
            if (errno == EEXIST)
                continue;
            throw IoError(
                QStringLiteral("the restore's folder could not be made: %1").arg(systemText(errno)))
                .withSystemError(errno);
        }
        Fd folder(
            ::openat(root, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!folder)
            throw IoError(QStringLiteral("the restore's folder could not be opened: %1")
                              .arg(systemText(errno)));
        return {std::move(folder), name};
    }
    throw IoError(QStringLiteral("no free name for the restore's folder"));
}

// Empties the restore's folder and removes it; what cannot go (a file a desk
// of a share still holds open) stays there, out of every list's way.
void removeStaging(const FolderGate& gate, const Staging& staging) {
    try {
        for (const QString& name : FolderGate::names(staging.folder.get()))
            ::unlinkat(staging.folder.get(), QFile::encodeName(name).constData(), 0);
    } catch (const IoError& failure) {
        qCWarning(backupLog).noquote() << "restore's folder not emptied:" << failureDetail(failure);
    }
    if (::unlinkat(gate.handle(), staging.name.constData(), AT_REMOVEDIR) != 0) {
        const int error = errno; // before anything else can change it
        qCWarning(backupLog).noquote() << "restore's folder left in place:" << systemText(error);
    }
}

QByteArray stagedName(size_t index, const char* suffix = "") {
    return QByteArray::number(qulonglong(index)) + suffix;
}

// Writes the entry into the restore's folder, a chunk at a time, down to the disk.
void syncedWrite(const Staging& staging, const QByteArray& name, const ZipArchive& archive,
                 const QString& entry, DiskSteps& disk) {
    const int fd = ::openat(staging.folder.get(), name.constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        throw IoError(QStringLiteral("%1 could not be written: %2").arg(entry, systemText(errno)))
            .withSystemError(errno);
    QFile file;
    if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw IoError(QStringLiteral("%1 could not be written").arg(entry));
    }
    archive.readChunks(entry, [&](QByteArrayView chunk) {
        const QByteArray bytes = QByteArray::fromRawData(chunk.data(), chunk.size());
        if (disk.write(file, bytes) != bytes.size())
            throw IoError(QStringLiteral("%1 could not be written").arg(entry));
    });
    if (!disk.flush(file) || !disk.sync(file))
        throw IoError(QStringLiteral("%1 could not be written").arg(entry));
}

} // namespace

DataFiles dataFilesOf(const FolderGate& gate, const QString& settingsFile) {
    const Fd root = gate.openFolder(gate.path());
    QStringList years, linked;
    for (const QString& name : FolderGate::names(root.get())) {
        if (isYearFileName(name))
            years << name;
        else if (linkedFolderNumber(name))
            linked << name;
    }
    years.sort();
    std::sort(linked.begin(), linked.end(), [](const QString& a, const QString& b) {
        return *linkedFolderNumber(a) < *linkedFolderNumber(b);
    });
    DataFiles found;
    for (const QString& name : years + QStringList{kArchiveFile, settingsFile}) {
        struct stat st {};
        const Standing standing = FolderGate::look(Place::in(root.get(), name, name), &st);
        if (standing == Standing::File) {
            found.files << name;
            found.bytes += qint64(st.st_size);
        } else if (standing != Standing::Missing) {
            throw standingRefused(standing, name);
        }
    }
    for (const QString& name : linked) {
        const Place place = Place::in(root.get(), name, name);
        const Standing standing = FolderGate::look(place);
        if (standing == Standing::Link)
            throw standingRefused(standing, name);
        // A file that happens to bear the name is no linked folder.
        if (standing == Standing::Folder)
            gatherFolder(FolderGate::open(place, O_RDONLY | O_DIRECTORY).get(), name, found, 1);
    }
    return found;
}

QString backupFileName(const QDateTime& when) {
    return QStringLiteral("Quarvenda copia ") +
           when.toString(QStringLiteral("yyyy-MM-dd hh.mm.ss")) + QStringLiteral(".zip");
}

QString writeBackup(DiskSteps& disk, const QString& settingsFile, const QString& backupFolder,
                    const QDateTime& when, Progress* progress) {
    if (!QDir().mkpath(backupFolder))
        throw IoError(QStringLiteral("%1 could not be made").arg(backupFolder));
    QString path = QDir(backupFolder).filePath(backupFileName(when));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QDir(backupFolder)
                   .filePath(backupFileName(when).chopped(4) + QStringLiteral(" (%1).zip").arg(n));
    const QString part = path + QStringLiteral(".part");
    QFile::remove(part);

    const DataFiles data = dataFilesOf(disk.gate(), settingsFile);
    const QStringList& files = data.files;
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
            const QString copy = copies.filePath(QString::number(i));
            std::unique_ptr<SaveLock> lock;
            if (recordSize(files[i]) > 0)
                lock = std::make_unique<SaveLock>(disk.gate(), disk.gate().path() + u'/' + files[i],
                                                  kSaveLockWaitMs);
            copyOut(disk, files[i], copy);
            lock.reset();
            zip.addFile(files[i], copy);
            if (progress) {
                progress->advance(1);
                if (progress->stopped())
                    throw IoError(QStringLiteral("backup stopped"));
            }
        }
        for (const QString& empty : data.emptyFolders)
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
    return openBackup(zip, settingsFile).contents;
}

std::optional<QString> restoreBackup(const QString& zip, DiskSteps& disk,
                                     const QString& settingsFile, const QString& backupFolder,
                                     const QDateTime& when, Progress* progress) {
    const FolderGate& gate = disk.gate();
    const QString folder = gate.path();
    // From here on every check and every write reads this one open zip.
    const OpenBackup opened = openBackup(zip, settingsFile);
    const ZipArchive& archive = *opened.archive;
    const BackupContents& contents = opened.contents;
    const auto refused = [&](const QString& why) {
        return BackupRefused(backupRefusedText(zip, why));
    };
    for (const QString& name : contents.folders)
        if (const QString link = linkOnTheWay(gate, name); !link.isEmpty())
            throw refused(blockedByALink(link));
    for (const BackupEntry& entry : contents.entries)
        if (const QString link = linkOnTheWay(gate, entry.name); !link.isEmpty())
            throw refused(blockedByALink(link));

    // Room for the restored files and, first, for the backup of the data as they are.
    DataFiles current;
    try {
        current = dataFilesOf(gate, settingsFile);
    } catch (const IoError& e) {
        if (e.kind() == IoError::Link)
            throw refused(blockedByALink(e.subject()));
        throw;
    }
    const qint64 safetyRoom = kBackupRoomFactor * current.bytes;
    qint64 needed = kLeftFree;
    for (const BackupEntry& entry : contents.entries)
        needed += entry.size;
    // The backup folder may not be made yet: its nearest folder that is tells the disk.
    QString backupDisk = QDir::cleanPath(QFileInfo(backupFolder).absoluteFilePath());
    while (!QFileInfo(backupDisk).isDir() && !QDir(backupDisk).isRoot())
        backupDisk = QFileInfo(backupDisk).path();
    struct stat data {
    }, backups{};
    const bool sameDisk = ::fstat(gate.handle(), &data) == 0 &&
                          ::stat(QFile::encodeName(backupDisk).constData(), &backups) == 0 &&
                          data.st_dev == backups.st_dev;
    if (sameDisk)
        needed += safetyRoom;
    if (const qint64 free = disk.available(folder); free >= 0 && free < needed)
        throw refused(needsRoom(megabytes(needed), megabytes(free)));
    if (!sameDisk)
        if (const qint64 free = disk.available(backupDisk); free >= 0 && free < safetyRoom)
            throw refused(
                needsRoomForTheSafetyBackup(backupFolder, megabytes(safetyRoom), megabytes(free)));

    const QString safety = writeBackup(disk, settingsFile, backupFolder, when);
    if (progress)
        progress->setTotal(qint64(contents.entries.size()));

    struct Staged {
        bool replaced = false; // the current file stands aside in the restore's folder
        bool placed = false;
    };
    std::vector<Staged> staged;
    staged.reserve(contents.entries.size());
    std::vector<std::unique_ptr<SaveLock>> locks;
    QStringList madeFolders;
    const Staging staging = makeStaging(gate);
    const auto pathOf = [&](const QString& name) { return folder + u'/' + name; };
    struct Stopped {};
    // Everything as it was: what was placed goes back into the restore's
    // folder, what stood aside comes back, and the folders made go while empty.
    const auto putBack = [&] {
        for (size_t i = staged.size(); i-- > 0;) {
            if (!staged[i].placed && !staged[i].replaced)
                continue;
            // Named by number only: a file of a linked folder may carry a name.
            const auto notBack = [i](const QString& cause) {
                qCWarning(backupLog).noquote()
                    << "restored file" << i << "not taken back:" << cause;
            };
            try {
                const Place target = gate.placeOf(pathOf(contents.entries[i].name));
                if (staged[i].placed &&
                    ::renameat(target.folder, target.leaf.constData(), staging.folder.get(),
                               stagedName(i).constData()) != 0)
                    notBack(systemText(errno));
                if (staged[i].replaced &&
                    ::renameat(staging.folder.get(), stagedName(i, ".prima").constData(),
                               target.folder, target.leaf.constData()) != 0)
                    notBack(systemText(errno));
            } catch (const IoError& failure) {
                notBack(failureCause(failure));
            }
        }
        for (auto made = madeFolders.crbegin(); made != madeFolders.crend(); ++made) {
            try {
                const Place place = gate.placeOf(*made);
                ::unlinkat(place.folder, place.leaf.constData(), AT_REMOVEDIR);
            } catch (const IoError& failure) {
                // An empty folder left behind holds nothing of the restore.
                qCWarning(backupLog).noquote()
                    << "made folder not removed:" << failureCause(failure);
            }
        }
        removeStaging(gate, staging);
    };
    try {
        for (const QString& name : contents.folders)
            madeFolders << gate.makeFolders(pathOf(name));
        // Every file written into the restore's folder first: the current data is untouched.
        for (size_t i = 0; i < contents.entries.size(); ++i) {
            if (progress && progress->stopped())
                throw Stopped{};
            const QString& name = contents.entries[i].name;
            if (name.contains(u'/'))
                madeFolders << gate.makeFolders(QFileInfo(pathOf(name)).path());
            staged.push_back({});
            syncedWrite(staging, stagedName(i), archive, name, disk);
            if (progress)
                progress->advance(1);
        }
        // Then into place, the record files kept from every other desk meanwhile.
        for (const BackupEntry& entry : contents.entries)
            if (recordSize(entry.name) > 0)
                locks.push_back(
                    std::make_unique<SaveLock>(gate, pathOf(entry.name), kSaveLockWaitMs));
        for (size_t i = 0; i < staged.size(); ++i) {
            const QString& name = contents.entries[i].name;
            const Place target = gate.placeOf(pathOf(name));
            switch (const Standing standing = FolderGate::look(target)) {
            case Standing::Missing:
                break;
            case Standing::File:
                if (::renameat(target.folder, target.leaf.constData(), staging.folder.get(),
                               stagedName(i, ".prima").constData()) != 0)
                    throw IoError(QStringLiteral("%1 could not be set aside: %2")
                                      .arg(name, systemText(errno)))
                        .withSystemError(errno);
                staged[i].replaced = true;
                break;
            default:
                throw standingRefused(standing, name);
            }
            if (::renameat(staging.folder.get(), stagedName(i).constData(), target.folder,
                           target.leaf.constData()) != 0)
                throw IoError(
                    QStringLiteral("%1 could not be put in place: %2").arg(name, systemText(errno)))
                    .withSystemError(errno);
            staged[i].placed = true;
        }
    } catch (const Stopped&) {
        putBack();
        return std::nullopt;
    } catch (...) {
        putBack();
        throw;
    }
    removeStaging(gate, staging);
    return safety;
}

} // namespace quarvenda
