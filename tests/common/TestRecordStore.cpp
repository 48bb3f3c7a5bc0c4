/*
 * Saves and browses fixed-length records in temporary folders, with the disk made to fail at a
 * chosen step, and checks what the caller is told against the bytes left in the file. A save
 * without a bound record appends; one bound to a position and the text read there overwrites in
 * place. The expected errors form a scale: Access when the old content stands, MayBeStored when an
 * append could not be undone, Damaged when an overwrite could not, Changed when the bound record
 * no longer matches. Tests set up their own files, so they share no state and need no order.
 */
#include "FailingDisk.h"
#include "Files.h"
#include "common/RecordFile.h"
#include "common/RecordStore.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <sys/stat.h>

using namespace quarvenda;
using namespace quarvenda::test;

namespace {

// One length byte plus 7 bytes of text, padded with zeros: "uno" is stored as 03 'u' 'n' 'o' 00 00
// 00 00. Expected bytes are therefore built with an explicit size, since a plain C string would
// end at the first zero.
const RecordLayout kLayout{{"Testo", 7}}; // 8-byte records

CountedRecord recordOf(const QString& text) {
    CountedRecord r(kLayout);
    r.setText(0, text);
    return r;
}

// The card bound to `position`, read there as `text`.
std::optional<StoredRecord> bound(int position, const QString& text) {
    // Positions count from 1, so position 2 is the record at bytes 8 to 15.
    return StoredRecord{position, recordOf(text)};
}

} // namespace

// QtTest runs the private slots itself. A slot named with `_data` runs before its namesake, which
// is then called once per row, so the two names must stay in step.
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
    void aSecondSaveAfterMayBeStoredStoresTheCardOnce_data();
    void aSecondSaveAfterMayBeStoredStoresTheCardOnce();
    void anOverwriteOfARecordChangedMeanwhileWritesNothing_data();
    void anOverwriteOfARecordChangedMeanwhileWritesNothing();
    void somethingElseInAFilesPlaceIsRefusedAtOnce_data();
    void somethingElseInAFilesPlaceIsRefusedAtOnce();
};

void TestRecordStore::browseStep_data() {
    QTest::addColumn<int>("arrow");
    // A string rather than a number, so that "" can stand for a new card that has no position yet.
    QTest::addColumn<QString>("position");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<bool>("clear");
    // Zero can mean "nothing" because no record has position 0.
    QTest::addColumn<int>("load"); // 0: nothing

    const int first = int(Browse::First), prev = int(Browse::Previous), next = int(Browse::Next),
              last = int(Browse::Last);
    QTest::newRow("first") << first << "3" << 5 << false << false << 1;
    QTest::newRow("last") << last << "" << 5 << false << false << 5;
    QTest::newRow("next from a new card") << next << "" << 5 << false << false << 1;
    QTest::newRow("next") << next << "3" << 5 << false << false << 4;
    QTest::newRow("next on the last") << next << "5" << 5 << false << false << 0;
    // With no position, both arrows start at record 1; "previous" does not wrap round to the last.
    QTest::newRow("previous from a new card") << prev << "" << 5 << false << false << 1;
    QTest::newRow("previous") << prev << "3" << 5 << false << false << 2;
    QTest::newRow("previous on the first") << prev << "1" << 5 << false << false << 0;
    QTest::newRow("first, empty file") << first << "2" << 0 << true << false << 0;
    QTest::newRow("last, empty file") << last << "" << 0 << true << false << 0;
    QTest::newRow("previous, empty file") << prev << "" << 0 << true << false << 0;
    // Only "next" on an empty file also clears the card's position; the other three arrows report
    // the empty file and leave it.
    QTest::newRow("next, empty file clears") << next << "2" << 0 << true << true << 0;
    // Another copy of the program left a shorter file than the card remembers.
    QTest::newRow("previous beyond the end: the last") << prev << "9" << 5 << false << false << 5;
    // The two arrows differ here: from 9 in a file of 5, "previous" falls back to 5 rather than
    // trying 8, while "next" loads nothing.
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

    // The namespace must be spelled out: inside this method the plain name finds the test slot,
    // which hides the function under test.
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

// Starts with one good record, then presses save three times on a failing disk. A copy left behind
// by any press would make the file longer than 8 bytes, so the bytes are compared inside the loop
// and not just after it.
void TestRecordStore::aFailedAppendLeavesNoCopyBehind() {
    QFETCH(int, step);
    TempFolder t;
    const QString path = t.path("a.dat");
    QCOMPARE(saveRecord(path, recordOf("uno"), std::nullopt, t.disk()), 1);
    FailingDisk disk{t.root(), FailingDisk::Step(step)};
    for (int press = 0; press < 3; ++press) {
        try {
            saveRecord(path, recordOf("due"), std::nullopt, disk, {5000});
            QFAIL("a failed save was reported saved");
        } catch (const IoError& e) {
            QCOMPARE(e.kind(), IoError::Access);
        }
        QCOMPARE(readBytes(path), QByteArray("\x03uno\0\0\0\0", 8));
    }
    // Once the disk is back, the next press stores the card once.
    QCOMPARE(saveRecord(path, recordOf("due"), std::nullopt, t.disk()), 2);
    // The literal is split after \x03 because a hex escape swallows every hex digit that follows,
    // and 'd' and 'e' are hex digits. "\x03uno" needs no split, as 'u' is none. The same holds for
    // "DUE", "altra" and "ALTRO" further down.
    QCOMPARE(readBytes(path), QByteArray("\x03uno\0\0\0\0\x03"
                                         "due\0\0\0\0",
                                         16));
}

// The sync fails and so does the truncation that would remove the appended record, so the store
// can promise neither outcome. It must say so and name the position, here 1 because the file was
// new.
void TestRecordStore::anAppendThatCannotBeTakenBackSaysSo() {
    TempFolder t;
    const QString path = t.path("a.dat");
    FailingDisk disk{t.root(), FailingDisk::Sync};
    disk.truncateFails = true;
    try {
        saveRecord(path, recordOf("uno"), std::nullopt, disk, {5000});
        QFAIL("a failed save was reported saved");
    } catch (const IoError& e) {
        QCOMPARE(e.kind(), IoError::MayBeStored);
        QCOMPARE(e.position(), std::optional(1));
        // Where it may stand, the card's next save finds it and overwrites it.
        QCOMPARE(saveRecord(path, recordOf("uno"), std::nullopt, t.disk(), {}, bound(1, "uno")), 1);
    }
    QCOMPARE(readBytes(path), QByteArray("\x03uno\0\0\0\0", 8));
}

// The retry is bound to the same old text, "due", as the failed press, and must be accepted on
// whatever that press left in the file. Its result stays at position 2 and the file at 16 bytes: a
// failed overwrite never turns into an append.
void TestRecordStore::aFailedOverwriteIsRepeatedInPlace() {
    TempFolder t;
    const QString path = t.path("a.dat");
    saveRecord(path, recordOf("uno"), std::nullopt, t.disk());
    saveRecord(path, recordOf("due"), std::nullopt, t.disk());
    FailingDisk disk{t.root(), FailingDisk::Sync};
    QVERIFY_THROWS_EXCEPTION(IoError,
                             saveRecord(path, recordOf("DUE"), bound(2, "due"), disk, {5000}));
    QCOMPARE(saveRecord(path, recordOf("DUE"), bound(2, "due"), t.disk()), 2);
    QCOMPARE(readBytes(path), QByteArray("\x03uno\0\0\0\0\x03"
                                         "DUE\0\0\0\0",
                                         16));
}

void TestRecordStore::aFailedOverwritePutsTheOldRecordBack_data() {
    QTest::addColumn<int>("step");
    // Bytes that reach the file before the write stops. Written from the record's start, a cut of
    // 1 would leave the new length 5 over the old text "due", and a cut of 5 would leave "NUOV"
    // without its last letter. The flush and sync rows fail later, so they give 0.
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
    saveRecord(path, recordOf("uno"), std::nullopt, t.disk());
    saveRecord(path, recordOf("due"), std::nullopt, t.disk());
    // A third record puts the overwritten one in the middle, so the full comparison with `before`
    // also catches damage to either neighbour.
    saveRecord(path, recordOf("tre"), std::nullopt, t.disk());
    const QByteArray before = readBytes(path);
    FailingDisk disk{t.root(), FailingDisk::Step(step)};
    disk.cut = cut;
    // One failure only: the write that puts the old record back goes through the same disk and has
    // to succeed.
    disk.times = 1;
    try {
        saveRecord(path, recordOf("NUOVO"), bound(2, "due"), disk, {5000});
        QFAIL("a failed save was reported saved");
    } catch (const IoError& e) {
        QCOMPARE(e.kind(), IoError::Access);
    }
    QCOMPARE(readBytes(path), before);
}

// Here `times` is not limited, so putting the old record back fails as well. The error must be
// Damaged and point at record 2, whose own bytes are left unchecked because nothing can be
// promised about them.
void TestRecordStore::anOverwriteThatCannotBePutBackNamesItsPosition() {
    TempFolder t;
    const QString path = t.path("a.dat");
    saveRecord(path, recordOf("uno"), std::nullopt, t.disk());
    saveRecord(path, recordOf("due"), std::nullopt, t.disk());
    FailingDisk disk{t.root(), FailingDisk::Write};
    disk.cut = 5;
    try {
        saveRecord(path, recordOf("NUOVO"), bound(2, "due"), disk, {5000});
        QFAIL("a failed save was reported saved");
    } catch (const IoError& e) {
        QCOMPARE(e.kind(), IoError::Damaged);
        QCOMPARE(e.position(), std::optional(2));
    }
    // The first record and the file's length are untouched.
    QCOMPARE(readBytes(path).left(8), QByteArray("\x03uno\0\0\0\0", 8));
    QCOMPARE(readBytes(path).size(), 16);
}

void TestRecordStore::aSecondSaveAfterMayBeStoredStoresTheCardOnce_data() {
    QTest::addColumn<int>("failing");
    // The whole file after both desks have saved. If the first press landed, "uno" holds position
    // 1 and "altra" was appended behind it; if not, "altra" took position 1 and "uno" goes to 2.
    QTest::addColumn<QByteArray>("after");
    // The sync failed: the bytes were down, the first press stored the card.
    QTest::newRow("the first press landed") << int(FailingDisk::Sync)
                                            << QByteArray("\x03uno\0\0\0\0\x05"
                                                          "altra\0\0",
                                                          16);
    // The write failed before a byte: another desk's visit took the place.
    QTest::newRow("the first press wrote nothing") << int(FailingDisk::Write)
                                                   << QByteArray("\x05"
                                                                 "altra\0\0\x03uno\0\0\0\0",
                                                                 16);
}

// "May have been stored", another desk saves, then "Salva" again: each
// record once, the other desk's untouched.
void TestRecordStore::aSecondSaveAfterMayBeStoredStoresTheCardOnce() {
    QFETCH(int, failing);
    QFETCH(QByteArray, after);
    TempFolder t;
    const QString path = t.path("a.dat");
    FailingDisk disk{t.root(), FailingDisk::Step(failing)};
    // No byte gets through in the write case. With truncation failing too, the store reports
    // MayBeStored in both rows, although only one of them has the record in the file.
    disk.cut = 0;
    disk.truncateFails = true;
    std::optional<StoredRecord> pending;
    try {
        saveRecord(path, recordOf("uno"), std::nullopt, disk, {5000});
        QFAIL("a failed save was reported saved");
    } catch (const IoError& e) {
        QCOMPARE(e.kind(), IoError::MayBeStored);
        // What a card has to remember after such an error: the position named and the record it
        // tried to store there.
        pending = StoredRecord{*e.position(), recordOf("uno")};
    }
    saveRecord(path, recordOf("altra"), std::nullopt, t.disk()); // the other desk
    // The pending record goes in the last argument, not as the bound one. A bound record that no
    // longer matches is refused as Changed, whereas a pending one that is not found at its
    // position is simply appended.
    const int at = saveRecord(path, recordOf("uno"), std::nullopt, t.disk(), {}, pending);
    QCOMPARE(readBytes(path), after);
    // The returned position must be where the card really stands: 1 gives offset 0, 2 gives offset
    // 8.
    QCOMPARE(readBytes(path).mid((at - 1) * 8, 8), QByteArray("\x03uno\0\0\0\0", 8));
}

void TestRecordStore::anOverwriteOfARecordChangedMeanwhileWritesNothing_data() {
    QTest::addColumn<QString>("change"); // what another desk made of record 2
    QTest::addColumn<bool>("shrink");    // the file lost record 2 altogether
    QTest::newRow("another desk's save") << "altro" << false;
    QTest::newRow("anonymised: emptied") << "" << false;
    QTest::newRow("the file is shorter now") << "" << true;
}

// Record 2 is changed, emptied or cut off after the card read it as "due". The save must then fail
// with Changed and leave the file exactly as it was, with no overwrite and no appended copy.
void TestRecordStore::anOverwriteOfARecordChangedMeanwhileWritesNothing() {
    QFETCH(QString, change);
    QFETCH(bool, shrink);
    TempFolder t;
    const QString path = t.path("a.dat");
    saveRecord(path, recordOf("uno"), std::nullopt, t.disk());
    saveRecord(path, recordOf("due"), std::nullopt, t.disk());
    if (shrink)
        writeBytes(path, readBytes(path).left(8));
    else
        QVERIFY(updateRecord(
            path, kLayout, 2,
            [&](CountedRecord& r) {
                r.setText(0, change);
                return true;
            },
            t.disk()));
    const QByteArray before = readBytes(path);
    try {
        saveRecord(path, recordOf("DUE"), bound(2, "due"), t.disk());
        QFAIL("a record changed meanwhile was overwritten");
    } catch (const IoError& e) {
        QCOMPARE(e.kind(), IoError::Changed);
        QCOMPARE(e.position(), std::optional(2));
    }
    QCOMPARE(readBytes(path), before);
    if (change == u"altro") {
        // Bytes beyond a field's text are no change: read as it is now, it saves.
        QByteArray padded = readBytes(path);
        // Record 2 starts at byte 8 with its length, and "altro" fills bytes 9 to 13, so byte 14
        // is the first one past the text. The save is still accepted, which shows that texts are
        // compared, not raw bytes.
        padded[8 + 1 + 5] = 'x';
        writeBytes(path, padded);
        QCOMPARE(saveRecord(path, recordOf("ALTRO"), bound(2, "altro"), t.disk()), 2);
        // Six bytes cover the length and "ALTRO"; the padding after them is left out of the check.
        QCOMPARE(readBytes(path).mid(8, 6), QByteArray("\x05"
                                                       "ALTRO"));
    }
}

void TestRecordStore::somethingElseInAFilesPlaceIsRefusedAtOnce_data() {
    QTest::addColumn<QString>("what");
    QTest::newRow("a pipe") << "pipe";
    QTest::newRow("a folder") << "folder";
}

// A pipe would block an open for reading until a writer came: never.
void TestRecordStore::somethingElseInAFilesPlaceIsRefusedAtOnce() {
    QFETCH(QString, what);
    TempFolder t;
    const QString path = t.path("2014.vis");
    if (what == u"pipe")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    else
        QVERIFY(QDir().mkdir(path));
    // QFAIL and QCOMPARE return from this lambda only, so the remaining attempts still run after
    // one has failed. The error must also name the offending path.
    const auto refused = [&](const std::function<void()>& action) {
        try {
            action();
            QFAIL("something that is no file was used as one");
        } catch (const IoError& e) {
            QCOMPARE(e.kind(), IoError::NotAFile);
            QCOMPARE(e.subject(), path);
        }
    };
    // Saving, opening read-only and scanning are tried separately, so that each way in has to make
    // the check itself or pass through it.
    refused([&] { saveRecord(path, recordOf("uno"), std::nullopt, t.disk()); });
    refused([&] { RecordFile file(path, 8, t.disk(), RecordFile::ReadOnly); });
    refused([&] {
        (void)scanRecords(
            path, 8, [](qint64, QByteArrayView) {}, t.disk());
    });
    // A refusal must not replace the pipe or folder with a regular file either.
    QVERIFY(!QFileInfo(path).isFile());
}

// Runs without an application object. Because the class is declared in this .cpp, the moc output
// has to be included after it.
QTEST_APPLESS_MAIN(TestRecordStore)
#include "TestRecordStore.moc"
