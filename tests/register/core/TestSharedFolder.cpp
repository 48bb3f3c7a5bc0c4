#include "Files.h"
#include "archive/core/TSchedaAnagrafica.h"
#include "common/CountedRecord.h"
#include "common/RecordFile.h"
#include "common/RecordStore.h"
#include "register/core/TSchedaVisita.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLockFile>
#include <QProcess>
#include <QTest>

#include <memory>
#include <vector>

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

// A lock file as a desk killed while saving leaves it: written by a process
// of this machine that is gone.
void leaveDeadDesksLock(const QString& path) {
    QProcess holder;
    holder.start(appender(), {QStringLiteral("hold"), path});
    QVERIFY(holder.waitForReadyRead(10000));
    holder.kill();
    QVERIFY(holder.waitForFinished(10000));
    QVERIFY(QFile::exists(saveLockPath(path)));
}

void writeLock(const QString& lock, const QByteArray& bytes, int ageSeconds) {
    QFile file(lock);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    QVERIFY(file.flush()); // before the time is set: a later write would set it anew
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
                             QFileDevice::FileModificationTime));
}

TSchedaVisita visitOf(const QString& surname) {
    TSchedaVisita r;
    r.setText(TSchedaVisita::Cognome, surname);
    return r;
}

enum LockLeft { DeadDesk, DeadDeskReadOnly, EmptyOld, EmptyJustMade, GarbageOld, Folder };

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
    void aStaleLockOfAnotherAccountIsTakenOver_data();
    void aStaleLockOfAnotherAccountIsTakenOver();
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
    holder.kill(); // as kill -9: the lock file stays behind
    QVERIFY(holder.waitForFinished(10000));
    QVERIFY(QFile::exists(saveLockPath(path)));

    QElapsedTimer clock;
    clock.start();
    TSchedaVisita r;
    r.setText(TSchedaVisita::Cognome, "Rossi");
    QCOMPARE(saveRecord(path, r, std::nullopt), 1);
    QVERIFY2(clock.elapsed() < 3000, "the dead desk's lock was waited for");
    QCOMPARE(readBytes(path).size(), 792);
}

void TestSharedFolder::aLockHeldTooLongSavesNothingAndSaysSo() {
    TempFolder t;
    const QString path = t.path("2014.vis");
    TSchedaVisita r;
    r.setText(TSchedaVisita::Cognome, "Rossi");
    QCOMPARE(saveRecord(path, r, std::nullopt), 1);
    QLockFile otherDesk(saveLockPath(path));
    QVERIFY(otherDesk.lock());
    try {
        saveRecord(path, r, std::nullopt, SaveOptions{100});
        QFAIL("saved while another desk held the file");
    } catch (const IoError& e) {
        QCOMPARE(e.kind(), IoError::Busy);
    }
    QCOMPARE(readBytes(path).size(), 792);
    otherDesk.unlock();
    QCOMPARE(saveRecord(path, r, std::nullopt), 2);
}

void TestSharedFolder::locksLeftBehind_data() {
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("outcome"); // -1: saved at 1; else the IoError kind
    QTest::newRow("dead desk of this machine") << int(DeadDesk) << -1;
    QTest::newRow("dead desk, lock made read-only") << int(DeadDeskReadOnly) << -1;
    QTest::newRow("empty, ten seconds old") << int(EmptyOld) << -1;
    QTest::newRow("empty, just made") << int(EmptyJustMade) << int(IoError::Busy);
    QTest::newRow("not a lock's text, ten seconds old") << int(GarbageOld) << -1;
    QTest::newRow("a folder in its place") << int(Folder) << int(IoError::StuckLock);
}

void TestSharedFolder::locksLeftBehind() {
    QFETCH(int, left);
    QFETCH(int, outcome);
    TempFolder t;
    const QString path = t.path("2014.vis");
    const QString lock = saveLockPath(path);
    switch (LockLeft(left)) {
    case DeadDesk:
        leaveDeadDesksLock(path);
        break;
    case DeadDeskReadOnly:
        leaveDeadDesksLock(path);
        QVERIFY(QFile::setPermissions(lock, QFileDevice::ReadOwner | QFileDevice::ReadOther));
        break;
    case EmptyOld:
        writeLock(lock, {}, 10);
        break;
    case EmptyJustMade:
        writeLock(lock, {}, 0);
        break;
    case GarbageOld:
        writeLock(lock, "non un blocco\n", 10);
        break;
    case Folder:
        QVERIFY(QDir().mkdir(lock));
        break;
    }
    // A short wait: a lock left behind is taken over at once, never waited out.
    const SaveOptions briefly{100};
    try {
        QCOMPARE(saveRecord(path, visitOf("Rossi"), std::nullopt, briefly), 1);
        QCOMPARE(outcome, -1);
        QCOMPARE(readBytes(path).size(), 792);
        QVERIFY2(!QFile::exists(lock), "the lock outlived the save");
    } catch (const IoError& e) {
        QCOMPARE(int(e.kind()), outcome);
        if (e.kind() == IoError::StuckLock)
            QCOMPARE(e.subject(), lock);
        QCOMPARE(readBytes(path).size(), 0);
    }
}

void TestSharedFolder::aStaleLockOfAnotherAccountIsTakenOver_data() {
    QTest::addColumn<bool>("sticky"); // the folder lets each account remove only its own files
    QTest::addColumn<QByteArray>("printed");
    QTest::newRow("shared folder") << false << QByteArray("1\n");
    QTest::newRow("sticky shared folder")
        << true << QByteArray("failed ") + QByteArray::number(int(IoError::StuckLock));
}

// The desk that died ran as one account; the desk saving now runs as another
// ("nobody"), which cannot open the lock for writing.
void TestSharedFolder::aStaleLockOfAnotherAccountIsTakenOver() {
    QFETCH(bool, sticky);
    QFETCH(QByteArray, printed);
    if (::geteuid() != 0)
        QSKIP("acting as another account needs root");
    if (QProcess::execute(
            QStringLiteral("setpriv"),
            {"--reuid=65534", "--regid=65534", "--clear-groups", "test", "-x", appender()}) != 0)
        QSKIP("the other account cannot run the test helper from this build folder");
    TempFolder t;
    QVERIFY(::chmod(QFile::encodeName(t.root()).constData(), sticky ? 01777 : 0777) == 0);
    const QString path = t.path("2014.vis");
    leaveDeadDesksLock(path); // owned by root, 0644
    QProcess desk;
    desk.start(QStringLiteral("setpriv"), {"--reuid=65534", "--regid=65534", "--clear-groups",
                                           appender(), "visits", path, "1", "Altra"});
    QVERIFY(desk.waitForFinished(30000));
    QVERIFY2(desk.readAllStandardOutput().startsWith(printed),
             qPrintable(desk.readAllStandardError()));
}

QTEST_GUILESS_MAIN(TestSharedFolder)
#include "TestSharedFolder.moc"
