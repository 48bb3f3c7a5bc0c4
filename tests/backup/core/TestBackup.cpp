/*
 * Exercises backup and restore on real files in temporary folders. A fixture fills a data folder,
 * writeBackup packs it into a zip, the test damages or alters the data or the zip, and
 * restoreBackup must then either bring back the backed-up bytes or refuse and leave the folder as
 * it was. Snapshots of files and folders taken before and after decide which happened. Subclasses
 * of DiskSteps step into the middle of a restore to fake free space, request a stop or swap the
 * zip, and a hand-written zip builder supplies archives with duplicate names or very many entries.
 */
#include "Files.h"
#include "archive/core/TSchedaAnagrafica.h"
#include "backup/core/Backup.h"
#include "backup/core/BackupSettings.h"
#include "backup/core/BackupTexts.h"
#include "backup/core/ZipArchive.h"
#include "common/IoError.h"
#include "register/core/TSchedaVisita.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

#include <zlib.h>

#include <sys/stat.h>

using namespace quarvenda;
using namespace quarvenda::test;

namespace {

// The settings file is ordinary data to a backup in spite of its extension: the fixture writes INI
// text into it.
const QString kSettings = QStringLiteral("unins000.dll");
// One fixed moment for the backups, because file names, the marker entry and the expected texts
// are all derived from it. Tests that need a second backup add seconds to it to get another name.
const QDateTime kWhen(QDate(2014, 5, 20), QTime(9, 5, 30));

// Gives count records back to back, each with just the surname set: visits(3, 'A') holds A0, A1
// and A2. Different tags make the bytes of two files differ even where their record counts agree.
// A record takes 792 bytes, a size that later checks rely on.
QByteArray visits(int count, char tag) {
    TSchedaVisita v;
    QByteArray bytes;
    for (int i = 0; i < count; ++i) {
        v.setText(TSchedaVisita::Cognome, QStringLiteral("%1%2").arg(QChar(tag)).arg(i));
        bytes += v.bytes();
    }
    return bytes;
}

// Three years, an archive, the settings, two linked folders with files and
// one without.
void writeFixture(const TempFolder& data) {
    writeBytes(data.path("2012.vis"), visits(3, 'A'));
    writeBytes(data.path("2013.vis"), visits(1, 'B'));
    writeBytes(data.path("2014.vis"), visits(40, 'C'));
    TSchedaAnagrafica visitor;
    visitor.setText(TSchedaAnagrafica::Cognome, QStringLiteral("Rossi"));
    writeBytes(data.path("Visitatori.pro"), visitor.bytes() + visitor.bytes());
    writeBytes(data.path(kSettings), "[Accesso]\r\nPassword=ABC\r\n");
    // The numbers 2 and 10 are chosen for their order: by number 2 comes first, by plain text 10
    // does. The backup is expected to list the folders by number.
    QDir(data.root()).mkpath("Visitatore_2");
    QDir(data.root()).mkpath("Visitatore_10");
    writeBytes(data.path("Visitatore_2/contratto.pdf"),
               QByteArray("%PDF-1.4 ") + QByteArray(5000, '\x01'));
    writeBytes(data.path("Visitatore_10/foto.jpg"), QByteArray(3000, '\xff'));
    writeBytes(data.path("Visitatore_10/note.txt"), "nota");
    QDir(data.root()).mkpath("Visitatore_5");
    // Subfolders the operator made: one with a file, one empty, and a linked
    // folder that holds nothing but an empty subfolder.
    QDir(data.root()).mkpath("Visitatore_2/scansioni");
    writeBytes(data.path("Visitatore_2/scansioni/documento.png"), QByteArray(700, '\x02'));
    QDir(data.root()).mkpath("Visitatore_10/vuota");
    // The outer folder holds no file but is not itself empty, so a backup names just the inner
    // one; restoring that path brings the outer folder back too.
    QDir(data.root()).mkpath("Visitatore_7/cartella");
    writeBytes(data.path("leggimi.txt"), "not data"); // not held by a backup
}

// Every folder under the root, relative to it, empty or not.
QStringList foldersUnder(const QString& root) {
    QStringList folders;
    QDirIterator it(root, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        folders << QDir(root).relativeFilePath(it.next());
    // The iterator promises no order, so the names are sorted to make two listings comparable.
    // This is a plain text sort, which puts Visitatore_10 before Visitatore_2, unlike the order
    // inside a backup.
    folders.sort();
    return folders;
}

// Every file under the folder with its bytes, names relative to it.
QMap<QString, QByteArray> snapshot(const QString& root) {
    QMap<QString, QByteArray> files;
    // Hidden files are included so that leftovers of a backup or restore show up. A link to a file
    // is listed and read through to its target, while a linked folder is not entered; tests that
    // plant links therefore take a separate snapshot of the place they lead to.
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(root).relativeFilePath(path), readBytes(path));
    }
    return files;
}

// The process's highest resident memory in KB since the last reset (`reset`
// starts counting anew from what is resident now).
qint64 peakResidentKb(bool reset) {
    if (reset) {
        // Writing 5 here makes Linux set the process's peak back to its present resident size.
        // Without it, the peak of an earlier test row would hide the growth of the next.
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
    }
    QFile status(QStringLiteral("/proc/self/status"));
    // Where the status file cannot be read the result is 0 for both readings, so the difference a
    // caller computes is 0 as well.
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return 0;
}

quint32 crcOf(const QByteArray& bytes) {
    // zlib takes the length as a 32-bit number, so the array must be smaller than 4 GB. The start
    // value 0 is the one a zip's CRC uses.
    return quint32(crc32(0, reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size())));
}

// The expected content of the entry Quarvenda.txt in a backup made at kWhen. The refusal tests put
// it into their own zips so that these count as Quarvenda's and are judged on their other entries.
const QByteArray kMarker = "Quarvenda copia di sicurezza\r\n2014-05-20 09:05:30\r\n";

// Appends the lowest byte first, as zip headers need: putLE(out, 20, 2) adds 14 00 in hex. The
// value has 32 bits, so bytes must not exceed 4; eight-byte fields are written as two calls, the
// low half before the high half.
void putLE(QByteArray& out, quint32 value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xff));
}

// A zip of stored entries written byte by byte, as no well-behaved tool would
// write it: here, with a name held twice.
QByteArray storedZip(const QList<std::pair<QByteArray, QByteArray>>& entries) {
    // Local headers and data go straight into out, while the central directory grows on the side
    // and is appended once all the offsets are known.
    QByteArray out, central;
    for (const auto& [name, data] : entries) {
        // Taken before anything of this entry is appended, since the central directory must point
        // at the start of the local header.
        const quint32 offset = quint32(out.size());
        const quint32 crc =
            quint32(crc32(0, reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size())));
        // These 26 bytes are the same in the local and the central header, so they are built once.
        // With the signature they make the 30-byte local header.
        QByteArray common;
        putLE(common, 20, 2); // version needed
        putLE(common, 0, 2);  // flags
        putLE(common, 0, 2);  // stored
        putLE(common, 0, 4);  // time and date
        putLE(common, crc, 4);
        // Written twice, as packed and as unpacked size: a stored entry is not compressed, so both
        // are the length of the data.
        putLE(common, quint32(data.size()), 4);
        putLE(common, quint32(data.size()), 4);
        putLE(common, quint32(name.size()), 2);
        putLE(common, 0, 2); // extra
        out += QByteArray("PK\x03\x04") + common + name + data;
        central += QByteArray("PK\x01\x02");
        putLE(central, 20, 2); // made by
        central += common;
        putLE(central, 0, 2); // comment
        putLE(central, 0, 2); // disk
        putLE(central, 0, 2); // internal attributes
        putLE(central, 0, 4); // external attributes
        putLE(central, offset, 4);
        central += name;
    }
    const quint32 at = quint32(out.size());
    out += central;
    // The plain end record has two bytes for the count, enough for 65535 entries. The test with
    // 200,001 entries goes beyond that.
    const bool zip64 = entries.size() > 0xffff;
    if (zip64) {
        // More entries than the plain end record counts: the ZIP64 end
        // record and its locator say how many.
        const quint32 end64 = quint32(out.size());
        out += QByteArray("PK\x06\x06");
        // The length of the rest of this record, without its signature and this eight-byte field:
        // 56 - 12 = 44.
        putLE(out, 44, 4);
        putLE(out, 0, 4); // high half of the size
        putLE(out, 45, 2);
        putLE(out, 45, 2);
        putLE(out, 0, 4);
        putLE(out, 0, 4);
        // The count is given once for this disk and once for the whole archive; in a single-part
        // zip they are equal.
        for (int twice = 0; twice < 2; ++twice) {
            putLE(out, quint32(entries.size()), 4);
            putLE(out, 0, 4);
        }
        putLE(out, quint32(central.size()), 4);
        putLE(out, 0, 4);
        putLE(out, at, 4);
        putLE(out, 0, 4);
        out += QByteArray("PK\x06\x07");
        putLE(out, 0, 4);
        putLE(out, end64, 4);
        putLE(out, 0, 4);
        putLE(out, 1, 4);
    }
    out += QByteArray("PK\x05\x06");
    putLE(out, 0, 4);
    // 0xffff tells a reader to take the count from the ZIP64 record instead. Size and offset of
    // the central directory still fit in 32 bits, so they stay real values here.
    putLE(out, zip64 ? 0xffff : quint32(entries.size()), 2);
    putLE(out, zip64 ? 0xffff : quint32(entries.size()), 2);
    putLE(out, quint32(central.size()), 4);
    putLE(out, at, 4);
    putLE(out, 0, 2);
    return out;
}

} // namespace

// Each test makes its own temporary folders, so no test depends on what another left. A slot
// ending in _data supplies rows, and Qt Test runs the slot of the same name once for each of them.
class TestBackup : public QObject {
    Q_OBJECT
private slots:
    void backupThenRestoreGivesEveryFileBack();
    void restoreRefusesAndChangesNothing_data();
    void restoreRefusesAndChangesNothing();
    void aBackupTakenWhileADeskSavesHoldsWholeRecords();
    void backupsAreOrderedNewestFirstAndPrunedToTheKept();
    void aRestoreStoppedBetweenTwoFilesChangesNothing();
    void aYearWithATailFragmentComesBackAsItWas();
    void aRestoreNeverWritesThroughALink_data();
    void aRestoreNeverWritesThroughALink();
    void aBackupNeverReadsThroughALink_data();
    void aBackupNeverReadsThroughALink();
    void aRestoreWritesWhatItCheckedEvenIfTheZipIsSwapped();
    void aRestoreLeavesNamesLikeItsOwnAlone();
};

void TestBackup::backupThenRestoreGivesEveryFileBack() {
    TempFolder data, backups;
    writeFixture(data);
    const QMap<QString, QByteArray> before = snapshot(data.root());
    const QStringList folders = foldersUnder(data.root());
    // The list fixes the order inside a zip: year files, the archive, the settings, then the files
    // of linked folders by folder number. leggimi.txt is not in it because a backup takes data
    // files only.
    const DataFiles held = dataFilesOf(data.disk().gate(), kSettings);
    QCOMPARE(held.files,
             (QStringList{"2012.vis", "2013.vis", "2014.vis", "Visitatori.pro", "unins000.dll",
                          "Visitatore_2/contratto.pdf", "Visitatore_2/scansioni/documento.png",
                          "Visitatore_10/foto.jpg", "Visitatore_10/note.txt"}));
    QCOMPARE(held.emptyFolders,
             (QStringList{"Visitatore_5", "Visitatore_7/cartella", "Visitatore_10/vuota"}));

    const QString zip = writeBackup(data.disk(), kSettings, backups.root(), kWhen);
    QCOMPARE(zip, backups.path("Quarvenda copia 2014-05-20 09.05.30.zip"));
    // Hidden entries are listed too, so a temporary file left beside the finished zip would fail
    // the test.
    QCOMPARE(QDir(backups.root()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"Quarvenda copia 2014-05-20 09.05.30.zip"});
    // Read back: each entry holds the file's bytes, with their CRC.
    const ZipArchive archive(zip, ZipArchive::Read);
    QStringList names;
    for (const ZipEntry& entry : archive.entries()) {
        names << entry.name;
        const QByteArray bytes = archive.read(entry.name);
        QCOMPARE(entry.crc, crcOf(bytes));
        QCOMPARE(entry.size, bytes.size());
        if (entry.name != "Quarvenda.txt")
            QCOMPARE(bytes, before.value(entry.name));
    }
    QCOMPARE(names.first(), QStringLiteral("Quarvenda.txt"));
    QCOMPARE(archive.read("Quarvenda.txt"), kMarker);
    // The first ten names are the marker and the nine files. Empty folders follow, each as an
    // entry with a trailing slash, since a zip has no other way to hold a folder without files.
    QCOMPARE(names.mid(10),
             (QStringList{"Visitatore_5/", "Visitatore_7/cartella/", "Visitatore_10/vuota/"}));

    const BackupContents contents = readBackup(zip, kSettings);
    QCOMPARE(contents.made, kWhen);
    // The marker and the folders are not counted among the entries. Files made of records report
    // how many they hold (40 visits, 2 visitors); the settings file is not one of those and
    // reports none.
    QCOMPARE(contents.entries.size(), size_t(9));
    QCOMPARE(contents.entries[2].name, QStringLiteral("2014.vis"));
    QCOMPARE(contents.entries[2].records, std::optional<qint64>(40));
    QCOMPARE(contents.entries[3].records, std::optional<qint64>(2));
    QCOMPARE(contents.entries[4].records, std::nullopt);
    QCOMPARE(contents.folders,
             (QStringList{"Visitatore_5", "Visitatore_7/cartella", "Visitatore_10/vuota"}));

    // Lost, damaged and added since: the restore puts back what the backup holds.
    QFile::remove(data.path("2013.vis"));
    writeBytes(data.path("2014.vis"), visits(41, 'Z'));
    QDir(data.path("Visitatore_10")).removeRecursively();
    QDir(data.path("Visitatore_7")).removeRecursively();
    QDir(data.path("Visitatore_2/scansioni")).removeRecursively();
    // rmdir succeeds on an empty folder only, so this also confirms that the folder held nothing.
    QVERIFY(QDir(data.root()).rmdir("Visitatore_5"));
    writeBytes(data.path("2015.vis"), visits(2, 'N'));
    // The result is empty when a restore was stopped, and value() would then throw. The minute
    // added gives the safety backup a name of its own, 09.06.30.
    const QString safety =
        restoreBackup(zip, data.disk(), kSettings, backups.root(), kWhen.addSecs(60)).value();
    QCOMPARE(safety, backups.path("Quarvenda copia 2014-05-20 09.06.30.zip"));
    QMap<QString, QByteArray> expected = before;
    expected.insert("2015.vis", visits(2, 'N')); // not in the backup: left alone
    QCOMPARE(snapshot(data.root()), expected);
    QCOMPARE(foldersUnder(data.root()), folders); // nothing of the restore's own is left

    // The data as it was before the restore is kept.
    QCOMPARE(ZipArchive(safety, ZipArchive::Read).read("2014.vis"), visits(41, 'Z'));
}

void TestBackup::restoreRefusesAndChangesNothing_data() {
    // Selects how the zip is built: a keyword such as "bomb", "split" or "full", an empty string
    // for a damaged real backup, "-" for bytes that are no zip, or else the name of one extra
    // entry. The last column is the part of the message that differs between cases.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QByteArray>("marker");
    QTest::addColumn<QString>("why");
    QTest::newRow("a zip bomb") << "bomb" << kMarker
                                << "contiene il file \"2012.vis\", che da 1 MB diventerebbe 64 "
                                   "MB: non è una copia fatta dal programma";
    QTest::newRow("no room left for it") << "full" << kMarker
                                         << "non può essere ripristinata: servono 17 MB liberi "
                                            "nella cartella dei dati, che ne ha 10";
    QTest::newRow("leaves the folder")
        << "../x" << kMarker << "contiene il file \"../x\", che uscirebbe dalla cartella dei dati";
    QTest::newRow("absolute path")
        << "/tmp/2014.vis" << kMarker
        << "contiene il file \"/tmp/2014.vis\", che uscirebbe dalla cartella dei dati";
    QTest::newRow("inside a linked folder, then out")
        << "Visitatore_2/../../x" << kMarker
        << "contiene il file \"Visitatore_2/../../x\", che uscirebbe dalla cartella dei dati";
    QTest::newRow("no data file") << "programma.exe" << kMarker
                                  << "contiene il file \"programma.exe\", che non è un archivio "
                                     "del programma";
    QTest::newRow("a name held twice")
        << "2012.vis" << kMarker << "contiene due volte il file \"2012.vis\"";
    QTest::newRow("foreign zip") << "2014.vis" << QByteArray() << "non è una copia di Quarvenda";
    QTest::newRow("damaged entry")
        << QString() << kMarker << "è danneggiata: il file \"2012.vis\" non si legge intero";
    QTest::newRow("no zip at all") << "-" << QByteArray() << "non è una copia di Quarvenda";
    // Three entries of 16 MB make 48 MB, and the few bytes of the marker push the total over it;
    // rounded up, the text says 49. The limit must hold for the sum as well as for a single entry.
    QTest::newRow("a bomb split into entries below the limit")
        << "split" << kMarker
        << "contiene file che da 1 MB diventerebbero 49 MB: non è una copia fatta dal programma";
    // 200,000 entries plus the marker.
    QTest::newRow("two hundred thousand empty entries")
        << "many" << kMarker << "contiene 200.001 file: non è una copia fatta dal programma";
    // Room for the restored files (37 MB), not for the safety backup beside them.
    QTest::newRow("no room for the safety backup")
        << "safety" << kMarker
        << "non può essere ripristinata: servono 77 MB liberi nella cartella dei dati, che ne "
           "ha 40";
}

void TestBackup::restoreRefusesAndChangesNothing() {
    QFETCH(QString, entry);
    QFETCH(QByteArray, marker);
    QFETCH(QString, why);
    TempFolder data, backups;
    writeFixture(data);
    if (entry == "safety") { // 20 MB that pack no tighter than they are
        // Random bytes do not compress, so the zip is about as large as the data and the safety
        // backup needs real room. The fixed seed gives the same bytes on every run.
        QByteArray big(20 << 20, Qt::Uninitialized);
        QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(big.data()), big.size() / 4);
        writeBytes(data.path("2014.vis"), big);
    }
    const QMap<QString, QByteArray> before = snapshot(data.root());
    const QString zip = backups.path("copia.zip");
    if (entry.isEmpty()) {
        // A real backup with one byte changed inside the stored 2012.vis.
        const QString made = writeBackup(data.disk(), kSettings, backups.root(), kWhen);
        QByteArray bytes = readBytes(made);
        // The local header of 2012.vis: 30 bytes, its name, its extra field, then its data.
        const qsizetype name = bytes.indexOf("2012.vis");
        // The last field of a local header is the length of the extra field, two bytes with the
        // low one first, and it lies directly before the name. The first match of the name is the
        // local header, as the central directory comes after all the data.
        const int extra = uchar(bytes[name - 2]) | uchar(bytes[name - 1]) << 8;
        // 8 is the length of "2012.vis", so this points four bytes into the entry's data. Changing
        // a byte there leaves the headers readable and makes the content disagree with them.
        const qsizetype at = name + 8 + extra + 4;
        bytes[at] = char(bytes[at] ^ 0x55);
        QFile::remove(made);
        writeBytes(zip, bytes);
    } else if (entry == "bomb") {
        ZipArchive made(zip, ZipArchive::Create);
        made.add("Quarvenda.txt", marker);
        made.add("2012.vis", QByteArray(64 << 20, '\0'));
        made.close();
    } else if (entry == "split") {
        ZipArchive made(zip, ZipArchive::Create);
        made.add("Quarvenda.txt", marker);
        for (const char* name : {"Visitatore_1/a.bin", "Visitatore_1/b.bin", "Visitatore_1/c.bin"})
            made.add(name, QByteArray(16 << 20, '\0')); // each just within the limit
        made.close();
    } else if (entry == "many") {
        QList<std::pair<QByteArray, QByteArray>> entries{{"Quarvenda.txt", marker}};
        for (int i = 0; i < 200000; ++i)
            entries.append({"Visitatore_1/" + QByteArray::number(i), {}});
        writeBytes(zip, storedZip(entries));
    } else if (entry == "full" || entry == "safety") {
        writeBackup(data.disk(), kSettings, backups.root(), kWhen);
        // The backup gets the neutral name that all cases share, so one expected message with the
        // path of the zip fits every row.
        QVERIFY(QFile::rename(backups.path(backupFileName(kWhen)), zip));
    } else if (entry == "-") {
        // Starts with the signature of a local header and has nothing valid after it, so looking
        // at the first bytes alone would not be enough to refuse it.
        writeBytes(zip, "PK\x03\x04 non davvero");
    } else if (entry == "2012.vis") {
        writeBytes(zip, storedZip({{"Quarvenda.txt", marker},
                                   {"2012.vis", visits(1, 'Q')},
                                   {"2012.vis", visits(2, 'R')}}));
    } else {
        ZipArchive made(zip, ZipArchive::Create);
        if (!marker.isEmpty())
            made.add("Quarvenda.txt", marker);
        made.add("2012.vis", visits(1, 'Q'));
        // A sound 2012.vis comes before the entry under test. Had the restore written files as it
        // met them, that one would already have replaced the real file when the refusal came.
        made.add(entry, visits(1, 'Q') + "coda");
        made.close();
    }
    // A disk with 10 MB free for the one that has no room, 40 MB for the other.
    struct NearlyFull : DiskSteps {
        using DiskSteps::DiskSteps;
        qint64 free = 0;
        qint64 available(const QString&) override { return free; }
    } nearlyFull(data.root());
    // Megabytes to bytes: 10 << 20 is 10,485,760. With 40 MB the restored files alone would fit,
    // so the refusal must come from counting the safety backup too.
    nearlyFull.free = qint64(entry == "full" ? 10 : 40) << 20;
    DiskSteps& disk = entry == "full" || entry == "safety" ? nearlyFull : data.disk();
    // Measured after the zip is built, so the large buffers used to make it do not count towards
    // the growth.
    const qint64 residentBefore = peakResidentKb(true);
    try {
        restoreBackup(zip, disk, kSettings, backups.path("sicurezza"), kWhen);
        QFAIL("restored");
    } catch (const BackupRefused& refused) {
        QCOMPARE(refused.text(), QStringLiteral("Attenzione: la copia di sicurezza \"") + zip +
                                     "\" " + why + ".\n\r\n\rNessun archivio è stato modificato.");
    }
    // Refused on what the zip says of itself, before reading it all in.
    const qint64 grown = peakResidentKb(false) - residentBefore;
    // 32 MB is half of what the bomb's single entry unpacks to, so unpacking it whole before
    // refusing would exceed the limit.
    QVERIFY2(grown < 32 * 1024, qPrintable(QStringLiteral("%1 KB more").arg(grown)));
    QCOMPARE(snapshot(data.root()), before);
    QCOMPARE(foldersUnder(data.root()),
             (QStringList{"Visitatore_10", "Visitatore_10/vuota", "Visitatore_2",
                          "Visitatore_2/scansioni", "Visitatore_5", "Visitatore_7",
                          "Visitatore_7/cartella"}));
    QVERIFY(!QFileInfo::exists(data.root() + "/../x"));
    QVERIFY(!QFileInfo::exists(backups.path("sicurezza"))); // refused before any backup
}

void TestBackup::aBackupTakenWhileADeskSavesHoldsWholeRecords() {
    TempFolder data, backups;
    const QString year = data.path("2014.vis");
    writeBytes(year, visits(5, 'A'));
    QProcess desk;
    // A second process appends 300 records to the same year file while this one makes backups, so
    // both compete for the file as two desks would.
    desk.start(QStringLiteral(APPENDER), {"visits", year, "300", "altra"});
    QVERIFY(desk.waitForStarted(10000));
    QStringList made;
    // Each round adds a second to get a new file name. The loop ends early once the writer is
    // done; the check below makes sure that at least one backup was taken before then.
    for (int i = 0; i < 6 && desk.state() == QProcess::Running; ++i)
        made << writeBackup(data.disk(), kSettings, backups.root(), kWhen.addSecs(i));
    QVERIFY(desk.waitForFinished(60000));
    QVERIFY(!made.isEmpty());
    made << writeBackup(data.disk(), kSettings, backups.root(), kWhen.addSecs(100));
    for (const QString& zip : made) {
        const qint64 size = ZipArchive(zip, ZipArchive::Read).read("2014.vis").size();
        // A copy taken in the middle of an append would end in part of a record, and its size
        // would leave a remainder when divided by 792.
        QVERIFY2(size % 792 == 0, qPrintable(QStringLiteral("%1: %2 bytes").arg(zip).arg(size)));
    }
    QCOMPARE(ZipArchive(made.last(), ZipArchive::Read).read("2014.vis"), readBytes(year));
    // The 5 records of the start and the 300 appended, 241,560 bytes: taking backups made the
    // writer lose none.
    QCOMPARE(readBytes(year).size(), 305 * 792);
}

void TestBackup::backupsAreOrderedNewestFirstAndPrunedToTheKept() {
    TempFolder backups;
    // The content is a single letter, so the order can come from the names alone. "Quarvenda copia
    // di prova.zip" shares the prefix but has no date, and must be neither listed nor pruned.
    for (const char* name :
         {"Quarvenda copia 2014-05-20 09.05.30.zip", "Quarvenda copia 2013-12-31 23.59.59.zip",
          "Quarvenda copia 2014-05-20 09.05.30 (2).zip", "Quarvenda copia 2014-05-19 18.00.00.zip",
          "Quarvenda copia di prova.zip", "vacanze.zip"})
        writeBytes(backups.path(name), "x");
    // Of two backups of the same second, the one numbered (2) is the newer. A plain descending
    // text sort would put it second, because a blank sorts before a dot.
    QCOMPARE(backupsIn(backups.root()), (QStringList{"Quarvenda copia 2014-05-20 09.05.30 (2).zip",
                                                     "Quarvenda copia 2014-05-20 09.05.30.zip",
                                                     "Quarvenda copia 2014-05-19 18.00.00.zip",
                                                     "Quarvenda copia 2013-12-31 23.59.59.zip"}));
    // The number is how many to keep; the names returned are those deleted, newest first.
    QCOMPARE(pruneBackups(backups.root(), 2),
             (QStringList{"Quarvenda copia 2014-05-19 18.00.00.zip",
                          "Quarvenda copia 2013-12-31 23.59.59.zip"}));
    QCOMPARE(QDir(backups.root()).entryList(QDir::Files, QDir::Name),
             (QStringList{"Quarvenda copia 2014-05-20 09.05.30 (2).zip",
                          "Quarvenda copia 2014-05-20 09.05.30.zip", "Quarvenda copia di prova.zip",
                          "vacanze.zip"}));
}

// "Annulla" heard while the second file is being written beside its place.
void TestBackup::aRestoreStoppedBetweenTwoFilesChangesNothing() {
    // Asks for the stop inside the first sync and then lets that sync go through. The restore must
    // notice the request before it syncs another file, so the count stays at 1.
    struct StopAfterFirstFile : DiskSteps {
        using DiskSteps::DiskSteps;
        Progress* progress = nullptr;
        int synced = 0;
        bool sync(QFile& file) override {
            if (++synced == 1)
                progress->stop();
            return DiskSteps::sync(file);
        }
    };
    TempFolder data, backups;
    writeFixture(data);
    const QString zip = writeBackup(data.disk(), kSettings, backups.root(), kWhen);
    // With one file changed and one missing, both replacing and creating a file would show in the
    // snapshot if the stopped restore had gone that far.
    writeBytes(data.path("2014.vis"), visits(41, 'Z'));
    QFile::remove(data.path("2013.vis"));
    const QMap<QString, QByteArray> before = snapshot(data.root());
    Progress progress;
    StopAfterFirstFile disk(data.root());
    disk.progress = &progress;
    const auto safety =
        restoreBackup(zip, disk, kSettings, backups.root(), kWhen.addSecs(60), &progress);
    // A stop asked for by the user is no failure: the result is empty and no exception is thrown.
    QCOMPARE(safety, std::nullopt);
    QCOMPARE(disk.synced, 1);
    QCOMPARE(snapshot(data.root()), before); // nothing staged is left beside either
}

// What a crash during an append leaves: the readers pass it over, and the
// backup taken with it must restore.
void TestBackup::aYearWithATailFragmentComesBackAsItWas() {
    TempFolder data, backups;
    writeFixture(data);
    // 40 whole records and 4 bytes of another, 31,684 bytes in all. The length is passed
    // explicitly along with the fragment.
    const QByteArray year = visits(40, 'C') + QByteArray("\x05"
                                                         "Ros",
                                                         4);
    writeBytes(data.path("2014.vis"), year);
    const QString zip = writeBackup(data.disk(), kSettings, backups.root(), kWhen);
    const BackupContents contents = readBackup(zip, kSettings);
    const auto entry = std::find_if(contents.entries.begin(), contents.entries.end(),
                                    [](const BackupEntry& e) { return e.name == "2014.vis"; });
    QVERIFY(entry != contents.entries.end());
    // The fragment is reported apart from the records: 31,684 divided by 792 gives 40, with 4 left
    // over as the tail.
    QCOMPARE(entry->records, std::optional<qint64>(40));
    QCOMPARE(entry->tail, 4);
    writeBytes(data.path("2014.vis"), visits(2, 'Z'));
    QVERIFY(restoreBackup(zip, data.disk(), kSettings, backups.root(), kWhen.addSecs(60)));
    QCOMPARE(readBytes(data.path("2014.vis")), year);
}

void TestBackup::aRestoreNeverWritesThroughALink_data() {
    QTest::addColumn<QString>("link");
    QTest::newRow("a linked folder") << "Visitatore_2";
    QTest::newRow("a year file") << "2013.vis";
}

// A link in the data folder leads elsewhere: the restore refuses before
// anything is written, and where the link leads stays as it was.
void TestBackup::aRestoreNeverWritesThroughALink() {
    QFETCH(QString, link);
    TempFolder data, backups, elsewhere;
    writeFixture(data);
    const QString zip = writeBackup(data.disk(), kSettings, backups.root(), kWhen);
    // The target holds files with the same names as the backup's, so a restore that followed the
    // link would overwrite them and the snapshot would show it.
    writeBytes(elsewhere.path("contratto.pdf"), "altro");
    writeBytes(elsewhere.path("2013.vis"), "altro");
    if (link.startsWith("Visitatore"))
        QVERIFY(QDir(data.path(link)).removeRecursively());
    else
        QVERIFY(QFile::remove(data.path(link)));
    // The original had to be removed first, since a link cannot be made where a name exists. The
    // folder case links to the whole outside folder, the year case to one file in it.
    QVERIFY(QFile::link(link.startsWith("Visitatore") ? elsewhere.root() : elsewhere.path(link),
                        data.path(link)));
    const QMap<QString, QByteArray> outside = snapshot(elsewhere.root());
    const QMap<QString, QByteArray> before = snapshot(data.root());
    try {
        // The folder for the safety backup is separate from the one that holds the zip.
        restoreBackup(zip, data.disk(), kSettings, backups.path("sicurezza"), kWhen.addSecs(60));
        QFAIL("restored through a link");
    } catch (const BackupRefused& refused) {
        QCOMPARE(refused.text(), QStringLiteral("Attenzione: la copia di sicurezza \"") + zip +
                                     "\" non può essere ripristinata perché \"" + link +
                                     "\" nella cartella dei dati è un collegamento.\n\r\n\r"
                                     "Nessun archivio è stato modificato.");
    }
    QCOMPARE(snapshot(elsewhere.root()), outside);
    QCOMPARE(snapshot(data.root()), before);
}

void TestBackup::aBackupNeverReadsThroughALink_data() {
    QTest::addColumn<QString>("name"); // what stands in the data folder instead of a file
    QTest::addColumn<QString>("kind"); // "link" to a file outside, or "pipe"
    QTest::addColumn<QString>("text");
    // Builds the expected message from the name, which is given relative to the data folder even
    // for a file inside a linked folder.
    const auto link = [](const QString& name) {
        return QStringLiteral("Attenzione: la copia di sicurezza non è stata creata perché \"") +
               name +
               "\" nella cartella dei dati è un collegamento.\n\r\n\rSostituire il collegamento "
               "con il file o la cartella a cui porta, oppure toglierlo, e riprovare.";
    };
    QTest::newRow("the archive") << "Visitatori.pro"
                                 << "link" << link("Visitatori.pro");
    QTest::newRow("the settings file") << "unins000.dll"
                                       << "link" << link("unins000.dll");
    QTest::newRow("a year file") << "2013.vis"
                                 << "link" << link("2013.vis");
    QTest::newRow("a file in a linked folder") << "Visitatore_2/contratto.pdf"
                                               << "link" << link("Visitatore_2/contratto.pdf");
    QTest::newRow("a pipe in a linked folder")
        << "Visitatore_10/note.txt"
        << "pipe"
        << "Attenzione: la copia di sicurezza non è stata creata perché "
           "\"Visitatore_10/note.txt\" nella cartella dei dati non è un file normale.\n\r\n\r"
           "Toglierlo dalla cartella dei dati e riprovare.";
}

// What a link leads to outside the data folder never gets into a zip: the
// backup names it and makes none.
void TestBackup::aBackupNeverReadsThroughALink() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, text);
    TempFolder data, backups, elsewhere;
    writeFixture(data);
    writeBytes(elsewhere.path("segreto.txt"), "non per la copia");
    QVERIFY(QFile::remove(data.path(name)));
    if (kind == u"link")
        QVERIFY(QFile::link(elsewhere.path("segreto.txt"), data.path(name)));
    else
        QCOMPARE(::mkfifo(QFile::encodeName(data.path(name)).constData(), 0644), 0);
    try {
        writeBackup(data.disk(), kSettings, backups.root(), kWhen);
        QFAIL("a backup was made");
    } catch (const IoError& failure) {
        // Making a backup reports trouble as an IoError with a kind and a subject, not as the
        // BackupRefused of a restore. backupNotMadeText turns it into the text for the operator.
        QCOMPARE(failure.kind(), kind == u"link" ? IoError::Link : IoError::NotAFile);
        QCOMPARE(failure.subject(), name);
        QCOMPARE(backupNotMadeText(failure, {}), text);
    }
    // Neither a finished zip nor a hidden partial one may be left behind.
    QCOMPARE(QDir(backups.root()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
    QCOMPARE(readBytes(elsewhere.path("segreto.txt")), QByteArray("non per la copia"));
}

// The zip is checked and read from one open file: what is put in its place
// meanwhile (here a bomb, swapped in once the check is done) is never read.
void TestBackup::aRestoreWritesWhatItCheckedEvenIfTheZipIsSwapped() {
    struct SwapsTheZip : DiskSteps {
        using DiskSteps::DiskSteps;
        QString zip, bomb;
        // The restore asks for free space after checking the zip and before writing, which makes
        // this the moment to swap. Clearing bomb limits it to the first call, and the old zip is
        // removed first because rename does not overwrite.
        qint64 available(const QString& folder) override {
            if (!bomb.isEmpty()) {
                QFile::remove(zip);
                QFile::rename(bomb, zip);
                bomb.clear();
            }
            return DiskSteps::available(folder);
        }
    };
    TempFolder data, backups;
    writeFixture(data);
    const QMap<QString, QByteArray> before = snapshot(data.root());
    const QString zip = writeBackup(data.disk(), kSettings, backups.root(), kWhen);
    {
        // The inner block ends the life of the archive object before its file is moved.
        ZipArchive bomb(backups.path("bomba.zip"), ZipArchive::Create);
        bomb.add("Quarvenda.txt", kMarker);
        bomb.add("2012.vis", QByteArray(64 << 20, '\0'));
        bomb.close();
    }
    // Gives the restore something to put right, so an unchanged folder could not pass for a
    // restored one.
    writeBytes(data.path("2014.vis"), visits(2, 'Z'));
    SwapsTheZip disk(data.root());
    disk.zip = zip;
    disk.bomb = backups.path("bomba.zip");
    // On Linux a deleted file stays readable through a handle already open, so the contents that
    // were checked can still be restored.
    QVERIFY(restoreBackup(zip, disk, kSettings, backups.path("sicurezza"), kWhen.addSecs(60)));
    QVERIFY(disk.bomb.isEmpty()); // swapped indeed
    QCOMPARE(snapshot(data.root()), before);
}

// The old names of a restore's staged and set-aside files are an operator's
// to use: a link planted at one is never written through, an attachment
// named like one is never removed.
void TestBackup::aRestoreLeavesNamesLikeItsOwnAlone() {
    TempFolder data, backups, elsewhere;
    writeFixture(data);
    const QString zip = writeBackup(data.disk(), kSettings, backups.root(), kWhen);
    // Taken before the links and the extra notes are planted, so it holds just what the zip can
    // bring back; the notes are added to the expectation by hand.
    const QMap<QString, QByteArray> backedUp = snapshot(data.root());
    writeBytes(elsewhere.path("fuori.vis"), "fuori");
    for (const char* name : {"2014.vis.ripristino", "2014.vis.prima"})
        QVERIFY(QFile::link(elsewhere.path("fuori.vis"), data.path(name)));
    writeBytes(data.path("Visitatore_10/note.txt.prima"), "nota di prima");
    writeBytes(data.path("Visitatore_10/note.txt.ripristino"), "nota da ripristinare");
    writeBytes(data.path("2014.vis"), visits(2, 'Z'));
    QVERIFY(
        restoreBackup(zip, data.disk(), kSettings, backups.path("sicurezza"), kWhen.addSecs(60)));
    QMap<QString, QByteArray> expected = backedUp;
    expected.insert("Visitatore_10/note.txt.prima", "nota di prima");
    expected.insert("Visitatore_10/note.txt.ripristino", "nota da ripristinare");
    QMap<QString, QByteArray> after = snapshot(data.root());
    // The planted links are still links, to where they led.
    for (const char* name : {"2014.vis.ripristino", "2014.vis.prima"}) {
        QCOMPARE(QFileInfo(data.path(name)).symLinkTarget(), elsewhere.path("fuori.vis"));
        // The snapshot reads through links and would list these two with the outside file's bytes,
        // so they are taken out after being checked on their own.
        after.remove(name);
    }
    QCOMPARE(after, expected);
    QCOMPARE(readBytes(elsewhere.path("fuori.vis")), QByteArray("fuori"));
    // Had the restore renamed a planted link into place, 2014.vis would now be a link leading out
    // of the data folder.
    QVERIFY(!QFileInfo(data.path("2014.vis")).isSymLink());
}

QTEST_MAIN(TestBackup)
#include "TestBackup.moc"
