/*
 * Runs the anonymisation of yearly visit files against real files in a temporary folder and checks
 * the bytes left behind. Visits are built in memory, written as one file per year, emptied in
 * place through a predicate that picks the records, then read back and compared with the originals
 * by position. The same pass is run on a disk that fails at a chosen write or sync, to pin how far
 * it got and what it reports. Matching a person's card to visits, and turning a retention period
 * into a cutoff day, are tested separately because they decide which visits such a predicate would
 * pick.
 */
#include "FailingDisk.h"
#include "Files.h"
#include "PersonalVisits.h"
#include "common/IniFile.h"
#include "register/core/Anonymise.h"
#include "register/core/Retention.h"
#include "reports/core/Summary.h"

#include <QTest>

using namespace quarvenda;
using namespace quarvenda::test;
using F = TSchedaVisita;
using A = TSchedaAnagrafica;

namespace {

// Sets just the three texts that the matching rows vary; the rest of the card stays as
// VisitorTexts starts out.
VisitorTexts card(const QString& surname, const QString& name, const QString& taxCode) {
    VisitorTexts texts;
    texts[A::Cognome] = surname;
    texts[A::Nome] = name;
    texts[A::CodFisc] = taxCode;
    return texts;
}

// The visits of the year file entered before `day` that still name someone.
int stillNamed(TempFolder& t, const QString& name, const QDate& day) {
    int count = 0;
    // The year comes from the file name, "2014.vis" giving 2014, because enteredBefore needs it
    // beside the record.
    const int year = name.left(4).toInt();
    const bool whole = scanRecords(
        t.path(name), F::layout().size(),
        [&](qint64, QByteArrayView v) {
            if (namesSomeone(v) && enteredBefore(v, day, year))
                ++count;
        },
        t.disk());
    // A scan that broke off gives -1, which no expected count equals, so a partial count cannot
    // pass for a real one.
    return whole ? count : -1;
}

} // namespace

// Qt Test runs a slot once for each row of the `_data` slot with the same name, so the two must be
// renamed together. Tests that touch files make their own TempFolder, so none depends on what
// another wrote.
class TestAnonymise : public QObject {
    Q_OBJECT
private slots:
    void visitsBeforeADayLoseOnlyWhatNamesThePerson();
    void aPersonsVisitsAreMatched_data();
    void aPersonsVisitsAreMatched();
    void aWriteFailingAfterSomeRecordsStopsThereWithNothingTorn_data();
    void aWriteFailingAfterSomeRecordsStopsThereWithNothingTorn();
    void theRetentionPeriodGivesTheCutoff_data();
    void theRetentionPeriodGivesTheCutoff();
    void theRetentionPeriodIsKeptInItsOwnSection();
};

// The 2014 file has a visit on the day before the cutoff, one on the cutoff day and one after it,
// so an off-by-one in the date comparison shows. The two older files lie wholly before the cutoff.
void TestAnonymise::visitsBeforeADayLoseOnlyWhatNamesThePerson() {
    TempFolder t;
    const QByteArray y2012 = personalVisit("Rossi", "Mario", "", "10/02/2012") +
                             personalVisit("Verdi", "Ugo", "", "11/11/2012");
    const QByteArray y2013 = personalVisit("Bianchi", "Laura", "", "01/01/2013");
    const QByteArray y2014 = personalVisit("Neri", "Anna", "", "28/02/2014", "Convegno") +
                             personalVisit("Gialli", "Ezio", "", "01/03/2014") +
                             personalVisit("Blu", "Rita", "", "15/04/2014", "Convegno");
    writeBytes(t.path("2012.vis"), y2012);
    writeBytes(t.path("2013.vis"), y2013);
    writeBytes(t.path("2014.vis"), y2014);
    const QDate day(2014, 3, 1);
    // Taken before the pass, so that the same calls afterwards show whether the statistics survive
    // the loss of the names.
    const auto summaryBefore = buildSummary(t.path("2014.vis"), QDate(2014, 1, 1),
                                            QDate(2014, 12, 31), "convegno", 2014, t.disk());
    const auto countsBefore = countMonths(t.path("2014.vis"), "2014", t.disk());

    QCOMPARE(stillNamed(t, "2014.vis", day), 1);
    for (const auto& [name, year] :
         {std::pair{"2012.vis", 2012}, std::pair{"2013.vis", 2013}, std::pair{"2014.vis", 2014}}) {
        // `year = year` makes a real copy for the lambda, as C++17 does not let a lambda capture a
        // structured binding directly.
        const AnonymiseResult result = anonymiseVisits(
            t.path(name),
            [&, year = year](QByteArrayView v) { return enteredBefore(v, day, year); }, t.disk());
        QVERIFY(result.complete);
        // Two visits in 2012, the single one of 2013, and in 2014 just the one of 28/02.
        QCOMPARE(result.done, year == 2012 ? 2 : 1);
    }

    // Sizes never change; each anonymised record differs only in the personal fields.
    const QByteArray after = readBytes(t.path("2014.vis"));
    // Records are found by position times record size, so a file that shrank or grew would shift
    // the visits behind the change.
    QCOMPARE(after.size(), y2014.size());
    QCOMPARE(readBytes(t.path("2012.vis")).size(), y2012.size());
    const QByteArrayView first = visitAt(after, 0);
    for (int f = 0; f < F::FieldCount; ++f) {
        // The list comes from the code under test: a field added to it is expected to be zeroed
        // here without a change to this loop.
        const bool personal = std::find(kPersonalVisitFields.begin(), kPersonalVisitFields.end(),
                                        F::Field(f)) != kPersonalVisitFields.end();
        // The raw bytes of the field's whole slot, capacity plus one, are compared rather than its
        // text, so remains of an old name behind an emptied field would be caught.
        const QByteArrayView now = first.sliced(F::layout().offset(f), F::layout().capacity(f) + 1);
        const QByteArrayView was =
            visitAt(y2014, 0).sliced(F::layout().offset(f), F::layout().capacity(f) + 1);
        if (personal)
            QCOMPARE(now.toByteArray(), QByteArray(F::layout().capacity(f) + 1, '\0'));
        else
            QCOMPARE(now.toByteArray(), was.toByteArray());
    }
    // Not a repeat of the loop: if the reason were added to the personal fields, the loop would
    // expect zeros and pass, and this line would fail.
    QCOMPARE(readField(first, F::layout(), F::Motivo), QStringLiteral("Convegno"));
    // Entered on the cutoff day itself, 01/03/2014, so it must stay untouched: the cutoff is
    // exclusive.
    QCOMPARE(visitAt(after, 1).toByteArray(), visitAt(y2014, 1).toByteArray());
    QCOMPARE(visitAt(after, 2).toByteArray(), visitAt(y2014, 2).toByteArray());
    QVERIFY(!namesSomeone(visitAt(readBytes(t.path("2012.vis")), 1)));

    // The summary and the monthly count give the same totals.
    const auto summaryAfter = buildSummary(t.path("2014.vis"), QDate(2014, 1, 1),
                                           QDate(2014, 12, 31), "convegno", 2014, t.disk());
    // The number of lines is compared, not their text, since one of the visits has lost its names
    // in between.
    QCOMPARE(summaryAfter.lines.size(), summaryBefore.lines.size());
    QCOMPARE(summaryAfter.reason, summaryBefore.reason);
    QCOMPARE(countMonths(t.path("2014.vis"), "2014", t.disk()), countsBefore);
    // Done once: nothing is left to anonymise.
    QCOMPARE(stillNamed(t, "2014.vis", day), 0);
}

void TestAnonymise::aPersonsVisitsAreMatched_data() {
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("taxCode");
    QTest::addColumn<QList<int>>("matched");
    // The year: 0 Rossi Mario RSSMRA80A01H501U, 1 " rossi " "MARIO " with no code,
    // 2 Rossi Mario with another code, 3 Rossi Maria, 4 an anonymised visit.
    QTest::newRow("by tax code, any case") << "Rossi"
                                           << "Mario"
                                           << "rssmra80a01h501u " << QList<int>{0};
    // Without a code on the card the names decide, so visit 2 matches despite its own code; visit
    // 3 differs by one letter, Maria for Mario.
    QTest::newRow("no tax code: surname and name, trimmed and upper-cased")
        << "ROSSI"
        << " mario"
        << "" << QList<int>{0, 1, 2};
    QTest::newRow("homonym with another code") << "Rossi"
                                               << "Mario"
                                               << "RSSMRA75B02F205X" << QList<int>{2};
    // The card's blank names equal those of the anonymised visit 4; a plain comparison would match
    // them.
    QTest::newRow("an emptied card matches nothing") << ""
                                                     << ""
                                                     << "" << QList<int>{};
}

void TestAnonymise::aPersonsVisitsAreMatched() {
    QFETCH(QString, surname);
    QFETCH(QString, name);
    QFETCH(QString, taxCode);
    QFETCH(QList<int>, matched);
    // The order fixes the indexes used in the rows, and the loop below counts to 5: a visit added
    // here needs both brought up to date.
    const QByteArray year = personalVisit("Rossi", "Mario", "RSSMRA80A01H501U", "01/01/2014") +
                            personalVisit(" rossi ", "MARIO ", "", "02/01/2014") +
                            personalVisit("Rossi", "Mario", "RSSMRA75B02F205X", "03/01/2014") +
                            personalVisit("Rossi", "Maria", "", "04/01/2014") + F().bytes();
    const PersonMatch person(card(surname, name, taxCode));
    QList<int> found;
    for (int i = 0; i < 5; ++i)
        if (person.matches(visitAt(year, i)))
            found << i;
    QCOMPARE(found, matched);
}

void TestAnonymise::aWriteFailingAfterSomeRecordsStopsThereWithNothingTorn_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("batch");      // visits per lock and sync
    QTest::addColumn<int>("worksFirst"); // steps that go through before one fails
    QTest::addColumn<int>("done");       // the first `done` visits end up emptied
    // Each visit takes one write: two go through, the third is cut short, and visits 0 and 1 are
    // emptied.
    QTest::newRow("a write cut short") << int(FailingDisk::Write) << 100 << 2 << 2;
    QTest::newRow("a write cut short in the second batch")
        << int(FailingDisk::Write) << 4 << 5 << 5;
    // Written, but not known to be on the disk: the work says it stopped.
    QTest::newRow("the second batch's sync refused") << int(FailingDisk::Sync) << 4 << 1 << 6;
    // With one visit to a batch, visits 0 to 2 are written before the third sync is refused. Visit
    // 2 counts as done although its sync failed, and visit 3 is never begun.
    QTest::newRow("every visit a batch, the third sync refused")
        << int(FailingDisk::Sync) << 1 << 2 << 3;
}

void TestAnonymise::aWriteFailingAfterSomeRecordsStopsThereWithNothingTorn() {
    QFETCH(int, step);
    QFETCH(int, batch);
    QFETCH(int, worksFirst);
    QFETCH(int, done);
    TempFolder t;
    QByteArray year;
    for (int i = 0; i < 6; ++i)
        year += personalVisit(QStringLiteral("V%1").arg(i), "N", "", "01/01/2014");
    writeBytes(t.path("2014.vis"), year);
    FailingDisk disk{t.root(), FailingDisk::Step(step)};
    disk.worksFirst = worksFirst;
    disk.times = 1; // and putting it back works
    // The predicate accepts every visit, so where the work stops depends on the disk alone.
    const AnonymiseResult result = anonymiseVisits(
        t.path("2014.vis"), [](QByteArrayView) { return true; }, disk, nullptr, batch);
    QCOMPARE(result.done, done);
    // Holds even for the row where all six visits were emptied: a refused sync is enough to make
    // the result incomplete.
    QVERIFY(!result.complete);
    QVERIFY(!result.damaged);
    const QByteArray after = readBytes(t.path("2014.vis"));
    QCOMPARE(after.size(), year.size());
    // A visit is either emptied or byte for byte what it was; a half-written record at index
    // `done` would fail the comparison.
    for (int i = 0; i < 6; ++i) {
        if (i < done)
            QVERIFY(!namesSomeone(visitAt(after, i)));
        else
            QCOMPARE(visitAt(after, i).toByteArray(), visitAt(year, i).toByteArray());
    }
}

void TestAnonymise::theRetentionPeriodGivesTheCutoff_data() {
    QTest::addColumn<int>("months");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("cutoff"); // invalid: no limit
    QTest::newRow("without limit") << 0 << QDate(2014, 5, 20) << QDate();
    QTest::newRow("two years") << 24 << QDate(2014, 5, 20) << QDate(2012, 5, 20);
    // 31 February does not exist, so the day falls back to the month's last, 28 in 2014.
    QTest::newRow("a month from the 31st") << 1 << QDate(2014, 3, 31) << QDate(2014, 2, 28);
    QTest::newRow("across a new year") << 6 << QDate(2014, 2, 10) << QDate(2013, 8, 10);
}

void TestAnonymise::theRetentionPeriodGivesTheCutoff() {
    QFETCH(int, months);
    QFETCH(QDate, today);
    QFETCH(QDate, cutoff);
    // No cutoff is turned into an invalid QDate, which equals the invalid date of the "without
    // limit" row.
    QCOMPARE(retentionCutoff(months, today).value_or(QDate()), cutoff);
}

void TestAnonymise::theRetentionPeriodIsKeptInItsOwnSection() {
    TempFolder t;
    // The file starts with another section, to show that saving the months leaves its bytes alone
    // and adds a section after it.
    writeBytes(t.path("unins000.dll"), "[Accesso]\r\nValore=4BB66100BF\r\n");
    IniFile settings(t.disk(), t.path("unins000.dll"));
    QCOMPARE(readRetentionMonths(settings), 0);
    writeRetentionMonths(settings, 24);
    // A second reader, so that the 24 comes from the file and not from something `settings`
    // remembers.
    IniFile again(t.disk(), t.path("unins000.dll"));
    QCOMPARE(readRetentionMonths(again), 24);
    QCOMPARE(readBytes(t.path("unins000.dll")),
             QByteArray("[Accesso]\r\nValore=4BB66100BF\r\n[Protezione dati]\r\nConserva "
                        "mesi=24\r\n"));
    writeBytes(t.path("unins000.dll"), "[Protezione dati]\r\nConserva mesi=tanti\r\n");
    // A value that is not a number reads as 0, which means no limit. `again` gave 24 earlier, so
    // this also needs it to notice that the file was rewritten under it.
    QCOMPARE(readRetentionMonths(again), 0);
}

QTEST_MAIN(TestAnonymise)
#include "TestAnonymise.moc"
