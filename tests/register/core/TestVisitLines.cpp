/*
 * Checks what is read out of a year of visits: the text lines of the daily lists and of the
 * search, the conditions that put a visit in a list, the search filters, and the fields an import
 * writes. Most tests turn texts into record bytes with visit() and either hand them straight to a
 * formula or condition, or write them as a year file in a temporary folder. The last test compares
 * a full reading with one whose disk fails part way, for three different readers.
 */
#include "FailingDisk.h"
#include "Files.h"
#include "common/RecordFile.h"
#include "register/core/VisitImport.h"
#include "register/core/VisitLines.h"
#include "register/core/VisitSheet.h"

#include <QTest>

using namespace quarvenda;
using namespace quarvenda::test;
using F = TSchedaVisita;

namespace {

// The defaults describe a visitor still inside, with a reason and a mobile number, so a row spells
// out just what it is about. Passing "" for the last two blanks those fields.
QByteArray visit(const QString& surname, const QString& name, const QString& dataEnt,
                 const QString& oraEnt, const QString& dataUsc = {}, const QString& oraUsc = {},
                 const QString& motivo = QStringLiteral("Riunione"),
                 const QString& tel = QStringLiteral("3331234567")) {
    F r;
    r.setText(F::Cognome, surname);
    r.setText(F::Nome, name);
    r.setText(F::DataEnt, dataEnt);
    r.setText(F::OraEnt, oraEnt);
    r.setText(F::DataUsc, dataUsc);
    r.setText(F::OraUsc, oraUsc);
    r.setText(F::Motivo, motivo);
    r.setText(F::TelCel, tel);
    return r.bytes();
}

// Three thousand visits, numbered in their surnames: more than one chunk of reading.
QString yearOfThreeThousand(const TempFolder& t) {
    QByteArray bytes;
    // The numbers are padded to four digits, so visit 1 is "V0001". At 792 bytes a record the file
    // comes to 2,376,000 bytes.
    for (int i = 1; i <= 3000; ++i)
        bytes +=
            visit(QStringLiteral("V%1").arg(i, 4, 10, QChar(u'0')), "N", "20/05/2014", "09:00");
    writeBytes(t.path("2014.vis"), bytes);
    return t.path("2014.vis");
}

// Passed through the data table as int and cast back to Reader in the test.
enum Reader { Today, Search, Table };

// What one reader gives: its first texts in file order, and whether it read all.
std::pair<QStringList, bool> readWith(Reader reader, const QString& path, DiskSteps& disk) {
    switch (reader) {
    case Today: {
        // The date is the entry date of the visits from yearOfThreeThousand, so the whole year
        // belongs to this list.
        const ListLines found = fillTodayList(path, TodayList::EntratiOggi, "20/05/2014", disk);
        return {found.lines.toStringList(), found.complete};
    }
    case Search: {
        // A FilterSet with nothing added lets each visit through, so the search returns the whole
        // year too.
        const ListLines found =
            searchRecords(path, FilterSet(F::layout()), visitSearchFormula(), disk);
        return {found.lines.toStringList(), found.complete};
    }
    case Table:
        break;
    }
    // Reached for Table alone, as the other two cases return. Its texts are bare surnames, while
    // the other readers give whole lines that begin with the surname.
    const TextTable table = readVisitTable(path, disk);
    QStringList surnames;
    for (qsizetype row = 0; row < table.rows(); ++row)
        surnames.append(table.cell(row, F::Cognome));
    return {surnames, table.complete()};
}

} // namespace

// Qt Test fills the rows of a test from the slot of the same name ending in _data, then runs the
// test once per row.
class TestVisitLines : public QObject {
    Q_OBJECT
private slots:
    void lineFormulas_data();
    void lineFormulas();
    void todayConditions_data();
    void todayConditions();
    void missingYearGivesAnEmptyFile();
    void searchFilters();
    void importModesWriteTheirFields_data();
    void importModesWriteTheirFields();
    void aReadFailingPartWayIsNeverAWholeList_data();
    void aReadFailingPartWayIsNeverAWholeList();
};

void TestVisitLines::lineFormulas_data() {
    QTest::addColumn<int>("list"); // -1: the visit search
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("line");

    const QByteArray inside = visit("Rossi", "Mario", "05/03/2014", "09:30");
    const QByteArray left = visit("Rossi", "Mario", "05/03/2014", "09:30", "05/03/2014", "11:15",
                                  "Consegna", "02 1234");
    // The name column is 30 wide plus two blanks here, and the number with its padding takes 14
    // characters, so the labels after it line up whatever the number's length.
    QTest::newRow("not yet left")
        << int(TodayList::NonUsciti) << inside
        << "Rossi Mario                     Cel. 3331234567    Entrata: 05/03/2014  Ora: 09:30"
           "  Motivo: Riunione";
    QTest::newRow("entered today")
        << int(TodayList::EntratiOggi) << left
        << "Rossi Mario                     Cel. 02 1234       Ora entrata: 09:30  Uscita: "
           "05/03/2014  Ora: 11:15  Consegna";
    QTest::newRow("left today")
        << int(TodayList::UscitiOggi) << left
        << "Rossi Mario                     Cel. 02 1234       Ora uscita: 11:15  Entrata: "
           "05/03/2014  Ora: 09:30  Consegna";
    QTest::newRow("search, width 28")
        << -1 << left
        << "Rossi Mario                   Cel. 02 1234       Entrata: 05/03/2014  Ora: 09:30  "
           "Uscita: 05/03/2014  Ora: 11:15  Consegna";
    // The full name is cut after 30 characters, which falls on the blank after "Maria"; with the
    // two separating blanks that makes three before "Cel.". An empty reason leaves its label
    // standing.
    QTest::newRow("long name cut at 30")
        << int(TodayList::NonUsciti)
        << visit("Abbondanzieri Brambilla", "Maria Antonietta", "05/03/2014", "09:30", {}, {}, "")
        << "Abbondanzieri Brambilla Maria   Cel. 3331234567    Entrata: 05/03/2014  Ora: 09:30"
           "  Motivo: ";
    // The search cuts at 28, in the middle of the second name. Empty fields still take their full
    // width: ten characters for a date and five for a time, where "9:30" gains one blank.
    QTest::newRow("long name cut at 28")
        << -1 << visit("Abbondanzieri Brambilla", "Maria", "05/03/2014", "9:30", {}, {}, "x", "")
        << "Abbondanzieri Brambilla Mari  Cel.               Entrata: 05/03/2014  Ora: 9:30   "
           "Uscita:             Ora:        x";
}

void TestVisitLines::lineFormulas() {
    QFETCH(int, list);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, line);
    // The -1 must be caught before the cast, since it is no TodayList value.
    const LineFormula& formula = list < 0 ? visitSearchFormula() : todayFormula(TodayList(list));
    QCOMPARE(formula.build(bytes), line);
}

void TestVisitLines::todayConditions_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("inside");
    QTest::addColumn<bool>("entered");
    QTest::addColumn<bool>("left");
    QTest::newRow("entered today, inside")
        << visit("A", "B", "20/05/2014", "09:00") << true << true << false;
    // Being inside does not depend on the day of entry: a visit of the year before still counts.
    QTest::newRow("entered last year, inside")
        << visit("A", "B", "02/01/2013", "09:00") << true << false << false;
    QTest::newRow("entered yesterday, left today")
        << visit("A", "B", "19/05/2014", "09:00", "20/05/2014", "10:00") << false << false << true;
    // Dates are compared as text, so "20/5/2014" does not equal "20/05/2014" although it names the
    // same day.
    QTest::newRow("short form is not today")
        << visit("A", "B", "20/5/2014", "09:00") << true << false << false;
}

void TestVisitLines::todayConditions() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, inside);
    QFETCH(bool, entered);
    QFETCH(bool, left);
    const QString today = QStringLiteral("20/05/2014");
    QCOMPARE(belongsTo(TodayList::NonUsciti, bytes, today), inside);
    QCOMPARE(belongsTo(TodayList::EntratiOggi, bytes, today), entered);
    QCOMPARE(belongsTo(TodayList::UscitiOggi, bytes, today), left);
}

void TestVisitLines::missingYearGivesAnEmptyFile() {
    TempFolder t;
    // Asking for a year without a file gives an empty list and leaves a new file behind, as the
    // next check shows.
    QVERIFY(fillTodayList(t.path("2030.vis"), TodayList::NonUsciti, "20/05/2014", t.disk())
                .lines.isEmpty());
    QVERIFY(QFile::exists(t.path("2030.vis")));
    FilterSet none(F::layout());
    QVERIFY(
        searchRecords(t.path("2031.vis"), none, visitSearchFormula(), t.disk()).lines.isEmpty());
    QVERIFY(QFile::exists(t.path("2031.vis")));
    // A missing file is created but a missing folder is not: here the search must throw IoError
    // instead of returning an empty list.
    QVERIFY_THROWS_EXCEPTION(
        IoError, searchRecords(t.path("manca/2014.vis"), none, visitSearchFormula(), t.disk()));
}

void TestVisitLines::searchFilters() {
    TempFolder t;
    const QString path = t.path("2014.vis");
    // The first visit meets both filters. The second matches the surname but entered in April, and
    // its March exit must not count; the third entered in March under another surname.
    writeBytes(path, visit("Rossi", "Mario", "05/03/2014", "09:00") +
                         visit("ROSSINI", "Anna", "06/04/2014", "09:00", "06/03/2014", "10:00") +
                         visit("Verdi", "Ugo", "07/03/2014", "09:00"));
    FilterSet rossiInMarch(F::layout());
    // Filters match part of a field, and surnames regardless of case: "rossi" also fits the second
    // visit, which the date filter then drops.
    rossiInMarch.add(F::Cognome, "rossi");
    rossiInMarch.add(F::DataEnt, "03/2014");
    const QStringList found =
        searchRecords(path, rossiInMarch, visitSearchFormula(), t.disk()).lines.toStringList();
    QCOMPARE(found.size(), 1);
    QVERIFY(found.first().startsWith(QStringLiteral("Rossi Mario")));

    FilterSet all(F::layout());
    // A filter of blanks alone sets no condition, so the three visits come back.
    all.add(F::Note, "   ");
    QCOMPARE(searchRecords(path, all, visitSearchFormula(), t.disk()).lines.size(), 3);
}

void TestVisitLines::importModesWriteTheirFields_data() {
    QTest::addColumn<VisitorChoice>("choice");
    QTest::addColumn<QList<int>>("fields");
    QTest::addColumn<QStringList>("texts");
    // The personal fields are copied one to one, in this order.
    QTest::newRow("visitatore") << VisitorChoice::Visitatore
                                << QList<int>{F::Cognome, F::Nome,    F::CodFisc, F::TipoDoc,
                                              F::NumDoc,  F::EnteRil, F::TelCel}
                                << QStringList{"Bianchi",          "Laura", "BNCLRA80A41H501X",
                                               "Carta d'identità", "AX123", "Comune di Roma",
                                               "3470000000"};
    // For an operator, surname and name are joined into one field.
    QTest::newRow("operatore_ent") << VisitorChoice::OperatoreEnt << QList<int>{F::OperatoreEnt}
                                   << QStringList{"Bianchi Laura"};
    QTest::newRow("operatore_usc") << VisitorChoice::OperatoreUsc << QList<int>{F::OperatoreUsc}
                                   << QStringList{"Bianchi Laura"};
    // This choice writes nothing into the visit.
    QTest::newRow("clienti") << VisitorChoice::Clienti << QList<int>{} << QStringList{};
}

void TestVisitLines::importModesWriteTheirFields() {
    QFETCH(VisitorChoice, choice);
    QFETCH(QList<int>, fields);
    QFETCH(QStringList, texts);
    using A = TSchedaAnagrafica;
    VisitorTexts v;
    // The blanks are trimmed: the expected texts have "Bianchi" without them.
    v[A::Cognome] = " Bianchi ";
    v[A::Nome] = "Laura";
    v[A::CodFisc] = "BNCLRA80A41H501X";
    v[A::TipoDoc] = "Carta d'identità";
    v[A::NumDoc] = "AX123";
    v[A::EnteRil] = "Comune di Roma";
    v[A::TelCel] = "3470000000";
    // No row expects this note, so an import that copied it would fail the size check.
    v[A::Note] = "non copiare";
    const auto writes = visitImport(choice, v);
    // Sizes are compared first because QCOMPARE leaves the test on a mismatch, which keeps the
    // indexes below in range.
    QCOMPARE(int(writes.size()), int(fields.size()));
    for (size_t i = 0; i < writes.size(); ++i) {
        QCOMPARE(int(writes[i].first), fields[int(i)]);
        QCOMPARE(writes[i].second, texts[int(i)]);
    }
}

void TestVisitLines::aReadFailingPartWayIsNeverAWholeList_data() {
    QTest::addColumn<int>("reader");
    QTest::newRow("today's list") << int(Today);
    QTest::newRow("search") << int(Search);
    QTest::newRow("export table") << int(Table);
}

void TestVisitLines::aReadFailingPartWayIsNeverAWholeList() {
    QFETCH(int, reader);
    TempFolder t;
    const QString path = yearOfThreeThousand(t);
    // A reading on the sound disk gives the reference for the broken one.
    const auto [whole, wholeComplete] = readWith(Reader(reader), path, t.disk());
    QCOMPARE(whole.size(), 3000);
    QVERIFY(wholeComplete);

    // 1,048,576 bytes end inside record 1324 of 3000, so the failure comes after some visits have
    // been read and well before the last.
    FailingReads share(t.root(), 1 << 20); // drops after a megabyte
    const auto [partial, complete] = readWith(Reader(reader), path, share);
    QVERIFY(!complete);
    QVERIFY(partial.size() > 0);
    // Being shorter than the whole list also keeps whole.first() below within its range.
    QVERIFY(partial.size() < 3000);
    // What was read stands, in file order, from the first visit on.
    QCOMPARE(partial, whole.first(partial.size()));
    QVERIFY(partial.first().startsWith(QStringLiteral("V0001")));
}

QTEST_GUILESS_MAIN(TestVisitLines)
#include "TestVisitLines.moc"
