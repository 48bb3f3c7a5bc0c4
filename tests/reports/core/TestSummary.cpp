/*
 * Checks how a period is validated, how a visit summary is built from a year file, and how visits
 * are counted by month. The file tests join raw records from visit(), write them as one year file
 * in a temporary folder, run the code on it and compare what comes back. Order matters in these
 * checks, because summaries must follow the file. The data-driven tests take their rows from the
 * slot of the same name ending in _data, so a new case is normally just a new row.
 */
#include "../VisitFixture.h"
#include "Files.h"
#include "register/core/TSchedaVisita.h"
#include "reports/core/Summary.h"
#include "reports/core/SummaryPeriod.h"

#include <QFile>
#include <QTest>

using namespace quarvenda;
using namespace quarvenda::test;
using F = TSchedaVisita;

namespace {

// Reduces each summary line to the text before its first blank, so "Breve N.    Cel." gives
// "Breve". This works only while the surnames used here contain no blank themselves.
QStringList surnames(const Summary& s) {
    QStringList out;
    for (const QString& line : s.lines.toStringList())
        out.append(line.section(u' ', 0, 0));
    return out;
}

} // namespace

class TestSummary : public QObject {
    Q_OBJECT
private slots:
    void monthNames();
    void periodChecks_data();
    void periodChecks();
    void bothEndsOfThePeriodAreIncluded();
    void reasonFilters_data();
    void reasonFilters();
    void identicalLinesStayInFileOrder();
    void aMissingYearIsCreatedEmpty();
    void anUnreadableEntryDateStopsTheSummary_data();
    void anUnreadableEntryDateStopsTheSummary();
    void monthlyCounts();
};

void TestSummary::monthNames() {
    // Outer blanks and letter case are ignored, but a shortened name is not completed: "Marz"
    // gives 0, the value for no month. Numbers start at 1 while kMonthNames starts at 0, so index
    // 8 is the ninth month.
    QCOMPARE(monthNumber("Marzo"), 3);
    QCOMPARE(monthNumber(" MARZO"), 3);
    QCOMPARE(monthNumber("dicembre "), 12);
    QCOMPARE(monthNumber("Marz"), 0);
    QCOMPARE(QString::fromLatin1(kMonthNames[8]), QStringLiteral("Settembre"));
}

void TestSummary::periodChecks_data() {
    QTest::addColumn<QString>("year");
    QTest::addColumn<QStringList>("days"); // first day, first month, last day, last month
    QTest::addColumn<QString>("message");  // empty: accepted
    QTest::addColumn<int>("focus");        // -1: stays
    // Ending shared by the rows whose start or end date does not exist. It must match the text of
    // checkPeriod() to the letter, since whole messages are compared.
    const QString inizio = "Per poter visualizzare il riepilogo è necessario indicare una data "
                           "valida.";
    QTest::newRow("29 February of a leap year")
        << "2016" << QStringList{"29", "Febbraio", "01", "Marzo"} << "" << -1;
    QTest::newRow("29 February of 2015")
        << "2015" << QStringList{"29", "Febbraio", "01", "Marzo"}
        << "Attenzione: la data 29/02/2015 di inizio intervallo non esiste.\n\r\n\r" + inizio
        << int(PeriodField::GiornoInizio);
    QTest::newRow("31 Aprile")
        << "2014" << QStringList{"01", "Aprile", "31", "Aprile"}
        << "Attenzione: la data 31/04/2014 di fine intervallo non esiste.\n\r\n\r" + inizio
        << int(PeriodField::GiornoFine);
    // The first and last day are the same, so this also accepts a period of a single day.
    QTest::newRow("31 Marzo") << "2014" << QStringList{"31", "Marzo", "31", "Marzo"} << "" << -1;
    // Both dates exist and only their order is wrong, so no single field gets the focus.
    QTest::newRow("last day before the first")
        << "2014" << QStringList{"10", "Maggio", "09", "Maggio"}
        << "Attenzione: la data di fine intervallo (09/05/2014) non può essere anteriore a "
           "quella di inizio intervallo (10/05/2014).\n\r\n\rPer poter visualizzare il "
           "riepilogo è necessario indicare un intervallo di tempo valido."
        << -1;
    // The days are blank too, yet the complaint is about the year: its length has to be checked
    // first.
    QTest::newRow("three-digit year before the days")
        << "201" << QStringList{"", "", "", ""}
        << "Attenzione: indicare l'anno solare utilizzando quattro cifre."
        << int(PeriodField::Anno);
    // Four digits pass the length check, but QDate has no year 0, so the failure comes from the
    // start date.
    QTest::newRow("0000")
        << "0000" << QStringList{"01", "Gennaio", "31", "Gennaio"}
        << "Attenzione: la data 01/01/0000 di inizio intervallo non esiste.\n\r\n\r" + inizio
        << int(PeriodField::GiornoInizio);
    // An unknown month leaves no date to quote, hence the two blanks in a row in the message.
    QTest::newRow("a month never left")
        << "2014" << QStringList{"01", "Marz", "31", "Marzo"}
        << "Attenzione: la data  di inizio intervallo non esiste.\n\r\n\r" + inizio
        << int(PeriodField::GiornoInizio);
    // A blank last month has its own message and focus, and is not reported as a date that does
    // not exist.
    QTest::newRow("no last month")
        << "2014" << QStringList{"01", "Marzo", "31", " "}
        << "Attenzione: indicare il mese di fine intervallo selezionandolo dall'elenco a "
           "cascata."
        << int(PeriodField::MeseFine);
}

void TestSummary::periodChecks() {
    QFETCH(QString, year);
    QFETCH(QStringList, days);
    QFETCH(QString, message);
    QFETCH(int, focus);
    const auto result = checkPeriod({year, days[0], days[1], days[2], days[3]}, 2014);
    // An accepted row compares the start date as dd/mm/yyyy, with the month name turned into two
    // digits: 29, Febbraio, 2016 must give 29/02/2016.
    if (message.isEmpty()) {
        QVERIFY(std::holds_alternative<Period>(result));
        const Period& p = std::get<Period>(result);
        QCOMPARE(p.first, days[0] + "/" +
                              QStringLiteral("%1").arg(monthNumber(days[1]), 2, 10, QChar(u'0')) +
                              "/" + year);
        return;
    }
    // QVERIFY leaves the test if the period was accepted; otherwise std::get below would throw.
    QVERIFY(std::holds_alternative<PeriodFailure>(result));
    const PeriodFailure& f = std::get<PeriodFailure>(result);
    QCOMPARE(f.message.text, message);
    QCOMPARE(f.focus ? int(*f.focus) : -1, focus);
}

void TestSummary::bothEndsOfThePeriodAreIncluded() {
    // The records of 28 February and 1 April lie one day outside the period on either side.
    // "5/3/14" shows that a short date with a two-digit year is still read as 5 March 2014.
    TempFolder t;
    writeBytes(t.path("2014.vis"), visit("Prima", "28/02/2014") + visit("Inizio", "01/03/2014") +
                                       visit("Breve", "5/3/14") + visit("Fine", "31/03/2014") +
                                       visit("Dopo", "01/04/2014"));
    const Summary s =
        buildSummary(t.path("2014.vis"), QDate(2014, 3, 1), QDate(2014, 3, 31), "", 2014, t.disk());
    QCOMPARE(surnames(s), QStringList({"Inizio", "Breve", "Fine"}));
    QCOMPARE(s.reason, QStringLiteral("Tutti i motivi"));
    QVERIFY(s.complete);
    // The entry date appears as it was written, not normalised, and empty fields keep their label
    // and width.
    QCOMPARE(s.lines.at(1), QStringLiteral("Breve N.                      Cel.               "
                                           "Entrata: 5/3/14      Ora: 09:00  Uscita:             "
                                           "Ora:        "));
}

void TestSummary::reasonFilters_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("reason");
    // Matching ignores case and looks inside words, so "conv" finds both "Convegno" and
    // "Riconvocazione" but not "Consegna".
    QTest::newRow("part of a word") << "conv" << QStringList{"A", "B"} << "conv";
    QTest::newRow("capitals") << "CONVEGNO" << QStringList{"A"} << "CONVEGNO";
    // The blank takes part in the search and so finds nothing, while the reason reported back is
    // trimmed.
    QTest::newRow("trailing blank") << "convegno " << QStringList{} << "convegno";
    // A filter of blanks counts as no filter, so even C, which has no reason, is listed.
    QTest::newRow("only blanks") << "   " << QStringList{"A", "B", "C", "D"} << "Tutti i motivi";
}

void TestSummary::reasonFilters() {
    QFETCH(QString, filter);
    QFETCH(QStringList, listed);
    QFETCH(QString, reason);
    TempFolder t;
    writeBytes(t.path("2014.vis"),
               visit("A", "02/03/2014", "Convegno") + visit("B", "02/03/2014", "Riconvocazione") +
                   visit("C", "02/03/2014", "") + visit("D", "02/03/2014", "Consegna"));
    const Summary s = buildSummary(t.path("2014.vis"), QDate(2014, 3, 1), QDate(2014, 3, 31),
                                   filter, 2014, t.disk());
    QCOMPARE(surnames(s), listed);
    QCOMPARE(s.reason, reason);
}

void TestSummary::identicalLinesStayInFileOrder() {
    TempFolder t;
    // Sorting would put Alfa first, and dropping duplicates would leave two lines. Neither may
    // happen.
    writeBytes(t.path("2014.vis"), visit("Zeta", "02/03/2014") + visit("Alfa", "02/03/2014") +
                                       visit("Zeta", "02/03/2014"));
    const Summary s =
        buildSummary(t.path("2014.vis"), QDate(2014, 3, 1), QDate(2014, 3, 31), "", 2014, t.disk());
    QCOMPARE(surnames(s), QStringList({"Zeta", "Alfa", "Zeta"}));
    QCOMPARE(s.lines.at(0), s.lines.at(2));
}

void TestSummary::aMissingYearIsCreatedEmpty() {
    TempFolder t;
    // A year without a file is a complete, empty summary, and asking for it creates the file. Its
    // reason is "- - -", not the "Tutti i motivi" of an existing year read without a filter.
    const Summary s = buildSummary(t.path("2030.vis"), QDate(2030, 1, 1), QDate(2030, 12, 31), "",
                                   2014, t.disk());
    QVERIFY(s.lines.isEmpty());
    QVERIFY(s.complete);
    QCOMPARE(s.reason, QStringLiteral("- - -"));
    QVERIFY(QFile::exists(t.path("2030.vis")));
}

void TestSummary::anUnreadableEntryDateStopsTheSummary_data() {
    QTest::addColumn<int>("readers");
    // Zero-based position of the record with the impossible date. With three readers the stretches
    // are 0-1, 2-3 and 4-5.
    QTest::addColumn<int>("broken");
    QTest::addColumn<QStringList>("listed");
    // Three readers take two visits each.
    QTest::newRow("one reader") << 1 << 2 << QStringList{"Prima", "Seconda"};
    QTest::newRow("at the start of the middle stretch")
        << 3 << 2 << QStringList{"Prima", "Seconda"};
    // The visits of the second and third stretch are valid, but they come after the break and must
    // be dropped.
    QTest::newRow("in the first stretch") << 3 << 1 << QStringList{"Prima"};
    QTest::newRow("at the end of the last stretch")
        << 3 << 5 << QStringList{"Prima", "Seconda", "Terza", "Quarta", "Quinta"};
}

void TestSummary::anUnreadableEntryDateStopsTheSummary() {
    QFETCH(int, readers);
    QFETCH(int, broken);
    QFETCH(QStringList, listed);
    TempFolder t;
    const QStringList names{"Prima", "Seconda", "Terza", "Quarta", "Quinta", "Sesta"};
    QByteArray year;
    // The valid visits fall on 1 to 6 March, inside the period, so only the broken record can
    // shorten the list.
    for (int i = 0; i < names.size(); ++i)
        year += i == broken ? visit("Rotta", "31/02/2014")
                            : visit(names[i], QStringLiteral("0%1/03/2014").arg(i + 1));
    writeBytes(t.path("2014.vis"), year);
    // However many readers share the file, the result must equal reading it from the top:
    // everything before the broken record and nothing after it.
    const Summary s = buildSummary(t.path("2014.vis"), QDate(2014, 3, 1), QDate(2014, 3, 31), "",
                                   2014, t.disk(), nullptr, ReadSharing{readers, 1});
    QCOMPARE(surnames(s), listed);
    QVERIFY(!s.complete);
    QCOMPARE(s.reason, QStringLiteral("Tutti i motivi"));
}

void TestSummary::monthlyCounts() {
    TempFolder t;
    // Only A, B, C and H count. D belongs to another year, and E, F and G are left out because
    // counting wants the full dd/mm/yyyy form, unlike the summary, which accepts "5/3/14". An
    // unusable date does not stop the count.
    writeBytes(t.path("2015.vis"), visit("A", "02/01/2015") + visit("B", "28/01/2015") +
                                       visit("C", "31/12/2015") + visit("D", "02/01/2014") +
                                       visit("E", "5/3/2015") + visit("F", "05/03/15") +
                                       visit("G", "") + visit("H", "15/07/2015"));
    // The blank before the year is ignored.
    const std::array<int, 12> counts = countMonths(t.path("2015.vis"), " 2015", t.disk());
    QCOMPARE(counts, (std::array<int, 12>{2, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
    // A year without a file gives twelve zeros and, as with the summary, creates the file.
    QCOMPARE(countMonths(t.path("2099.vis"), "2099", t.disk()), (std::array<int, 12>{}));
    QVERIFY(QFile::exists(t.path("2099.vis")));
}

QTEST_APPLESS_MAIN(TestSummary)
#include "TestSummary.moc"
