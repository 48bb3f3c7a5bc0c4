/*
 * Checks, on real files in temporary folders, how old visits are counted and anonymised over
 * several year files and how one person's data is gathered for the access report. A VisitSelection
 * decides which records qualify; countVisits applies it to give the years, and anonymiseYears
 * takes that list together with the same selection. The original bytes are kept beside the files,
 * so what changed and what did not can be compared. Failing disks and a progress stopped in
 * advance cover interrupted work. The report test goes from a card through PersonMatch and
 * visitsOf to the finished lines.
 */
#include "FailingDisk.h"
#include "Files.h"
#include "PersonalVisits.h"
#include "privacy/core/OldVisits.h"
#include "privacy/core/PersonData.h"
#include "reports/core/Summary.h"

#include <QTest>

using namespace quarvenda;
using namespace quarvenda::test;
using F = TSchedaVisita;
using A = TSchedaAnagrafica;

namespace {

// The byte comparison below relies on this list: in an anonymised visit a field on it must end up
// zeroed, and one outside it must stay as it was.
bool isPersonal(int field) {
    return std::find(kPersonalVisitFields.begin(), kPersonalVisitFields.end(), F::Field(field)) !=
           kPersonalVisitFields.end();
}

// Three years: 2012 all before the day, 2013 one before and one after (an
// entry date typed without its year counts in its file's year), 2014 after.
struct ThreeYears {
    TempFolder t;
    // Records are joined with nothing between them, so a visit is found at its index times the
    // record size. The map is left unchanged as the reference for later comparisons; its order by
    // name is also the order of the years.
    QMap<QString, QByteArray> files{
        {"2012.vis", personalVisit("Rossi", "Mario", "RSSMRA80A01H501U", "10/02/2012", "Convegno") +
                         personalVisit("Verdi", "Ugo", "", "11/11/2012")},
        {"2013.vis", personalVisit("Bianchi", "Laura", "", "01/01") +
                         personalVisit("Neri", "Anna", "", "15/09/2013", "Convegno")},
        {"2014.vis", personalVisit("Gialli", "Ezio", "", "02/01/2014")},
    };
    ThreeYears() {
        for (auto f = files.cbegin(); f != files.cend(); ++f)
            writeBytes(t.path(f.key()), f.value());
        // Not year files: never looked at.
        writeBytes(t.path("2013.vis.bak"), files["2013.vis"]);
        writeBytes(t.path("anno.vis"), files["2013.vis"]);
    }
};

// Flattens each year to file name, year and count, for instance {"2013.vis/2013", 1}, so that one
// comparison covers all three.
QList<std::pair<QString, qint64>> counted(const QList<YearVisits>& years) {
    QList<std::pair<QString, qint64>> list;
    for (const YearVisits& y : years)
        list.append({QFileInfo(y.path).fileName() + "/" + QString::number(y.year), y.count});
    return list;
}

using Counts = QList<std::pair<QString, qint64>>;

} // namespace

class TestPrivacyData : public QObject {
    Q_OBJECT
private slots:
    void oldVisitsOfEveryYearAreCountedThenAnonymised();
    void aFailureInALaterYearStopsTheWholeWork();
    void aStopAskedBeforehandChangesNothing();
    void theAccessReportListsTheCardAndEveryVisitOfThePerson();
};

void TestPrivacyData::oldVisitsOfEveryYearAreCountedThenAnonymised() {
    ThreeYears y;
    const VisitSelection before = enteredBeforeDay(QDate(2013, 6, 1));
    // A year is listed even when nothing in it qualifies, as 2014 is here. The 2013 file counts
    // only its 01/01 visit, since 15/09/2013 falls after 1 June.
    QCOMPARE(counted(countVisits(before, y.t.disk())),
             (Counts{{"2012.vis/2012", 2}, {"2013.vis/2013", 1}, {"2014.vis/2014", 0}}));
    // A year as the last argument narrows the count to that year's file.
    QCOMPARE(counted(countVisits(before, y.t.disk(), 2012)), (Counts{{"2012.vis/2012", 2}}));

    // Taken before anything is anonymised, as the figures to compare with afterwards. The first
    // four characters of the file name give the year.
    QMap<QString, std::pair<Summary, std::array<int, 12>>> totals;
    for (const QString& name : y.files.keys()) {
        const int year = name.left(4).toInt();
        totals[name] = {buildSummary(y.t.path(name), QDate(year, 1, 1), QDate(year, 12, 31),
                                     "convegno", year, y.t.disk()),
                        countMonths(y.t.path(name), name.left(4), y.t.disk())};
    }

    Progress progress;
    // The counted years tell which files to work on, and the selection which of their records.
    // Progress is measured in visits: 2 from 2012 plus 1 from 2013 make 3.
    const AnonymiseAllResult result =
        anonymiseYears(countVisits(before, y.t.disk()), before, y.t.disk(), &progress);
    QCOMPARE(result.done, 3);
    QVERIFY(result.complete);
    QVERIFY(!result.stopped);
    QCOMPARE(progress.total(), 3);
    QCOMPARE(progress.done(), 3);

    // Records: the anonymised ones differ only in the personal fields, which
    // are wholly zero; every other byte of every file is as it was.
    const QList<std::pair<QString, int>> anonymised{
        {"2012.vis", 0}, {"2012.vis", 1}, {"2013.vis", 0}};
    for (auto f = y.files.cbegin(); f != y.files.cend(); ++f) {
        const QByteArray after = readBytes(y.t.path(f.key()));
        QCOMPARE(after.size(), f.value().size());
        for (int i = 0; i < after.size() / F::layout().size(); ++i) {
            const bool emptied = anonymised.contains({f.key(), i});
            for (int field = 0; field < F::FieldCount; ++field) {
                const qsizetype at = F::layout().offset(field);
                // Capacity leaves out one byte of the field, so one is added; the comparison then
                // covers the field's full width and not just its text.
                const qsizetype size = F::layout().capacity(field) + 1;
                const QByteArray now = visitAt(after, i).sliced(at, size).toByteArray();
                // Zeros are required over the whole width, so no remnant of a longer text may stay
                // behind a shortened one.
                if (emptied && isPersonal(field))
                    QCOMPARE(now, QByteArray(size, '\0'));
                else
                    QCOMPARE(now, visitAt(f.value(), i).sliced(at, size).toByteArray());
            }
        }
    }
    QCOMPARE(readBytes(y.t.path("2013.vis.bak")), y.files["2013.vis"]);
    QCOMPARE(readBytes(y.t.path("anno.vis")), y.files["2013.vis"]);

    // Summaries and monthly counts give what they gave.
    for (const QString& name : y.files.keys()) {
        const int year = name.left(4).toInt();
        const Summary summary = buildSummary(y.t.path(name), QDate(year, 1, 1), QDate(year, 12, 31),
                                             "convegno", year, y.t.disk());
        QCOMPARE(summary.lines.size(), totals[name].first.lines.size());
        QCOMPARE(summary.reason, totals[name].first.reason);
        QCOMPARE(countMonths(y.t.path(name), name.left(4), y.t.disk()), totals[name].second);
    }
    // Anonymised visits no longer count, though the selection is the same as before, so a second
    // count finds nothing left to do.
    QCOMPARE(counted(countVisits(before, y.t.disk())),
             (Counts{{"2012.vis/2012", 0}, {"2013.vis/2013", 0}, {"2014.vis/2014", 0}}));
}

void TestPrivacyData::aFailureInALaterYearStopsTheWholeWork() {
    ThreeYears y;
    // Accepts every record whatever its date, so all five visits are due.
    const VisitSelection all = [](QByteArrayView, int) { return true; };
    FailingDisk disk{y.t.root(), FailingDisk::Write};
    disk.worksFirst = 3; // both visits of 2012 and the first of 2013
    disk.times = 1;      // the fourth write fails, putting it back works
    const AnonymiseAllResult result = anonymiseYears(countVisits(all, y.t.disk()), all, disk);
    // Visits already done stay anonymised when a later write fails. The failed record is put back
    // whole, so the result is incomplete but not damaged, and 2014 is not reached.
    QCOMPARE(result.done, 3);
    QVERIFY(!result.complete);
    QVERIFY(!result.damaged);
    QCOMPARE(result.failedFile, y.t.path("2013.vis"));
    const QByteArray y2013 = readBytes(y.t.path("2013.vis"));
    QVERIFY(!namesSomeone(visitAt(y2013, 0)));
    QCOMPARE(visitAt(y2013, 1).toByteArray(), visitAt(y.files["2013.vis"], 1).toByteArray());
    QCOMPARE(readBytes(y.t.path("2014.vis")), y.files["2014.vis"]);

    // A count and a report that cannot read a year say which, never a smaller number.
    FailingReads dropped(y.t.root(), 0);
    try {
        countVisits(all, dropped);
        // Reached only when no exception came; QFAIL then returns from the test.
        QFAIL("counted");
    } catch (const IoError& failure) {
        QCOMPARE(failure.subject(), y.t.path("2012.vis"));
    }
    try {
        // An empty card will do, since the failure comes from reading the first year and not from
        // matching.
        visitsOf(PersonMatch(VisitorTexts{}), dropped);
        QFAIL("reported");
    } catch (const IoError& failure) {
        QCOMPARE(failure.subject(), y.t.path("2012.vis"));
    }
}

void TestPrivacyData::aStopAskedBeforehandChangesNothing() {
    ThreeYears y;
    const VisitSelection all = [](QByteArrayView, int) { return true; };
    const QList<YearVisits> years = countVisits(all, y.t.disk());
    Progress progress;
    progress.stop();
    const AnonymiseAllResult result = anonymiseYears(years, all, y.t.disk(), &progress);
    QCOMPARE(result.done, 0);
    // A stop is not a failure: complete stays true, and only stopped tells that the work was cut
    // short.
    QVERIFY(result.complete);
    QVERIFY(result.stopped);
    for (auto f = y.files.cbegin(); f != y.files.cend(); ++f)
        QCOMPARE(readBytes(y.t.path(f.key())), f.value());
}

void TestPrivacyData::theAccessReportListsTheCardAndEveryVisitOfThePerson() {
    TempFolder t;
    // By name alone both records would match, but the second has another tax code and must stay
    // out. The first matches the card despite its lower case and the blanks around its code.
    writeBytes(t.path("2013.vis"),
               personalVisit("Rossi", "Mario", " rssmra80a01h501u ", "03/04/2013") +
                   personalVisit("Rossi", "Mario", "RSSMRA81B02H501V", "04/04/2013"));
    writeBytes(t.path("2014.vis"),
               personalVisit("Bianchi", "Laura", "", "02/01/2014") +
                   personalVisit("ROSSI", "MARIO", "RSSMRA80A01H501U", "20/05/2014", "Consegna"));
    VisitorTexts card;
    card[A::Cognome] = "Rossi";
    card[A::Nome] = "Mario";
    card[A::CodFisc] = "RSSMRA80A01H501U";
    // The leading blank disappears in the report, and card fields without text get no line.
    card[A::TelCel] = " 3331234567";
    card[A::File01] = "/srv/contratto.pdf";
    card[A::Desc01] = "Contratto";

    const QList<PersonVisit> visits = visitsOf(PersonMatch(card), t.disk());
    QCOMPARE(accessReportTitle(card), QStringLiteral("Dati personali di Rossi Mario"));
    // The 7 passed below appears as the card number. Visits follow in year order, and their texts
    // keep the case they were typed in while outer blanks go: the tax code of 2013 stays in lower
    // case. Labels are padded so that the values line up.
    const QStringList expected{
        "ARCHIVIO ANAGRAFICO DEI VISITATORI - SCHEDA N. 7",
        "   Cognome:                           Rossi",
        "   Nome:                              Mario",
        "   Codice fiscale:                    RSSMRA80A01H501U",
        "   Tel. cellulare:                    3331234567",
        "   File allegato 1:                   /srv/contratto.pdf",
        "   Descrizione allegato 1:            Contratto",
        "",
        "VISITE REGISTRATE: 2",
        "",
        "Archivio delle visite 2013 - visita n. 1",
        "   Data ingresso:                     03/04/2013",
        "   Ora ingresso:                      09:00",
        "   Registrato da:                     Portineria",
        "   Cognome Visitatore:                Rossi",
        "   Nome Visitatore:                   Mario",
        "   Codice fiscale:                    rssmra80a01h501u",
        "   Motivo della visita:               Riunione",
        "   Numero tessera:                    12",
        "   Tipo documento:                    Carta d'identità",
        "   Numero documento:                  AX123",
        "   Ente di rilascio:                  Comune di Roma",
        "   Cellulare:                         3331234567",
        "   Note:                              auto in cortile",
        "   Data uscita:                       03/04/2013",
        "   Ora uscita:                        10:00",
        "   Registrato da:                     Portineria",
        "",
        "Archivio delle visite 2014 - visita n. 2",
        "   Data ingresso:                     20/05/2014",
        "   Ora ingresso:                      09:00",
        "   Registrato da:                     Portineria",
        "   Cognome Visitatore:                ROSSI",
        "   Nome Visitatore:                   MARIO",
        "   Codice fiscale:                    RSSMRA80A01H501U",
        "   Motivo della visita:               Consegna",
        "   Numero tessera:                    12",
        "   Tipo documento:                    Carta d'identità",
        "   Numero documento:                  AX123",
        "   Ente di rilascio:                  Comune di Roma",
        "   Cellulare:                         3331234567",
        "   Note:                              auto in cortile",
        "   Data uscita:                       20/05/2014",
        "   Ora uscita:                        10:00",
        "   Registrato da:                     Portineria",
    };
    QCOMPARE(accessReportLines(card, 7, visits), expected);

    // Nobody's visits: the card alone, and a word that there are none.
    card[A::CodFisc] = "BNCLRA70A41F205X";
    // The names still match, but no tax code does, so no visit is found. mid(7) skips the card's
    // heading and its six filled fields.
    QCOMPARE(accessReportLines(card, 7, visitsOf(PersonMatch(card), t.disk())).mid(7),
             (QStringList{"", "VISITE REGISTRATE: NESSUNA"}));
}

QTEST_APPLESS_MAIN(TestPrivacyData)
#include "TestPrivacyData.moc"
