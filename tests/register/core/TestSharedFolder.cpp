#include "Files.h"
#include "archive/core/TSchedaAnagrafica.h"
#include "common/CountedRecord.h"
#include "common/RecordFile.h"
#include "common/RecordStore.h"
#include "register/core/TSchedaVisita.h"

#include <QElapsedTimer>
#include <QLockFile>
#include <QProcess>
#include <QTest>

#include <memory>
#include <vector>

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

} // namespace

class TestSharedFolder : public QObject {
    Q_OBJECT
private slots:
    void desksAppendingVisitsAtOnceLoseNone();
    void desksAppendingVisitorsAtOnceLoseNone();
    void aLockLeftByAKilledDeskIsTakenOver();
    void aLockHeldTooLongSavesNothingAndSaysSo();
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

QTEST_GUILESS_MAIN(TestSharedFolder)
#include "TestSharedFolder.moc"
