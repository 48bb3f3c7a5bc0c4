#include "Files.h"
#include "archive/core/TSchedaAnagrafica.h"
#include "common/CountedRecord.h"
#include "common/RecordFile.h"
#include "common/RecordStore.h"
#include "common/SaveLock.h"
#include "register/core/TSchedaVisita.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <memory>
#include <vector>

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quarvenda;
using namespace quarvenda::test;

namespace {

QString appender() {
    return QStringLiteral(APPENDER);
}

struct Desk {
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    QString tag;
};

// Starts the desks at once, waits for all, and gives each desk's reported positions.
QList<QList<int>> runDesks(const QString& kind, const QString& path, int desks, int saves) {
    std::vector<Desk> running(desks);
    for (int d = 0; d < desks; ++d) {
        running[d].tag = QStringLiteral("Postazione%1").arg(d + 1);
        running[d].process->start(appender(), {kind, path, QString::number(saves), running[d].tag});
    }
    QList<QList<int>> positions;
    for (Desk& desk : running) {
        if (!desk.process->waitForFinished(120000))
            QTest::qFail("a desk did not finish", __FILE__, __LINE__);
        QList<int> mine;
        for (const QByteArray& line : desk.process->readAllStandardOutput().split('\n'))
            if (!line.isEmpty())
                mine.append(line.toInt()); // "failed ..." reads as 0
        positions.append(mine);
    }
    return positions;
}

template <class Record> void checkEveryDeskFindsItsOwnRecords(const QString& kind) {
    TempFolder t;
    const QString path = t.path(QStringLiteral("condiviso"));
    const int desks = 3, saves = 150;
    const QList<QList<int>> positions = runDesks(kind, path, desks, saves);

    const QByteArray file = readBytes(path);
    const int size = Record::layout().size();
    QCOMPARE(file.size(), desks * saves * size);
    QSet<int> seen;
    for (int d = 0; d < desks; ++d) {
        QCOMPARE(positions[d].size(), saves);
        for (int i = 0; i < saves; ++i) {
            const int p = positions[d][i];
            QVERIFY2(p >= 1 && p <= desks * saves, qPrintable(QString::number(p)));
            QVERIFY2(!seen.contains(p), "two desks were told the same position");
            seen.insert(p);
            const QByteArrayView record(file.constData() + (p - 1) * size, size);
            QCOMPARE(readField(record, Record::layout(), Record::Cognome),
                     QStringLiteral("Postazione%1").arg(d + 1));
            QCOMPARE(readField(record, Record::layout(), Record::Nome), QString::number(i));
        }
    }
}

// Why this machine cannot act as another account ("nobody") running the test
// helper; null when it can.
const char* noOtherAccount() {
    if (::geteuid() != 0)
        return "acting as another account needs root";
    if (QProcess::execute(
            QStringLiteral("setpriv"),
            {"--reuid=65534", "--regid=65534", "--clear-groups", "test", "-x", appender()}) != 0)
        return "the other account cannot run the test helper from this build folder";
    return nullptr;
}

// A lock as a desk killed while saving leaves it: taken by a process of
// this machine that is gone.
void leaveDeadDesksLock(const QString& path) {
    QProcess holder;
    holder.start(appender(), {QStringLiteral("hold"), path});
    QVERIFY(holder.waitForReadyRead(10000));
    holder.kill();
    QVERIFY(holder.waitForFinished(10000));
    QVERIFY(QFileInfo(saveLockPath(path)).isDir());
}

// A lock folder with `owner` as its owner file (none when null).
void writeLock(const QString& lock, const char* owner, int ageSeconds = 0) {
    QVERIFY(QDir().mkdir(lock));
    if (owner)
        writeBytes(lock + "/proprietario", owner);
    const timespec times[2] = {{::time(nullptr) - ageSeconds, 0},
                               {::time(nullptr) - ageSeconds, 0}};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(lock).constData(), times, 0), 0);
}

TSchedaVisita visitOf(const QString& surname) {
    TSchedaVisita r;
    r.setText(TSchedaVisita::Cognome, surname);
    return r;
}

// Whatever stands in the folder besides the year file: no lock, nothing set aside.
QStringList leftBeside(const TempFolder& t) {
    QStringList names = QDir(t.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    names.removeAll(QStringLiteral("2014.vis"));
    return names;
}

enum LockLeft {
    DeadDesk,
    DeadDeskReadOnly,
    LiveDesk,
    NoOwnerYet,
    EmptyOwner,
    GarbageOwner,
    OtherMachineAhead,
    OtherMachineBehind,
    PlainFile,
};

} // namespace

class TestSharedFolder : public QObject {
    Q_OBJECT
private slots:
    void desksAppendingVisitsAtOnceLoseNone();
    void desksAppendingVisitorsAtOnceLoseNone();
    void aLockLeftByAKilledDeskIsTakenOver();
    void aLockHeldTooLongSavesNothingAndSaysSo();
    void locksLeftBehind_data();
    void locksLeftBehind();
    void aReleaseNeverRemovesALockMadeAnew();
    void aStaleLockOfAnotherAccountIsTakenOver_data();
    void aStaleLockOfAnotherAccountIsTakenOver();
    void aLiveLockOtherAccountsCannotReadIsWaitedFor();
};

void TestSharedFolder::desksAppendingVisitsAtOnceLoseNone() {
    checkEveryDeskFindsItsOwnRecords<TSchedaVisita>(QStringLiteral("visits"));
}

void TestSharedFolder::desksAppendingVisitorsAtOnceLoseNone() {
    checkEveryDeskFindsItsOwnRecords<TSchedaAnagrafica>(QStringLiteral("visitors"));
}

void TestSharedFolder::aLockLeftByAKilledDeskIsTakenOver() {
    TempFolder t;
    const QString path = t.path("2014.vis");
    QProcess holder;
    holder.start(appender(), {QStringLiteral("hold"), path});
    QVERIFY(holder.waitForReadyRead(10000));
    QCOMPARE(holder.readAllStandardOutput(), QByteArray("held\n"));
    holder.kill(); // as kill -9: the lock stays behind
    QVERIFY(holder.waitForFinished(10000));
    QVERIFY(QFileInfo(saveLockPath(path)).isDir());

    // A wait far shorter than any stale time: a dead desk's lock is taken over at once.
    QCOMPARE(saveRecord(path, visitOf("Rossi"), std::nullopt, t.disk(), SaveOptions{50}), 1);
    QCOMPARE(readBytes(path).size(), 792);
    QCOMPARE(leftBeside(t), QStringList());
}

void TestSharedFolder::aLockHeldTooLongSavesNothingAndSaysSo() {
    TempFolder t;
    const QString path = t.path("2014.vis");
    TSchedaVisita r;
    r.setText(TSchedaVisita::Cognome, "Rossi");
    QCOMPARE(saveRecord(path, r, std::nullopt, t.disk()), 1);
    auto otherDesk = std::make_unique<SaveLock>(t.disk().gate(), path, 0);
    try {
        saveRecord(path, r, std::nullopt, t.disk(), SaveOptions{100});
        QFAIL("saved while another desk held the file");
    } catch (const IoError& e) {
        QCOMPARE(e.kind(), IoError::Busy);
    }
    QCOMPARE(readBytes(path).size(), 792);
    otherDesk.reset();
    QCOMPARE(saveRecord(path, r, std::nullopt, t.disk()), 2);
}

void TestSharedFolder::locksLeftBehind_data() {
    QTest::addColumn<int>("left");
    // What a save waiting 100 ms does, and one that has seen the lock unchanged
    // for longer than the stale times (0.3 s, 0.2 s if it says nothing):
    // -1 saved, else the IoError kind.
    QTest::addColumn<int>("atOnce");
    QTest::addColumn<int>("later");
    const int saved = -1, busy = int(IoError::Busy), stuck = int(IoError::StuckLock);
    QTest::newRow("dead desk of this machine") << int(DeadDesk) << saved << saved;
    QTest::newRow("dead desk, owner file read-only") << int(DeadDeskReadOnly) << saved << saved;
    QTest::newRow("live desk of this machine") << int(LiveDesk) << busy << saved;
    QTest::newRow("no owner written yet") << int(NoOwnerYet) << busy << saved;
    QTest::newRow("empty owner file") << int(EmptyOwner) << busy << saved;
    QTest::newRow("owner file not a lock's text") << int(GarbageOwner) << busy << saved;
    // Another machine's clock says nothing to this one: only what is seen counts.
    QTest::newRow("other machine, an hour ahead") << int(OtherMachineAhead) << busy << saved;
    QTest::newRow("other machine, an hour behind") << int(OtherMachineBehind) << busy << saved;
    QTest::newRow("a plain file in its place") << int(PlainFile) << stuck << stuck;
}

void TestSharedFolder::locksLeftBehind() {
    QFETCH(int, left);
    QFETCH(int, atOnce);
    QFETCH(int, later);
    TempFolder t;
    const QString path = t.path("2014.vis");
    const QString lock = saveLockPath(path);
    QProcess live;
    switch (LockLeft(left)) {
    case DeadDesk:
        leaveDeadDesksLock(path);
        break;
    case DeadDeskReadOnly:
        leaveDeadDesksLock(path);
        QVERIFY(QFile::setPermissions(lock + "/proprietario",
                                      QFileDevice::ReadOwner | QFileDevice::ReadOther));
        break;
    case LiveDesk:
        live.start(appender(), {QStringLiteral("hold"), path});
        QVERIFY(live.waitForReadyRead(10000));
        break;
    case NoOwnerYet:
        writeLock(lock, nullptr, 100);
        break;
    case EmptyOwner:
        writeLock(lock, "", 100);
        break;
    case GarbageOwner:
        writeLock(lock, "non un blocco\n", 100);
        break;
    case OtherMachineAhead:
        writeLock(lock, "4242\naltro-pc\nquarvenda\n5f3a\n", -3600);
        break;
    case OtherMachineBehind:
        writeLock(lock, "4242\naltro-pc\nquarvenda\n5f3a\n", 3600);
        break;
    case PlainFile:
        writeBytes(lock, "4242\naltro-pc\nquarvenda\n5f3a\n");
        break;
    }
    const auto attempt = [&](const SaveOptions& options) {
        try {
            return saveRecord(path, visitOf("Rossi"), std::nullopt, t.disk(), options) == 1 ? -1
                                                                                            : -2;
        } catch (const IoError& e) {
            if (e.kind() == IoError::StuckLock)
                [&] { QCOMPARE(e.subject(), lock); }();
            return int(e.kind());
        }
    };
    QCOMPARE(attempt(SaveOptions{100}), atOnce);
    if (atOnce != -1) {
        QCOMPARE(readBytes(path).size(), 0);
        QCOMPARE(attempt(SaveOptions{2000, 300, 200}), later);
    }
    QCOMPARE(readBytes(path).size(), later == -1 ? 792 : 0);
    if (later == -1)
        QCOMPARE(leftBeside(t), QStringList());
    live.kill();
    live.waitForFinished();
}

// A desk whose lock was taken over as stale (it hung) and made anew by
// another desk leaves that one in place when it lets go.
void TestSharedFolder::aReleaseNeverRemovesALockMadeAnew() {
    TempFolder t;
    const QString path = t.path("2014.vis");
    const QString lock = saveLockPath(path);
    auto hung = std::make_unique<SaveLock>(t.disk().gate(), path, 0);
    QVERIFY(QDir().rename(lock, lock + ".preso"));
    auto other = std::make_unique<SaveLock>(t.disk().gate(), path, 0);
    const QByteArray others = readBytes(lock + "/proprietario");
    hung.reset();
    QCOMPARE(readBytes(lock + "/proprietario"), others);
    QVERIFY_THROWS_EXCEPTION(IoError, SaveLock(t.disk().gate(), path, 50));
    other.reset();
    QVERIFY(!QFileInfo::exists(lock));
    QCOMPARE(saveRecord(path, visitOf("Rossi"), std::nullopt, t.disk(), SaveOptions{50}), 1);
}

void TestSharedFolder::aStaleLockOfAnotherAccountIsTakenOver_data() {
    QTest::addColumn<bool>("sticky"); // the folder lets each account remove only its own files
    QTest::addColumn<QByteArray>("printed");
    QTest::addColumn<QByteArray>("again");
    QTest::newRow("shared folder") << false << QByteArray("1\n") << QByteArray("2\n");
    const QByteArray stuck = QByteArray("failed ") + QByteArray::number(int(IoError::StuckLock));
    QTest::newRow("sticky shared folder") << true << stuck << stuck;
}

// The desk that died ran as one account; the desk saving now runs as another
// ("nobody"), which cannot open the lock for writing nor empty it. Taken
// over once, it stands in no later takeover's way: the next dead desk's
// lock is taken over too, and no lock is left at the names a save uses.
void TestSharedFolder::aStaleLockOfAnotherAccountIsTakenOver() {
    QFETCH(bool, sticky);
    QFETCH(QByteArray, printed);
    QFETCH(QByteArray, again);
    if (const char* why = noOtherAccount())
        QSKIP(why);
    TempFolder t;
    QVERIFY(::chmod(QFile::encodeName(t.root()).constData(), sticky ? 01777 : 0777) == 0);
    const QString path = t.path("2014.vis");
    for (const QByteArray& expected : {printed, again}) {
        if (!QFileInfo(saveLockPath(path)).isDir())
            leaveDeadDesksLock(path); // owned by root, 0755 and 0644
        QProcess desk;
        desk.start(QStringLiteral("setpriv"), {"--reuid=65534", "--regid=65534", "--clear-groups",
                                               appender(), "visits", path, "1", "Altra"});
        QVERIFY(desk.waitForFinished(30000));
        const QByteArray said = desk.readAllStandardOutput();
        QVERIFY2(said.startsWith(expected), qPrintable(said + desk.readAllStandardError()));
    }
    if (!sticky) {
        QVERIFY(!QFileInfo::exists(saveLockPath(path)));
        QVERIFY(!QFileInfo::exists(saveLockPath(path) + ".via"));
    } else {
        // Refused, the lock stays where the message names it.
        QVERIFY(QFileInfo(saveLockPath(path)).isDir());
    }
}

// The desk holding the lock runs with umask 077: the other account cannot
// read who holds it, so it is held, not stale.
void TestSharedFolder::aLiveLockOtherAccountsCannotReadIsWaitedFor() {
    if (const char* why = noOtherAccount())
        QSKIP(why);
    TempFolder t;
    QVERIFY(::chmod(QFile::encodeName(t.root()).constData(), 0777) == 0);
    const QString path = t.path("2014.vis");
    writeBytes(path, {});
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0666) == 0);
    QProcess holder;
    holder.start(QStringLiteral("sh"),
                 {"-c", "umask 077; exec \"$0\" hold \"$1\"", appender(), path});
    QVERIFY(holder.waitForReadyRead(10000));
    QCOMPARE(QFileInfo(saveLockPath(path)).permissions() & QFileDevice::ReadOther,
             QFileDevice::Permissions());
    QProcess desk;
    desk.start(QStringLiteral("setpriv"), {"--reuid=65534", "--regid=65534", "--clear-groups",
                                           appender(), "visits", path, "1", "Altra", "4000"});
    QVERIFY(desk.waitForFinished(30000));
    QCOMPARE(desk.readAllStandardOutput().left(8),
             QByteArray("failed ") + QByteArray::number(int(IoError::Busy)));
    QCOMPARE(readBytes(path).size(), 0);
    holder.kill();
    holder.waitForFinished();
}

QTEST_GUILESS_MAIN(TestSharedFolder)
#include "TestSharedFolder.moc"
