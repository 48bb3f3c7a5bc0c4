#include "Files.h"
#include "common/RecordFile.h"
#include "common/RecordStore.h"

#include <QTest>

using namespace quarvenda;
using namespace quarvenda::test;

namespace {

const RecordLayout kLayout{{"Testo", 7}}; // 8-byte records

CountedRecord recordOf(const QString& text) {
    CountedRecord r(kLayout);
    r.setText(0, text);
    return r;
}

// The real disk, but for one step that fails once the way a stick pulled out
// or a share that drops makes it fail: the bytes may already be in the file.
class FailingDisk : public DiskSteps {
public:
    enum Step { Write, Flush, Sync } failing;
    bool truncateFails = false;
    explicit FailingDisk(Step step) : failing(step) {}

    qint64 write(QFile& file, const QByteArray& bytes) override {
        const qint64 n = DiskSteps::write(file, bytes.left(failing == Write ? 3 : bytes.size()));
        return failing == Write ? -1 : n;
    }
    bool flush(QFile& file) override { return DiskSteps::flush(file) && failing != Flush; }
    bool sync(QFile& file) override { return DiskSteps::sync(file) && failing != Sync; }
    bool truncate(const QString& path, qint64 size) override {
        return !truncateFails && DiskSteps::truncate(path, size);
    }
};

} // namespace

class TestRecordStore : public QObject {
    Q_OBJECT
private slots:
    void browseStep_data();
    void browseStep();
    void aFailedAppendLeavesNoCopyBehind_data();
    void aFailedAppendLeavesNoCopyBehind();
    void anAppendThatCannotBeTakenBackSaysSo();
    void aFailedOverwriteIsRepeatedInPlace();
};

void TestRecordStore::browseStep_data() {
    QTest::addColumn<int>("arrow");
    QTest::addColumn<QString>("position");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<bool>("clear");
    QTest::addColumn<int>("load"); // 0: nothing

    const int first = int(Browse::First), prev = int(Browse::Previous), next = int(Browse::Next),
              last = int(Browse::Last);
    QTest::newRow("first") << first << "3" << 5 << false << false << 1;
    QTest::newRow("last") << last << "" << 5 << false << false << 5;
    QTest::newRow("next from a new card") << next << "" << 5 << false << false << 1;
    QTest::newRow("next") << next << "3" << 5 << false << false << 4;
    QTest::newRow("next on the last") << next << "5" << 5 << false << false << 0;
    QTest::newRow("previous from a new card") << prev << "" << 5 << false << false << 1;
    QTest::newRow("previous") << prev << "3" << 5 << false << false << 2;
    QTest::newRow("previous on the first") << prev << "1" << 5 << false << false << 0;
    QTest::newRow("first, empty file") << first << "2" << 0 << true << false << 0;
    QTest::newRow("last, empty file") << last << "" << 0 << true << false << 0;
    QTest::newRow("previous, empty file") << prev << "" << 0 << true << false << 0;
    QTest::newRow("next, empty file clears") << next << "2" << 0 << true << true << 0;
    // Another copy of the program left a shorter file than the card remembers.
    QTest::newRow("previous beyond the end: the last") << prev << "9" << 5 << false << false << 5;
    QTest::newRow("next beyond the end: nothing") << next << "9" << 5 << false << false << 0;
    QTest::newRow("first beyond the end") << first << "9" << 5 << false << false << 1;
}

void TestRecordStore::browseStep() {
    QFETCH(int, arrow);
    QFETCH(QString, position);
    QFETCH(int, count);
    QFETCH(bool, empty);
    QFETCH(bool, clear);
    QFETCH(int, load);

    const BrowseStep step = quarvenda::browseStep(Browse(arrow), position, count);
    QCOMPARE(step.emptyArchive, empty);
    QCOMPARE(step.clearPosition, clear);
    QCOMPARE(step.load.value_or(0), load);
}

void TestRecordStore::aFailedAppendLeavesNoCopyBehind_data() {
    QTest::addColumn<int>("step");
    QTest::newRow("write cut short") << int(FailingDisk::Write);
    QTest::newRow("flush") << int(FailingDisk::Flush);
    QTest::newRow("sync to the disk") << int(FailingDisk::Sync);
}

void TestRecordStore::aFailedAppendLeavesNoCopyBehind() {
    QFETCH(int, step);
    TempFolder t;
    const QString path = t.path("a.dat");
    QCOMPARE(saveRecord(path, recordOf("uno"), std::nullopt), 1);
    FailingDisk disk{FailingDisk::Step(step)};
    for (int press = 0; press < 3; ++press) {
        try {
            saveRecord(path, recordOf("due"), std::nullopt, {5000, &disk});
            QFAIL("a failed save was reported saved");
        } catch (const IoError& e) {
            QCOMPARE(e.kind(), IoError::Access);
        }
        QCOMPARE(readBytes(path), QByteArray("\x03uno\0\0\0\0", 8));
    }
    // Once the disk is back, the next press stores the card once.
    QCOMPARE(saveRecord(path, recordOf("due"), std::nullopt), 2);
    QCOMPARE(readBytes(path), QByteArray("\x03uno\0\0\0\0\x03"
                                         "due\0\0\0\0",
                                         16));
}

void TestRecordStore::anAppendThatCannotBeTakenBackSaysSo() {
    TempFolder t;
    const QString path = t.path("a.dat");
    FailingDisk disk{FailingDisk::Sync};
    disk.truncateFails = true;
    try {
        saveRecord(path, recordOf("uno"), std::nullopt, {5000, &disk});
        QFAIL("a failed save was reported saved");
    } catch (const IoError& e) {
        QCOMPARE(e.kind(), IoError::MayBeStored);
    }
}

void TestRecordStore::aFailedOverwriteIsRepeatedInPlace() {
    TempFolder t;
    const QString path = t.path("a.dat");
    saveRecord(path, recordOf("uno"), std::nullopt);
    saveRecord(path, recordOf("due"), std::nullopt);
    FailingDisk disk{FailingDisk::Sync};
    QVERIFY_THROWS_EXCEPTION(IoError, saveRecord(path, recordOf("DUE"), 2, {5000, &disk}));
    QCOMPARE(saveRecord(path, recordOf("DUE"), 2), 2);
    QCOMPARE(readBytes(path), QByteArray("\x03uno\0\0\0\0\x03"
                                         "DUE\0\0\0\0",
                                         16));
}

QTEST_APPLESS_MAIN(TestRecordStore)
#include "TestRecordStore.moc"
