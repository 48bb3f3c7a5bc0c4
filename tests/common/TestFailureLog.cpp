/*
 * Checks the log file that keeps warnings and worse for as long as a `FailureLog` object lives,
 * and the texts that describe a failure. The logging tests never hand a message to the object:
 * they build it first, log through Qt's own macros and then read the file back. The failure texts
 * are made while the table of rows is filled, so their test only compares strings.
 */
#include "Files.h"
#include "common/FailureLog.h"
#include "common/Log.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QTest>

#include <cerrno>

using namespace quarvenda;
using namespace quarvenda::test;

namespace {
// The category is built on first use and sets no threshold of its own. Unless logging rules say
// otherwise, info and debug messages are therefore sent out too, and it is the log that must leave
// them out.
const QLoggingCategory& testLog() {
    static const QLoggingCategory category("quarvenda.test");
    return category;
}

// The lines of a log without their times.
QStringList linesOf(const QString& path) {
    QStringList lines;
    // Splitting leaves an empty piece after the last line end, which is skipped. The time holds no
    // space, so cutting at the first one removes it whole.
    for (const QByteArray& line : readBytes(path).split('\n'))
        if (!line.isEmpty())
            lines << QString::fromUtf8(line).section(u' ', 1);
    return lines;
}
} // namespace

class TestFailureLog : public QObject {
    Q_OBJECT
private slots:
    void warningsAreKeptOnePerLineAndSuccessIsQuiet();
    void aFullLogIsSetAsideAndStartedAfresh();
    void nothingIsKeptOnceItIsGone();
    void aFailureIsToldWithItsKindFileAndSystemError_data();
    void aFailureIsToldWithItsKindFileAndSystemError();
};

void TestFailureLog::warningsAreKeptOnePerLineAndSuccessIsQuiet() {
    TempFolder t;
    const QString folder = t.path("stato/quarvenda");
    // The limit is far above what the test writes, so nothing is set aside here.
    const FailureLog log(folder, 4096, FailureLog::Journal::Off);
    qCInfo(testLog) << "all went well";
    qCDebug(testLog) << "a detail";
    // The line break inside the message must become a space, or one warning would look like two
    // entries.
    qCWarning(testLog).noquote() << "the share went away\nfor a moment";
    qCCritical(testLog).noquote() << "worse";
    QCOMPARE(log.path(), folder + QStringLiteral("/quarvenda.log"));
    QCOMPARE(linesOf(log.path()), (QStringList{"quarvenda.test: the share went away for a moment",
                                               "quarvenda.test: worse"}));
    // Nineteen characters are an ISO date and time down to the second, such as
    // 2014-05-20T09:05:30.
    const QByteArray first = readBytes(log.path()).left(19);
    QVERIFY2(QDateTime::fromString(QString::fromLatin1(first), Qt::ISODate).isValid(),
             first.constData());
    // Only this user reads it.
    QCOMPARE(QFileInfo(folder).permissions(), QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ExeOwner | QFile::ReadUser |
                                                  QFile::WriteUser | QFile::ExeUser);
    QCOMPARE(QFileInfo(log.path()).permissions(),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

void TestFailureLog::aFullLogIsSetAsideAndStartedAfresh() {
    TempFolder t;
    // A line here is about 77 bytes: 19 of time, a space, 16 of category, 40 letters and the line
    // end. Two do not fit in 100, so each new message sets the previous one aside. Only one old
    // log is kept: b replaces a, and c is in the current file.
    const FailureLog log(t.root(), 100, FailureLog::Journal::Off);
    qCWarning(testLog).noquote() << QString(40, u'a');
    qCWarning(testLog).noquote() << QString(40, u'b');
    qCWarning(testLog).noquote() << QString(40, u'c');
    QCOMPARE(linesOf(log.path() + QStringLiteral(".1")),
             QStringList{"quarvenda.test: " + QString(40, u'b')});
    QCOMPARE(linesOf(log.path()), QStringList{"quarvenda.test: " + QString(40, u'c')});
}

void TestFailureLog::nothingIsKeptOnceItIsGone() {
    TempFolder t;
    QString path;
    {
        const FailureLog log(t.root(), 4096, FailureLog::Journal::Off);
        // Copied out because the object is gone by the time the file is read.
        path = log.path();
        qCWarning(testLog) << "kept";
    }
    qCWarning(testLog) << "not kept";
    QCOMPARE(linesOf(path), QStringList{"quarvenda.test: kept"});
}

void TestFailureLog::aFailureIsToldWithItsKindFileAndSystemError_data() {
    QTest::addColumn<QString>("told");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("cause");
    {
        // The number 13 and its wording are those Linux gives for EACCES.
        const IoError e = IoError(QStringLiteral("cannot open /srv/dati/2026.vis"), IoError::Access)
                              .withSystemError(EACCES);
        QTest::newRow("refused by the system")
            << failureDetail(e)
            << "[access, errno 13 Permission denied] cannot open /srv/dati/2026.vis"
            << failureCause(e);
    }
    {
        const IoError e(QStringLiteral("a link on the way"), IoError::Link, std::nullopt,
                        QStringLiteral("/srv/dati/Cartella_0003"));
        QTest::newRow("a link") << failureDetail(e)
                                << "[link, at /srv/dati/Cartella_0003] a link on the way"
                                << failureCause(e);
    }
    {
        // An empty path adds no "at" part, just as the missing record number above adds no
        // "record" part.
        const IoError e(QStringLiteral("sync failed"), IoError::MayBeStored, 12, QString());
        QTest::newRow("a record") << failureDetail(e) << "[may be stored, record 12] sync failed"
                                  << failureCause(e);
    }
    // An exception that is not an `IoError` has no kind to tell, so its cause is empty and the
    // second check is skipped.
    QTest::newRow("anything else") << failureDetail(std::runtime_error("out of threads"))
                                   << "[exception] out of threads" << QString();
}

// The expected cause is cut out of the full text. For the link, "[link, at
// /srv/dati/Cartella_0003" is what stands before the bracket, the cut at ", at" leaves "[link",
// and the bracket is put back. The errno part stays, since it names no file.
void TestFailureLog::aFailureIsToldWithItsKindFileAndSystemError() {
    QFETCH(QString, told);
    QFETCH(QString, expected);
    QFETCH(QString, cause);
    QCOMPARE(told, expected);
    // The cause alone names neither the file nor the text.
    if (!cause.isEmpty())
        QCOMPARE(cause, expected.section(u']', 0, 0)
                                .section(QStringLiteral(", at"), 0, 0)
                                .section(QStringLiteral(", record"), 0, 0) +
                            u']');
}

QTEST_GUILESS_MAIN(TestFailureLog)
#include "TestFailureLog.moc"
