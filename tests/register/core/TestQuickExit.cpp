// The exit registered from the code on a visit card.
#include "Files.h"
#include "PersonalVisits.h"
#include "common/IoError.h"
#include "common/SaveLock.h"
#include "register/core/QuickExit.h"
#include "register/core/TSchedaVisita.h"

#include <QTest>

using namespace quarvenda;
using namespace quarvenda::test;
using F = TSchedaVisita;

namespace {

// The entry day is fixed at 20/05/2026. With the last three arguments left out the exit fields
// stay empty, which is a visitor still inside.
QByteArray visit(const QString& surname, const QString& name, const QString& out = {},
                 const QString& outTime = {}, const QString& by = {}) {
    return visitOf(surname, name, "20/05/2026", out, outTime, by);
}

// Three visits: Rossi inside, Verdi out already, and an anonymised one.
QByteArray year2026() {
    // Codes count from 1: QV-2026-000001 is Rossi, 000002 Verdi and 000003 the nameless visit. The
    // refusal rows rely on this order and on there being three.
    return visit("Rossi", "Mario") + visit("Verdi", "Ugo", "20/05/2026", "11:30", "Bianchi Laura") +
           visit("", "");
}

} // namespace

// Covers a code's way from keyboard or scanner to the year file: reading it, telling a scan from
// ordinary typing, and writing the exit. Refusals come back as a message in the result, while a
// file held by another desk is reported by an exception.
class TestQuickExit : public QObject {
    Q_OBJECT
private slots:
    void codesAreReadAsTypedOrScanned_data();
    void codesAreReadAsTypedOrScanned();
    void aScannersKeysAreToldFromOtherText_data();
    void aScannersKeysAreToldFromOtherText();
    void aCodeRegistersTheExitOfItsVisit();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void aDeskSavingMeanwhileLeavesItForLater();
};

// An empty year and position 0 stand for "no code read"; a valid code can have neither, so the
// rows need no extra column.
void TestQuickExit::codesAreReadAsTypedOrScanned_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("year");
    QTest::addColumn<int>("position");
    QTest::newRow("as printed") << "QV-2026-000123"
                                << "2026" << 123;
    QTest::newRow("lower case, blanks around") << "  qv-2026-000123 "
                                               << "2026" << 123;
    // A scanner sends key positions, and the key that gives a dash on a US layout gives an
    // apostrophe on an Italian one.
    QTest::newRow("an Italian layout's dash") << "QV'2026'000123"
                                              << "2026" << 123;
    QTest::newRow("no prefix, no zeros") << "2026-7"
                                         << "2026" << 7;
    QTest::newRow("not a code") << "Rossi"
                                << "" << 0;
    // Positions count from 1, so zero is refused although its form is right.
    QTest::newRow("position zero") << "QV-2026-000000"
                                   << "" << 0;
    QTest::newRow("a year of two digits") << "QV-26-000123"
                                          << "" << 0;
    QTest::newRow("two separators") << "QV--2026-000123"
                                    << "" << 0;
}

void TestQuickExit::codesAreReadAsTypedOrScanned() {
    QFETCH(QString, typed);
    QFETCH(QString, year);
    QFETCH(int, position);
    const auto code = readVisitCode(typed);
    QCOMPARE(code ? code->year : QString(), year);
    QCOMPARE(code ? code->position : 0, position);
    // However it was typed, a code is written back in its printed form: "2026-7" gives
    // QV-2026-000007.
    if (code)
        QCOMPARE(visitCodeText(code->year, code->position),
                 QStringLiteral("QV-%1-%2").arg(year).arg(position, 6, 10, QLatin1Char('0')));
}

// `mayBecome` says that the keys so far could still grow into a scanned code, `whole` that they
// already are one. Both are true for a complete code whose number could take more digits.
void TestQuickExit::aScannersKeysAreToldFromOtherText_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("mayBecome");
    QTest::addColumn<bool>("whole");
    QTest::newRow("nothing yet") << "" << true << false;
    QTest::newRow("the first letter") << "q" << true << false;
    QTest::newRow("half the year") << "QV-20" << true << false;
    QTest::newRow("year and separator") << "QV/2026/" << true << false;
    QTest::newRow("whole, as printed") << "QV-2026-000123" << true << true;
    QTest::newRow("whole, Italian layout") << "qv'2026'7" << true << true;
    // The "Q" alone would pass; the "u" after it rules the code out.
    QTest::newRow("a surname") << "Quadri" << false << false;
    // Stricter than readVisitCode, which takes a code without its prefix when typed: plain digits
    // here may be meant for another use.
    QTest::newRow("a code without its prefix") << "2026-000123" << false << false;
    QTest::newRow("a letter in the number") << "QV-2026-00012a" << false << false;
    QTest::newRow("ten digits of number") << "QV-2026-0001234567" << false << false;
}

void TestQuickExit::aScannersKeysAreToldFromOtherText() {
    QFETCH(QString, keys);
    QFETCH(bool, mayBecome);
    QFETCH(bool, whole);
    QCOMPARE(mayBecomeScannedCode(keys), mayBecome);
    QCOMPARE(isScannedCode(keys), whole);
}

// The clock is given as 12:05:40 and 12:05 is expected, so seconds are dropped and not rounded.
void TestQuickExit::aCodeRegistersTheExitOfItsVisit() {
    TempFolder t;
    writeBytes(t.path("2026.vis"), year2026());
    const QuickExit done = registerExit("QV-2026-000001", t.root(), QDate(2026, 5, 20),
                                        QTime(12, 5, 40), "Neri Anna", t.disk());
    QVERIFY(done.written);
    QCOMPARE(done.message, QStringLiteral("Uscita registrata: Rossi Mario, 12:05"));
    const QByteArray after = readBytes(t.path("2026.vis"));
    QCOMPARE(after.size(), year2026().size());
    // The whole record is compared with one built with the exit filled in, so a change to a field
    // other than the three of the exit would show.
    QCOMPARE(after.mid(0, F::layout().size()),
             visit("Rossi", "Mario", "20/05/2026", "12:05", "Neri Anna"));
    // The visits behind the first must keep their bytes and their places, since printed codes
    // refer to them by position.
    QCOMPARE(after.mid(F::layout().size()), year2026().mid(F::layout().size()));
}

// Messages are compared in full, so a change of wording in the program has to be made here too.
void TestQuickExit::refusalsWriteNothing_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("not a code") << "Rossi Mario"
                                << "Attenzione: \"Rossi Mario\" non è il codice di una scheda di "
                                   "visita. Il codice è stampato su ogni copia della scheda, nella "
                                   "forma QV-anno-numero (per esempio QV-2026-000123).";
    QTest::newRow("a year with no file")
        << "QV-2025-000001"
        << "Attenzione: il codice QV-2025-000001 indica una visita dell'anno 2025, ma la cartella "
           "dei dati non contiene l'archivio delle visite di quell'anno.";
    // One past the last of the three visits, the nearest position that must be refused.
    QTest::newRow("past the end") << "QV-2026-000004"
                                  << "Attenzione: il codice QV-2026-000004 indica una scheda che "
                                     "l'archivio delle visite dell'anno 2026 non contiene (le "
                                     "schede sono 3).";
    // An exit already registered is kept with its own time and operator; the message names them
    // instead of overwriting them.
    QTest::newRow("already out") << "2026-2"
                                 << "Attenzione: l'uscita di Verdi Ugo è già stata registrata il "
                                    "20/05/2026 alle ore 11:30 da Bianchi Laura; non è stata "
                                    "cambiata.";
    QTest::newRow("anonymised") << "QV-2026-000003"
                                << "Attenzione: la visita del codice QV-2026-000003 non contiene "
                                   "più i dati del visitatore (è stata cancellata o anonimizzata): "
                                   "l'uscita non è stata registrata.";
}

void TestQuickExit::refusalsWriteNothing() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    TempFolder t;
    writeBytes(t.path("2026.vis"), year2026());
    const QuickExit refused =
        registerExit(typed, t.root(), QDate(2026, 5, 20), QTime(12, 5), "Neri Anna", t.disk());
    QVERIFY(!refused.written);
    QCOMPARE(refused.message, message);
    QCOMPARE(readBytes(t.path("2026.vis")), year2026());
    // Looking for a year without an archive must not create an empty one.
    QVERIFY(!QFile::exists(t.path("2025.vis")));
}

// The lock is held by this same test in place of a second desk, so the clash happens on every run
// and does not hang on timing.
void TestQuickExit::aDeskSavingMeanwhileLeavesItForLater() {
    TempFolder t;
    writeBytes(t.path("2026.vis"), year2026());
    // Held through a pointer so that it can be released halfway through the test.
    auto otherDesk = std::make_unique<SaveLock>(t.disk().gate(), t.path("2026.vis"), 0);
    try {
        registerExit("QV-2026-000001", t.root(), QDate(2026, 5, 20), QTime(12, 5), "Neri Anna",
                     t.disk(), SaveOptions{100});
        // Reached when no exception came, which would mean that the exit went through despite the
        // lock.
        QFAIL("registered while another desk held the file");
    } catch (const IoError& e) {
        // The kind matters: another failure, such as a missing file, would also throw but would
        // not mean "try again later".
        QCOMPARE(e.kind(), IoError::Busy);
    }
    QCOMPARE(readBytes(t.path("2026.vis")), year2026());
    // Must come before the next call, which would otherwise meet the same lock. That call then
    // shows that the failed attempt left nothing behind to block a new one.
    otherDesk.reset();
    QVERIFY(registerExit("QV-2026-000001", t.root(), QDate(2026, 5, 20), QTime(12, 5), "Neri Anna",
                         t.disk())
                .written);
}

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestQuickExit)
#include "TestQuickExit.moc"
