#include "../VisitorFixture.h"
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
    QCOMPARE(dueFormula().build(r).indexOf(QStringLiteral("  Acquisto: ")) + 12, 104);
}

void TestVisitorLines::dueListHoldsTheVisitorsTheDueRuleLetThrough() {
    TempFolder t;
    writeBytes(t.path("Visitatori.pro"), visitor("Rossi", "Mario", "20/05/2014", "10") +
                                             visitor("Verdi", "Ugo", "21/05/2014", "10"));
    const QStringList lines = fillDueList(t.path("Visitatori.pro"), QDate(2014, 5, 10));
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.first().startsWith(QStringLiteral("Rossi Mario")));
}

void TestVisitorLines::dueListPassesOverAnUnreadableRecord() {
    TempFolder t;
    // Written by another program: a date that does not exist, a notice with a letter.
    writeBytes(t.path("Visitatori.pro"),
               visitor("Primo", "A") + visitor("Rotto", "B", "31/02/2014") +
                   visitor("Lettera", "C", "20/05/2014", "1a") + visitor("Quarto", "D"));
    const QStringList lines = fillDueList(t.path("Visitatori.pro"), QDate(2014, 6, 1));
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.at(0).startsWith(QStringLiteral("Primo A")));
    QVERIFY(lines.at(1).startsWith(QStringLiteral("Quarto D")));
    QVERIFY(fillDueList(t.path("manca/Visitatori.pro"), QDate(2014, 6, 1)).isEmpty());
}

void TestVisitorLines::searchFiltersAndMissingArchive() {
    TempFolder t;
    FilterSet none(A::layout());
    QVERIFY(searchVisitors(t.path("Visitatori.pro"), none).isEmpty());
    QCOMPARE(QFileInfo(t.path("Visitatori.pro")).size(), 0);

    writeBytes(t.path("Visitatori.pro"),
               visitor("Rossi", "Mario", "20/05/2014", "1", "Milano") +
                   visitor("Grossi", "Ada", "20/05/2014", "1", "Roma") +
                   visitor("ROSSINI", "Ugo", "20/05/2014", "1", "MILANO"));
    FilterSet rossiInMilano(A::layout());
    rossiInMilano.add(A::Cognome, "ross");
    rossiInMilano.add(A::Zona, "milano");
    QCOMPARE(searchVisitors(t.path("Visitatori.pro"), rossiInMilano).size(), 2);
    FilterSet rossiBlank(A::layout());
    rossiBlank.add(A::Cognome, "rossi ");
    QCOMPARE(searchVisitors(t.path("Visitatori.pro"), rossiBlank).size(), 0);
}

QTEST_GUILESS_MAIN(TestVisitorLines)
#include "TestVisitorLines.moc"
