// Desks on a real file server: a Samba share on this machine's loopback, in a
// network namespace of its own, mounted once per desk with the FUSE client
// smbnetfs. Each mount keeps sizes it saw for about a second, refuses to
// delete a file open anywhere, and shares neither exclusive creates nor
// advisory locks with the others.
#include "Files.h"
#include "common/CountedRecord.h"
#include "common/IoError.h"
#include "register/core/QuickExit.h"
#include "register/core/TSchedaVisita.h"
#include "register/core/TodayFollow.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

#include <csignal>
#include <unistd.h>

using namespace quarvenda;
using namespace quarvenda::test;
using F = TSchedaVisita;

namespace {

const int kSize = F::layout().size();

// What one desk said: the position of each save, and the refusals.
struct Said {
    QList<int> positions;
    QList<QByteArray> refusals;
};

Said readSaid(QProcess& desk) {
    Said said;
    for (const QByteArray& line : desk.readAllStandardOutput().split('\n')) {
        if (line.startsWith("failed"))
            said.refusals.append(line);
        else if (!line.isEmpty())
            said.positions.append(line.toInt());
    }
    return said;
}

} // namespace

class TestSambaShare : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void desksSavingAtOnceLoseNothing_data();
    void desksSavingAtOnceLoseNothing();
    void savesOneAfterAnotherWithinASecondKeepBoth();
    void aDeskKilledWhileSavingLeavesNoLockStuck();
    void aVisitSavedAtOneDeskShowsInTheListOfAnother();

private:
    QString onDesk(int desk, const QString& name) const {
        return m_scratch.filePath(QStringLiteral("m%1/127.0.0.1/quarv/").arg(desk) + name);
    }
    // The file as the server holds it, past every client's cache.
    QByteArray onServer(const QString& name) const {
        return readBytes(m_scratch.filePath(QStringLiteral("srv/quarv/") + name));
    }
    QStringList besideOnServer(const QString& name) const {
        return QDir(m_scratch.filePath(QStringLiteral("srv/quarv")))
            .entryList({name + QStringLiteral(".*")}, QDir::AllEntries | QDir::NoDotAndDotDot);
    }
    std::unique_ptr<QProcess> startDesk(int desk, const QString& name, int saves, int tag) const;
    void checkRecords(const QString& name, const QList<Said>& desks, int firstTag) const;
    int share(const QString& step, QString* output = nullptr);

    QTemporaryDir m_scratch;
    bool m_up = false;
};

int TestSambaShare::share(const QString& step, QString* output) {
    QProcess script;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QSMB"), m_scratch.path());
    // A namespace and an account of this run's own: one left by a run that
    // was killed never answers for this one.
    const QString own = QStringLiteral("qv%1").arg(QCoreApplication::applicationPid());
    env.insert(QStringLiteral("QSMB_NS"), own);
    env.insert(QStringLiteral("QSMB_USER"), own);
    script.setProcessEnvironment(env);
    script.setProcessChannelMode(QProcess::MergedChannels);
    script.start(QStringLiteral("bash"), {QStringLiteral(SMB_SHARE), step});
    if (!script.waitForFinished(120000))
        return -1;
    if (output)
        *output = QString::fromLocal8Bit(script.readAll());
    return script.exitCode();
}

void TestSambaShare::initTestCase() {
    if (::geteuid() != 0)
        QSKIP("serving and mounting a share needs root");
    if (!QFile::exists(QStringLiteral("/dev/fuse")))
        QSKIP("this machine has no FUSE device (/dev/fuse)");
    if (QStandardPaths::findExecutable(QStringLiteral("smbd"), {"/usr/sbin", "/usr/bin"})
            .isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("smbnetfs")).isEmpty())
        QSKIP("samba and smbnetfs are not installed");
    QVERIFY(m_scratch.isValid());
    // The server's account must reach the shared folder inside.
    QVERIFY(QFile::setPermissions(
        m_scratch.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                              QFileDevice::ReadOther | QFileDevice::ExeOther));
    QString output;
    if (share(QStringLiteral("up"), &output) != 0) {
        share(QStringLiteral("down"));
        QSKIP(qPrintable(QStringLiteral("no share could be served here: ") + output.right(400)));
    }
    m_up = true;
}

void TestSambaShare::cleanupTestCase() {
    if (m_up)
        QCOMPARE(share(QStringLiteral("down")), 0);
}

std::unique_ptr<QProcess> TestSambaShare::startDesk(int desk, const QString& name, int saves,
                                                    int tag) const {
    auto process = std::make_unique<QProcess>();
    process->start(QStringLiteral(APPENDER),
                   {QStringLiteral("visits"), onDesk(desk, name), QString::number(saves),
                    QStringLiteral("Postazione%1").arg(tag)});
    return process;
}

// Every position a desk was told holds that desk's visit, no position was
// told twice, and the file is whole records.
void TestSambaShare::checkRecords(const QString& name, const QList<Said>& desks,
                                  int firstTag) const {
    const QByteArray file = onServer(name);
    QCOMPARE(file.size() % kSize, 0);
    QSet<int> told;
    for (int d = 0; d < desks.size(); ++d) {
        for (int i = 0; i < desks[d].positions.size(); ++i) {
            const int p = desks[d].positions[i];
            QVERIFY2(p >= 1 && p * kSize <= file.size(), qPrintable(QString::number(p)));
            QVERIFY2(!told.contains(p),
                     qPrintable(QStringLiteral("position %1 told twice").arg(p)));
            told.insert(p);
            const QByteArrayView record(file.constData() + (p - 1) * kSize, kSize);
            QCOMPARE(readField(record, F::layout(), F::Cognome),
                     QStringLiteral("Postazione%1").arg(firstTag + d));
            QCOMPARE(readField(record, F::layout(), F::Nome), QString::number(i));
        }
    }
    QCOMPARE(besideOnServer(name), QStringList());
}

void TestSambaShare::desksSavingAtOnceLoseNothing_data() {
    QTest::addColumn<int>("desks");
    QTest::addColumn<bool>("reader");
    QTest::newRow("two desks") << 2 << false;
    QTest::newRow("three desks and a reader") << 3 << true;
}

void TestSambaShare::desksSavingAtOnceLoseNothing() {
    QFETCH(int, desks);
    QFETCH(bool, reader);
    const QString name = QStringLiteral("%1.vis").arg(2000 + desks);
    const int saves = 25;
    std::vector<std::unique_ptr<QProcess>> running;
    for (int d = 1; d <= desks; ++d)
        running.push_back(startDesk(d, name, saves, d));
    QProcess read;
    if (reader)
        read.start(QStringLiteral(APPENDER), {QStringLiteral("read"), onDesk(1, name), "40"});
    QList<Said> said;
    for (auto& desk : running) {
        QVERIFY(desk->waitForFinished(300000));
        said.append(readSaid(*desk));
        // A desk may be kept waiting past its patience; it says so.
        for (const QByteArray& refusal : said.last().refusals)
            QVERIFY2(refusal.startsWith("failed " + QByteArray::number(int(IoError::Busy))),
                     refusal.constData());
        QCOMPARE(said.last().positions.size() + said.last().refusals.size(), saves);
    }
    if (reader) {
        QVERIFY(read.waitForFinished(300000));
        const QByteArray answer = read.readAllStandardOutput();
        QVERIFY2(answer.startsWith("read "), answer.constData()); // not "torn" nor "failed"
    }
    qsizetype stored = 0;
    for (const Said& s : said)
        stored += s.positions.size();
    QVERIFY2(stored > 0, "no desk could save");
    QCOMPARE(onServer(name).size(), stored * kSize);
    checkRecords(name, said, 1);
}

// Two desks kept open take turns within a fraction of a second: each one's
// view of the size lags the other's last write.
void TestSambaShare::savesOneAfterAnotherWithinASecondKeepBoth() {
    const QString name = QStringLiteral("2010.vis");
    QProcess desks[2];
    for (int d = 0; d < 2; ++d)
        desks[d].start(QStringLiteral(APPENDER), {QStringLiteral("ask"), onDesk(d + 1, name),
                                                  QStringLiteral("Postazione%1").arg(d + 1)});
    QList<Said> said{{}, {}};
    const int rounds = 10;
    for (int round = 0; round < rounds; ++round) {
        for (int d = 0; d < 2; ++d) {
            desks[d].write("\n");
            QVERIFY(desks[d].waitForReadyRead(30000));
            const QByteArray answer = desks[d].readLine().trimmed();
            QVERIFY2(!answer.startsWith("failed"), answer.constData());
            said[d].positions.append(answer.toInt());
            QTest::qWait(100);
        }
    }
    for (QProcess& desk : desks) {
        desk.closeWriteChannel();
        QVERIFY(desk.waitForFinished(30000));
    }
    QCOMPARE(onServer(name).size(), 2 * rounds * kSize);
    checkRecords(name, said, 1);
}

void TestSambaShare::aDeskKilledWhileSavingLeavesNoLockStuck() {
    const QString name = QStringLiteral("2011.vis");
    QList<Said> said;
    for (int round = 0; round < 3; ++round) {
        auto killed = startDesk(1, name, 1000, 2 * round + 1);
        // Killed as kill -9 once it has saved a few, somewhere in a save.
        while (killed->bytesAvailable() < 12 && killed->waitForReadyRead(60000)) {
        }
        QTest::qWait(20 * round);
        QCOMPARE(killed->state(), QProcess::Running);
        QVERIFY(killed->processId() > 0);
        ::kill(pid_t(killed->processId()), SIGKILL);
        QVERIFY(killed->waitForFinished(60000));
        QCOMPARE(killed->exitStatus(), QProcess::CrashExit);
        said.append(readSaid(*killed));
        auto next = startDesk(2, name, 5, 2 * round + 2);
        QVERIFY(next->waitForFinished(60000));
        said.append(readSaid(*next));
        QCOMPARE(said.last().refusals, QList<QByteArray>());
        QCOMPARE(said.last().positions.size(), 5);
    }
    // A killed desk may have stored one more than it could tell; none is lost.
    for (int round = 0; round < 3; ++round)
        checkRecords(name, {said[2 * round], said[2 * round + 1]}, 2 * round + 1);
}

QTEST_GUILESS_MAIN(TestSambaShare)
// Each look reads the other desk's mount as a list of those inside does.
void TestSambaShare::aVisitSavedAtOneDeskShowsInTheListOfAnother() {
    const QString name = QStringLiteral("2012.vis");
    QProcess desk1;
    desk1.start(QStringLiteral(APPENDER),
                {QStringLiteral("ask"), onDesk(1, name), QStringLiteral("Postazione1")});
    DiskSteps disk2(QFileInfo(onDesk(2, name)).path());
    TodayRead inside{.list = TodayList::NonUsciti};
    const auto shown = [&] {
        refreshToday(inside, onDesk(2, name), QStringLiteral("20/05/2012"), false, disk2);
        return todayLines(inside).toStringList();
    };
    QCOMPARE(shown(), QStringList());

    desk1.write("\n");
    QVERIFY(desk1.waitForReadyRead(30000));
    QCOMPARE(desk1.readLine().trimmed(), QByteArray("1"));
    QElapsedTimer took;
    took.start();
    QTRY_COMPARE_WITH_TIMEOUT(shown().size(), 1, 30000);
    QVERIFY(shown().first().startsWith(QStringLiteral("Postazione1 0")));
    qInfo("the visit showed on the other desk after %lld ms", took.elapsed());

    // Its exit, registered at the first desk, takes it off the other's list.
    DiskSteps disk1(QFileInfo(onDesk(1, name)).path());
    const QuickExit exit =
        registerExit(QStringLiteral("QV-2012-000001"), QFileInfo(onDesk(1, name)).path(),
                     QDate(2012, 5, 20), QTime(10, 0), QStringLiteral("Portineria"), disk1);
    QVERIFY2(exit.written, qPrintable(exit.message));
    took.restart();
    QTRY_COMPARE_WITH_TIMEOUT(shown(), QStringList(), 30000);
    qInfo("its exit showed on the other desk after %lld ms", took.elapsed());
    desk1.closeWriteChannel();
    QVERIFY(desk1.waitForFinished(30000));
}

#include "TestSambaShare.moc"
