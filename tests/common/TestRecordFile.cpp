/*
 * Checks files of fixed-length records: opening, appending, overwriting, reading in chunks and
 * reading by several threads at once. Files are mostly put down as raw bytes and looked at through
 * RecordFile or scanRecordsShared, or written through RecordFile and compared as raw bytes. Disk
 * access goes through a DiskSteps object, which lets one test put a failing read at a chosen byte.
 * Positions and counts are in whole records, while the limits of a shared read and the failing
 * place are in bytes.
 */
#include "Files.h"
#include "common/CountedRecord.h"
#include "common/RecordFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include <stdexcept>
#include <vector>

using namespace quarvenda;
using namespace quarvenda::test;

namespace {

// One byte for the length and up to 7 for the text, the unused ones zero. Texts in these tests
// keep to 7 characters.
const RecordLayout kLayout{{"Testo", 7}}; // 8-byte records

CountedRecord recordOf(const QString& text) {
    CountedRecord r(kLayout);
    r.setText(0, text);
    return r;
}

// The real disk, but for the reads that start at one byte: they fail.
class ReadFailingAt : public DiskSteps {
public:
    ReadFailingAt(const QString& folder, qint64 at) : DiskSteps(folder), m_at(at) {}
    qint64 read(QFile& file, char* into, qint64 size) override {
        // A result of -1 is how QFile::read tells of an error. With m_at at -1 no read fails, as
        // no position is negative. Several readers may call this at once: m_at is const and each
        // passes its own file.
        return file.pos() == m_at ? -1 : DiskSteps::read(file, into, size);
    }

private:
    const qint64 m_at;
};

} // namespace

class TestRecordFile : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(m_dir.isValid()); }

    void openCreatesAMissingFileEmpty();
    void appendThenOverwriteInPlace();
    void fragmentAtTheEndIsIgnoredAndOverwritten();
    void seekAndReadBeyondTheEndFail();
    void readOnlyFileIsNeverReplaced();
    void unwritableFolderFails();
    void aReadVisitsEveryRecordAcrossChunks();
    void aReadWithinAReadKeepsBothApart();
    void sharedReadCutsTheFileInStretches_data();
    void sharedReadCutsTheFileInStretches();
    void sharedReadHandsOnWhatAVisitThrows();
    void aFolderPutBackUnderItsNameIsReadAnew();

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
    // Has to be declared after m_dir, whose path it takes: members are made in the order they are
    // declared.
    DiskSteps m_disk{m_dir.path()};
};

void TestRecordFile::openCreatesAMissingFileEmpty() {
    RecordFile file(path("nuovo.dat"), 8, m_disk);
    QCOMPARE(file.count(), 0);
    QVERIFY(file.atEnd());
    file.close();
    QVERIFY(QFile::exists(path("nuovo.dat")));
    QCOMPARE(QFileInfo(path("nuovo.dat")).size(), 0);
}

void TestRecordFile::appendThenOverwriteInPlace() {
    const QString p = path("dati.dat");
    {
        RecordFile file(p, 8, m_disk);
        // An opened file stands at its first record; going to count() is what makes the next write
        // an append.
        file.seek(file.count());
        file.write(recordOf("uno"));
        file.write(recordOf("due"));
        QCOMPARE(file.position(), 2);
        file.close();
    }
    {
        RecordFile file(p, 8, m_disk);
        QCOMPARE(file.count(), 2);
        file.seek(0);
        file.write(recordOf("UNO"));
        QCOMPARE(file.position(), 1);
        file.close();
    }
    // The length is given because the bytes contain zeros, at which a plain literal would end. The
    // literal is split before "due" because a hex escape takes in every hex digit that follows,
    // and "d" is one.
    QCOMPARE(readBytes(p), QByteArray("\x03UNO\0\0\0\0\x03"
                                      "due\0\0\0\0",
                                      16));
}

void TestRecordFile::fragmentAtTheEndIsIgnoredAndOverwritten() {
    const QString p = path("rotto.dat");
    // 8 + 8 + 3 = 19 bytes: two whole records and the start of a third, which says it has 5
    // characters but holds 2.
    writeBytes(p, recordOf("uno").bytes() + recordOf("due").bytes() + QByteArray("\x05xy", 3));
    RecordFile file(p, 8, m_disk);
    QCOMPARE(file.count(), 2);
    file.seek(2);
    // Goes to byte 16, over the fragment, and brings the file to 24 bytes, a whole number of
    // records again.
    file.write(recordOf("tre"));
    file.close();
    QCOMPARE(readBytes(p).size(), 24);
    RecordFile again(p, 8, m_disk);
    CountedRecord r(kLayout);
    again.seek(2);
    again.read(r);
    QCOMPARE(r.text(0), QStringLiteral("tre"));
}

void TestRecordFile::seekAndReadBeyondTheEndFail() {
    const QString p = path("uno.dat");
    writeBytes(p, recordOf("uno").bytes());
    RecordFile file(p, 8, m_disk);
    // With one record, place 1 is the end and may be sought, since appending starts there; place 2
    // would leave a gap. Reading at the end fails all the same.
    QVERIFY_THROWS_EXCEPTION(IoError, file.seek(2));
    file.seek(1);
    CountedRecord r(kLayout);
    QVERIFY_THROWS_EXCEPTION(IoError, file.read(r));
}

void TestRecordFile::readOnlyFileIsNeverReplaced() {
    // Root is not held by permission bits, so the opening below would succeed.
    if (::geteuid() == 0)
        QSKIP("root may write any file");
    const QString p = path("sola.dat");
    writeBytes(p, recordOf("uno").bytes());
    QFile::setPermissions(p, QFileDevice::ReadOwner);
    QVERIFY_THROWS_EXCEPTION(IoError, RecordFile(p, 8, m_disk));
    QCOMPARE(readBytes(p), recordOf("uno").bytes());
}

void TestRecordFile::unwritableFolderFails() {
    // A folder where the file should be: nothing can open it for writing.
    QVERIFY(QDir(m_dir.path()).mkdir("cartella.dat"));
    QVERIFY_THROWS_EXCEPTION(IoError, RecordFile(path("cartella.dat"), 8, m_disk));
    // A missing file is created, but a missing folder is not.
    QVERIFY_THROWS_EXCEPTION(IoError, RecordFile(path("manca/dati.dat"), 8, m_disk));
}

void TestRecordFile::aReadVisitsEveryRecordAcrossChunks() {
    const QString p = path("molti.dat");
    const int n = 300000; // 2.4 MB: several 1 MB chunks
    QByteArray all;
    for (int i = 0; i < n; ++i)
        all += recordOf(QString::number(i)).bytes();
    writeBytes(p, all);

    RecordFile file(p, 8, m_disk);
    qint64 seen = 0;
    bool inOrder = true;
    // The visit notes its findings in variables because the QTest checks leave with a bare return,
    // which a function returning bool cannot have. A record lost or read twice where two chunks
    // meet would put index, count and text out of step.
    QVERIFY(file.forRange(0, file.count(), [&](qint64 index, QByteArrayView bytes) {
        inOrder =
            inOrder && index == seen && readCounted(bytes.data(), 7) == QString::number(index);
        ++seen;
        return true;
    }));
    QCOMPARE(seen, n);
    QVERIFY(inOrder);
    QVERIFY(file.atEnd());
}

void TestRecordFile::aReadWithinAReadKeepsBothApart() {
    QByteArray outer, inner;
    for (int i = 0; i < 3; ++i) {
        outer += recordOf(QStringLiteral("fuori%1").arg(i)).bytes();
        inner += recordOf(QStringLiteral("dentro%1").arg(i)).bytes();
    }
    writeBytes(path("fuori.dat"), outer);
    writeBytes(path("dentro.dat"), inner);
    QStringList seen;
    RecordFile file(path("fuori.dat"), 8, m_disk);
    // The outer record is read again after the inner file was opened and read. If both reads
    // shared one buffer, the view held by the outer visit would by then show "dentro" bytes.
    file.forRange(0, file.count(), [&](qint64, QByteArrayView bytes) {
        seen.append(readCounted(bytes.data(), 7));
        RecordFile other(path("dentro.dat"), 8, m_disk);
        other.forRange(0, other.count(), [&](qint64 index, QByteArrayView inside) {
            if (index == 0)
                seen.append(readCounted(inside.data(), 7));
            return true;
        });
        seen.append(readCounted(bytes.data(), 7));
        return true;
    });
    QCOMPARE(seen, (QStringList{"fuori0", "dentro0", "fuori0", "fuori1", "dentro0", "fuori1",
                                "fuori2", "dentro0", "fuori2"}));
}

void TestRecordFile::sharedReadCutsTheFileInStretches_data() {
    QTest::addColumn<int>("threads");
    QTest::addColumn<qint64>("minBytes");
    QTest::addColumn<qint64>("failingRead"); // the byte a failing read starts at
    QTest::addColumn<int>("endAt");          // the record whose visit ends its stretch
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<int>("parts");
    QTest::addColumn<int>("kept");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<QString>("seen"); // by the stretches kept, in their order
    // Ten records of 8 bytes.
    QTest::newRow("one thread") << 1 << 8LL << -1LL << -1 << false << 1 << 1 << true
                                << "0123456789";
    QTest::newRow("three stretches")
        << 3 << 8LL << -1LL << -1 << false << 3 << 3 << true << "0123456789";
    // 80 bytes hold only two stretches of at least 32, so the third thread gets none.
    QTest::newRow("none shorter than the least")
        << 3 << 32LL << -1LL << -1 << false << 2 << 2 << true << "0123456789";
    // The file's 80 bytes do not make even one stretch of 96, yet one reader always remains.
    QTest::newRow("a small file is read alone")
        << 2 << 96LL << -1LL << -1 << false << 1 << 1 << true << "0123456789";
    // Stretches of 3, 3 and 4 records.
    QTest::newRow("a read fails in the middle stretch")
        << 3 << 8LL << 24LL << -1 << false << 3 << 2 << false << "012";
    // Byte 48 is where record 6 starts, the first of the third stretch. The failed stretch still
    // counts among those kept, though it brought nothing, and the read is not complete.
    QTest::newRow("a read fails in the last stretch")
        << 3 << 8LL << 48LL << -1 << false << 3 << 3 << false << "012345";
    // Ending the visit at record 1 drops the later stretches, even if other threads have already
    // read them. This is an end that was asked for, so the read counts as complete.
    QTest::newRow("the visit ends the first stretch")
        << 3 << 8LL << -1LL << 1 << false << 3 << 1 << true << "01";
    QTest::newRow("the visit ends the last stretch")
        << 3 << 8LL << -1LL << 7 << false << 3 << 3 << true << "01234567";
    // Record 4 lies in the second stretch, so the failure at byte 48 falls in a stretch that is
    // dropped anyway.
    QTest::newRow("ended early, a failure after it does not count")
        << 3 << 8LL << 48LL << 4 << false << 3 << 2 << true << "01234";
    // Each stretch is one chunk, read before the stop is looked at.
    QTest::newRow("stopped") << 3 << 8LL << -1LL << -1 << true << 3 << 3 << false << "0123456789";
}

void TestRecordFile::sharedReadCutsTheFileInStretches() {
    QFETCH(int, threads);
    QFETCH(qint64, minBytes);
    QFETCH(qint64, failingRead);
    QFETCH(int, endAt);
    QFETCH(bool, stopped);
    QFETCH(int, parts);
    QFETCH(int, kept);
    QFETCH(bool, complete);
    QFETCH(QString, seen);
    const QString p = path("dieci.dat");
    QByteArray all;
    for (int i = 0; i < 10; ++i)
        all += recordOf(QString::number(i)).bytes();
    writeBytes(p, all);

    ReadFailingAt disk(m_dir.path(), failingRead);
    Progress progress;
    if (stopped)
        progress.stop();
    // One place for each possible stretch, so the readers never write to the same one and need no
    // lock. The flags are char because a vector of bool packs several into one byte, which threads
    // could not write separately.
    std::vector<QString> texts(static_cast<size_t>(threads));
    std::vector<char> inOrder(static_cast<size_t>(threads), 1);
    const SharedRead read = scanRecordsShared(
        p, 8, ReadSharing{threads, minBytes},
        [&](int part, qint64 index, QByteArrayView bytes) {
            QString& text = texts[size_t(part)];
            const QString record = readCounted(bytes.data(), 7);
            // The last digit collected is the number of the record before, so adding 1 must give
            // this one. That works only because the ten records have one digit each.
            inOrder[size_t(part)] = inOrder[size_t(part)] && record == QString::number(index) &&
                                    (text.isEmpty() || text.right(1).toInt() + 1 == index);
            text += record;
            // False ends this stretch; with endAt at -1 no index ever matches.
            return index != endAt;
        },
        disk, &progress);
    QCOMPARE(read.parts, parts);
    QCOMPARE(read.kept, kept);
    QCOMPARE(read.complete, complete);
    QString keptText;
    // Stretches past those kept may have been visited too, so what they collected is passed over.
    for (int part = 0; part < read.kept; ++part) {
        QVERIFY(inOrder[size_t(part)]);
        keptText += texts[size_t(part)];
    }
    QCOMPARE(keptText, seen);
    // The total is the whole file's record count in every row, also when the read fails, ends
    // early or is stopped.
    QCOMPARE(progress.total(), 10);
}

void TestRecordFile::sharedReadHandsOnWhatAVisitThrows() {
    const QString p = path("dieci.dat");
    QByteArray all;
    for (int i = 0; i < 10; ++i)
        all += recordOf(QString::number(i)).bytes();
    writeBytes(p, all);
    // Thrown on another thread, it comes out here once every reader has ended.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, (void)scanRecordsShared(
                                                     p, 8, ReadSharing{3, 8},
                                                     [](int part, qint64, QByteArrayView) -> bool {
                                                         // Three threads and a least size of 8 bytes give
                                                         // three stretches, so part 2 does exist and the
                                                         // throw takes place.
                                                         if (part == 2)
                                                             throw std::runtime_error("pieno");
                                                         return true;
                                                     },
                                                     m_disk));
    // A file that cannot be opened throws, unlike a read that fails on the way, which only leaves
    // the result incomplete.
    QVERIFY_THROWS_EXCEPTION(IoError,
                             (void)scanRecordsShared(
                                 path("manca/dieci.dat"), 8, ReadSharing{3, 8},
                                 [](int, qint64, QByteArrayView) { return true; }, m_disk));
}

// A stick pulled out and put back: the data folder's name leads to another
// folder, and the records are read from that one, not the one held before.
void TestRecordFile::aFolderPutBackUnderItsNameIsReadAnew() {
    QTemporaryDir top;
    const QString data = top.filePath("dati");
    QVERIFY(QDir().mkdir(data));
    // Made before the folders are swapped and used on both sides of the swap, so anything it holds
    // on to from the first folder would show up below.
    DiskSteps disk(data);
    RecordFile before(data + "/a.dat", 8, disk);
    before.write(recordOf("prima"));
    before.close();
    QVERIFY(QDir().rename(data, top.filePath("vecchia")));
    QVERIFY(QDir().mkdir(data));
    writeBytes(data + "/a.dat", recordOf("dopo").bytes() + recordOf("ancora").bytes());
    RecordFile after(data + "/a.dat", 8, disk, RecordFile::ReadOnly);
    // The folder moved away has one record in its file and the new one has two, so the count tells
    // which was opened.
    QCOMPARE(after.count(), 2);
}

QTEST_APPLESS_MAIN(TestRecordFile)
#include "TestRecordFile.moc"
