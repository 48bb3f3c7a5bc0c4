/*
 * Checks the one-line summaries of visitor records and the two lists made of them, the search
 * result and the list of instalments falling due. Most tests write an archive of fixture records
 * into a temporary folder, run fillDueList or searchRecords on its path and look at the lines
 * returned. The disk is passed in as an argument, which lets the last test swap in one whose reads
 * fail.
 */
#include "../VisitorFixture.h"
#include "FailingDisk.h"
#include "Files.h"
#include "archive/core/VisitorLines.h"

#include <QFileInfo>
#include <QTest>

using namespace quarvenda;
using namespace quarvenda::test;
using A = TSchedaAnagrafica;

class TestVisitorLines : public QObject {
    Q_OBJECT
private slots:
    void lineFormulas();
    void dueListHoldsTheVisitorsTheDueRuleLetThrough();
    void dueListPassesOverAnUnreadableRecord();
    void searchFiltersAndMissingArchive();
    void aDueListCutShortSaysSo();
};

void TestVisitorLines::lineFormulas() {
    const QByteArray r = visitor("Rossi", "Mario", "20/05/2014", "10", "Milano centro");
    QCOMPARE(visitorSearchFormula().build(r),
             QStringLiteral("Rossi Mario                   C.F. RSSMRA80A01H501U  Zona: Milano "
                            "centro             Tel. ufficio         Note: cliente storico"));
    QCOMPARE(dueFormula().build(r),
             QStringLiteral("Rossi Mario                     Tel. ufficio       Scad. 20/05/2014  "
                            "Rata: € 150,00           Acquisto: Abbonamento sala"));
    // Every line is 112 characters up to the notes, 104 up to the purchase.
    QCOMPARE(visitorSearchFormula().build(r).indexOf(QStringLiteral("  Note: ")) + 8, 112);
    // The length of the label is added to the place where it is found, 8 for the notes above and
    // 12 here, which gives the column where the text itself begins.
    QCOMPARE(dueFormula().build(r).indexOf(QStringLiteral("  Acquisto: ")) + 12, 104);
}

void TestVisitorLines::dueListHoldsTheVisitorsTheDueRuleLetThrough() {
    TempFolder t;
    // With ten days' notice, 20/05 is announced from 10/05, the day asked for below, and 21/05
    // from 11/05, one day too late to be listed.
    writeBytes(t.path("Visitatori.pro"), visitor("Rossi", "Mario", "20/05/2014", "10") +
                                             visitor("Verdi", "Ugo", "21/05/2014", "10"));
    const QStringList lines =
        fillDueList(t.path("Visitatori.pro"), QDate(2014, 5, 10), t.disk()).lines.toStringList();
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.first().startsWith(QStringLiteral("Rossi Mario")));
}

void TestVisitorLines::dueListPassesOverAnUnreadableRecord() {
    TempFolder t;
    // Written by another program: a date that does not exist, a notice with a letter.
    writeBytes(t.path("Visitatori.pro"),
               visitor("Primo", "A") + visitor("Rotto", "B", "31/02/2014") +
                   visitor("Lettera", "C", "20/05/2014", "1a") + visitor("Quarto", "D"));
    const QStringList lines =
        fillDueList(t.path("Visitatori.pro"), QDate(2014, 6, 1), t.disk()).lines.toStringList();
    // The two records that cannot be read are skipped one by one: the good record after them is
    // still listed, in archive order.
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.at(0).startsWith(QStringLiteral("Primo A")));
    QVERIFY(lines.at(1).startsWith(QStringLiteral("Quarto D")));
    QVERIFY(
        fillDueList(t.path("manca/Visitatori.pro"), QDate(2014, 6, 1), t.disk()).lines.isEmpty());
}

void TestVisitorLines::searchFiltersAndMissingArchive() {
    TempFolder t;
    FilterSet none(A::layout());
    QVERIFY(searchRecords(t.path("Visitatori.pro"), none, visitorSearchFormula(), t.disk())
                .lines.isEmpty());
    // QFileInfo gives size 0 for a file that does not exist as well as for an empty one, so this
    // accepts either after the search.
    QCOMPARE(QFileInfo(t.path("Visitatori.pro")).size(), 0);

    writeBytes(t.path("Visitatori.pro"),
               visitor("Rossi", "Mario", "20/05/2014", "1", "Milano") +
                   visitor("Grossi", "Ada", "20/05/2014", "1", "Roma") +
                   visitor("ROSSINI", "Ugo", "20/05/2014", "1", "MILANO"));
    FilterSet rossiInMilano(A::layout());
    // Both filters must match, in any case and anywhere in the field: "ross" is in all three
    // surnames, but the second record is in Roma, which leaves two.
    rossiInMilano.add(A::Cognome, "ross");
    rossiInMilano.add(A::Zona, "milano");
    QCOMPARE(
        searchRecords(t.path("Visitatori.pro"), rossiInMilano, visitorSearchFormula(), t.disk())
            .lines.size(),
        2);
    FilterSet rossiBlank(A::layout());
    // The blank at the end of the key counts. Without it "rossi" would be found in all three
    // surnames; with it in none.
    rossiBlank.add(A::Cognome, "rossi ");
    QCOMPARE(searchRecords(t.path("Visitatori.pro"), rossiBlank, visitorSearchFormula(), t.disk())
                 .lines.size(),
             0);
}

void TestVisitorLines::aDueListCutShortSaysSo() {
    TempFolder t;
    QByteArray archive;
    for (int i = 1; i <= 600; ++i)
        archive += visitor(QStringLiteral("V%1").arg(i, 3, 10, QChar(u'0')), "N");
    writeBytes(t.path("Visitatori.pro"), archive);
    const ListLines whole = fillDueList(t.path("Visitatori.pro"), QDate(2014, 5, 10), t.disk());
    QCOMPARE(whole.lines.size(), 600);
    QVERIFY(whole.complete);
    // The limit of 1,048,576 is less than half of the archive, 600 records of 4043 bytes or
    // 2,425,800 in all.
    FailingReads share(t.root(), 1 << 20);
    const ListLines partial = fillDueList(t.path("Visitatori.pro"), QDate(2014, 5, 10), share);
    QVERIFY(!partial.complete);
    QVERIFY(partial.lines.size() > 0 && partial.lines.size() < 600);
    // The surnames run from V001 to V600, so a record skipped or out of order before the cut would
    // show up here.
    QCOMPARE(partial.lines.toStringList(), whole.lines.toStringList().first(partial.lines.size()));
}

QTEST_GUILESS_MAIN(TestVisitorLines)
#include "TestVisitorLines.moc"
