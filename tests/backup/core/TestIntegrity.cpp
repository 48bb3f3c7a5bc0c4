/*
 * Runs checkDataFolder over small folders built for each test and compares the whole report, line
 * by line, with the expected one. Records are filled through setText, turned into bytes and
 * written as year files or as the visitors' archive, so that damage can be put in byte by byte.
 * Report lines that start at the margin name a file or a folder, and indented ones tell a fault in
 * the file above. The fault count is checked apart from the lines.
 */
#include "FailingDisk.h"
#include "Files.h"
#include "archive/core/TSchedaAnagrafica.h"
#include "backup/core/Integrity.h"
#include "register/core/TSchedaVisita.h"

#include <QDir>
#include <QTest>

using namespace quarvenda;
using namespace quarvenda::test;
using F = TSchedaVisita;
using A = TSchedaAnagrafica;

class TestIntegrity : public QObject {
    Q_OBJECT
private slots:
    // The empty 2013 file still gets its line, with 0 cards and no fault. It is written after 2014
    // yet expected first, so the report's order does not follow the order of writing.
    void aSoundFolderHasNoFault();
    void everyFaultIsNamedAndNothingChanges();
    void erasedCardsAnonymisedVisitsAndShortDatesAreNoFault();
    void oneBarCoversTheWholeCheckAndAFailedReadIsAFault();
};

void TestIntegrity::aSoundFolderHasNoFault() {
    TempFolder t;
    F v;
    v.setText(F::Cognome, "Rossi");
    v.setText(F::DataEnt, "20/05/2014");
    writeBytes(t.path("2014.vis"), v.bytes() + v.bytes());
    writeBytes(t.path("2013.vis"), QByteArray());
    const IntegrityReport report = checkDataFolder(t.root(), 2014, t.disk());
    QCOMPARE(report.lines, (QStringList{"2013.vis: 0 schede", "2014.vis: 2 schede"}));
    QCOMPARE(report.faults, 0);
}

void TestIntegrity::everyFaultIsNamedAndNothingChanges() {
    TempFolder t;
    // The blank visit is left untouched on purpose: it counts among the four cards but must bring
    // no fault.
    F good, badDate, blank, tooLong;
    good.setText(F::Cognome, "Rossi");
    good.setText(F::DataEnt, "20/05/2014");
    badDate.setText(F::Cognome, "Verdi");
    badDate.setText(F::DataEnt, "31/02/2014");
    badDate.setText(F::DataUsc, "domani");
    tooLong.setText(F::Cognome, "Neri");
    QByteArray damaged = tooLong.bytes();
    // The byte at a field's offset is its length, with the text after it. Setting it to 9 makes
    // the field claim more than its 5 characters, which setText is not used for here.
    damaged[F::layout().offset(F::OraEnt)] = char(9); // OraEnt holds 5
    // The four bytes of "coda" come after the last whole record, so they must be told as a
    // remainder and not counted as a fifth card.
    const QByteArray year = good.bytes() + badDate.bytes() + blank.bytes() + damaged + "coda";
    writeBytes(t.path("2014.vis"), year);

    A card, attached;
    card.setText(A::Cognome, "Bianchi");
    // April has 30 days, so this date is wrong by the calendar although its short form is accepted
    // elsewhere.
    card.setText(A::DataNasc, "31/4/80");
    attached.setText(A::Cognome, "Gialli");
    attached.setText(A::File01, t.path("manca.pdf"));
    writeBytes(t.path("esiste.pdf"), "x");
    attached.setText(A::File02, t.path("esiste.pdf"));
    const QByteArray archive = card.bytes() + attached.bytes();
    writeBytes(t.path("Visitatori.pro"), archive);
    QDir(t.root()).mkpath("Visitatore_2");
    // The archive has two cards: folder 2 matches the second one and stays out of the report,
    // while folder 7 matches none.
    QDir(t.root()).mkpath("Visitatore_7");

    const IntegrityReport report = checkDataFolder(t.root(), 2014, t.disk());
    QCOMPARE(report.lines,
             (QStringList{"2014.vis: 4 schede",
                          "   in coda al file 4 byte non formano una scheda intera",
                          "   scheda 2: il campo DataEnt (\"31/02/2014\") non è una data",
                          "   scheda 2: il campo DataUsc (\"domani\") non è una data",
                          "   scheda 4: il campo OraEnt dichiara 9 caratteri su 5",
                          "Visitatori.pro: 2 schede",
                          "   scheda 1: il campo DataNasc (\"31/4/80\") non è una data",
                          "   scheda 2: l'allegato \"" + t.path("manca.pdf") + "\" non esiste più",
                          "Visitatore_7: nessuna scheda dell'archivio corrisponde alla cartella"}));
    // One tail, two visit dates, one length, one birth date, one attachment and one folder make 7.
    // The two lines with card counts are not faults.
    QCOMPARE(report.faults, 7);
    // The check must only read: both files are compared with the very bytes written before it ran.
    QCOMPARE(readBytes(t.path("2014.vis")), year);
    QCOMPARE(readBytes(t.path("Visitatori.pro")), archive);
}

// What the program itself leaves: a card erased on request, a visit
// anonymised, dates typed short as the forms accept them.
void TestIntegrity::erasedCardsAnonymisedVisitsAndShortDatesAreNoFault() {
    TempFolder t;
    F anonymised, shortDates;
    anonymised.setText(F::DataEnt, "20/05/2014");
    anonymised.setText(F::OraEnt, "09:00");
    anonymised.setText(F::Motivo, "Consegna");
    shortDates.setText(F::Cognome, "Rossi");
    shortDates.setText(F::DataEnt, "5/3/2014");
    shortDates.setText(F::DataUsc, "06/03/14");
    // The last record is a blank visit, and it still counts, which makes three cards.
    writeBytes(t.path("2014.vis"), anonymised.bytes() + shortDates.bytes() + F().bytes());
    A kept;
    kept.setText(A::Cognome, "Bianchi");
    kept.setText(A::DataNasc, "1/1/80");
    writeBytes(t.path("Visitatori.pro"), A().bytes() + kept.bytes());
    const IntegrityReport report = checkDataFolder(t.root(), 2014, t.disk());
    QCOMPARE(report.lines, (QStringList{"2014.vis: 3 schede", "Visitatori.pro: 2 schede"}));
    QCOMPARE(report.faults, 0);
}

// Three visits in 2013, two in 2014, one card: the bar's total is six from
// the start, not each file's in turn.
void TestIntegrity::oneBarCoversTheWholeCheckAndAFailedReadIsAFault() {
    TempFolder t;
    F v;
    v.setText(F::Cognome, "Rossi");
    v.setText(F::DataEnt, "20/05/2013");
    writeBytes(t.path("2013.vis"), v.bytes() + v.bytes() + v.bytes());
    // These visits are dated 2013 but sit in the 2014 file, and the check is expected to find no
    // fault in that.
    writeBytes(t.path("2014.vis"), v.bytes() + v.bytes());
    A card;
    card.setText(A::Cognome, "Rossi");
    writeBytes(t.path("Visitatori.pro"), card.bytes());

    Progress whole;
    QCOMPARE(checkDataFolder(t.root(), 2014, t.disk(), &whole).faults, 0);
    QCOMPARE(whole.total(), 6);
    QCOMPARE(whole.done(), 6);

    // The share drops after the first file.
    FailingReads dropped(t.root(), 3 * F::layout().size());
    const IntegrityReport report = checkDataFolder(t.root(), 2014, dropped);
    QCOMPARE(report.lines,
             (QStringList{"2013.vis: 3 schede", "2014.vis: 0 schede",
                          "   il file non si legge fino in fondo", "Visitatori.pro: 0 schede",
                          "   il file non si legge fino in fondo"}));
    QCOMPARE(report.faults, 2);
}

QTEST_MAIN(TestIntegrity)
#include "TestIntegrity.moc"
