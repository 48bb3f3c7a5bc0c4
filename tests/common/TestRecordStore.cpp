#include "FailingDisk.h"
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
    void aFailedOverwritePutsTheOldRecordBack_data();
    void aFailedOverwritePutsTheOldRecordBack();
    void anOverwriteThatCannotBePutBackNamesItsPosition();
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

    const BrowseStep step = quarvenda::browseStep(
        Browse(arrow), position.isEmpty() ? std::nullopt : std::optional(position.toInt()), count);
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
        QCOMPARE(e.position(), std::optional(1));
        // Bound to where it may stand, the card's next save overwrites it.
        QCOMPARE(saveRecord(path, recordOf("uno"), e.position()), 1);
    }
    QCOMPARE(readBytes(path), QByteArray("\x03uno\0\0\0\0", 8));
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

void TestRecordStore::aFailedOverwritePutsTheOldRecordBack_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("cut");
    QTest::newRow("write stops after 1 byte") << int(FailingDisk::Write) << 1;
    QTest::newRow("write stops after 5 bytes") << int(FailingDisk::Write) << 5;
    QTest::newRow("flush") << int(FailingDisk::Flush) << 0;
    QTest::newRow("sync to the disk") << int(FailingDisk::Sync) << 0;
}

void TestRecordStore::aFailedOverwritePutsTheOldRecordBack() {
    QFETCH(int, step);
    QFETCH(int, cut);
    TempFolder t;
    const QString path = t.path("a.dat");
    saveRecord(path, recordOf("uno"), std::nullopt);
    saveRecord(path, recordOf("due"), std::nullopt);
    saveRecord(path, recordOf("tre"), std::nullopt);
    const QByteArray before = readBytes(path);
    FailingDisk disk{FailingDisk::Step(step)};
    disk.cut = cut;
    disk.times = 1;
    try {
        saveRecord(path, recordOf("NUOVO"), 2, {5000, &disk});
        QFAIL("a failed save was reported saved");
    } catch (const IoError& e) {
        QCOMPARE(e.kind(), IoError::Access);
    }
    QCOMPARE(readBytes(path), before);
}

void TestRecordStore::anOverwriteThatCannotBePutBackNamesItsPosition() {
    TempFolder t;
    const QString path = t.path("a.dat");
    saveRecord(path, recordOf("uno"), std::nullopt);
    saveRecord(path, recordOf("due"), std::nullopt);
    FailingDisk disk{FailingDisk::Write};
    disk.cut = 5;
    try {
        saveRecord(path, recordOf("NUOVO"), 2, {5000, &disk});
        QFAIL("a failed save was reported saved");
    } catch (const IoError& e) {
        QCOMPARE(e.kind(), IoError::Damaged);
        QCOMPARE(e.position(), std::optional(2));
    }
    // The first record and the file's length are untouched.
    QCOMPARE(readBytes(path).left(8), QByteArray("\x03uno\0\0\0\0", 8));
    QCOMPARE(readBytes(path).size(), 16);
}

QTEST_APPLESS_MAIN(TestRecordStore)
#include "TestRecordStore.moc"
