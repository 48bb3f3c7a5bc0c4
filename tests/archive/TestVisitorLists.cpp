/*
 * Tests the visitor search and the list of instalments due, first as plain functions over an
 * archive file, then through their windows. An archive is built by joining the bytes of visitor()
 * records, so a record's place in the sum is its position in the file. In the window tests a
 * double click on a line hands the card and its position to a callback, which loads them into the
 * archive form.
 */
#include "Fakes.h"
#include "archive/TfrmAnagrafica.h"
#include "archive/VisitorLists.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

using namespace quarvenda;
using namespace quarvenda::test;
using A = TSchedaAnagrafica;

namespace {

// With the defaults the instalment is due on 20 May 2014 with ten days of notice, so the visitor
// is listed from 10 May on.
QByteArray visitor(const QString& surname, const QString& name,
                   const QString& scadenza = "20/05/2014", const QString& preavviso = "10",
                   const QString& zona = {}) {
    A r;
    r.setText(A::Cognome, surname);
    r.setText(A::Nome, name);
    r.setText(A::CodFisc, "RSSMRA80A01H501U");
    r.setText(A::Zona, zona);
    r.setText(A::Recapito, "ufficio");
    r.setText(A::Note, "cliente storico");
    r.setText(A::Decorrenza, "01/01/2014");
    r.setText(A::Scadenza, scadenza);
    r.setText(A::Preavviso, preavviso);
    r.setText(A::Rata, "150,00");
    r.setText(A::Acquisto, "Abbonamento sala");
    r.setText(A::ProvRes, "MI");
    r.setText(A::File02, "/srv/doc.pdf");
    return r.bytes();
}

// The click goes to the viewport, which receives an item view's mouse events and whose coordinates
// visualRect() uses. The list must be shown and filled before this is called.
void doubleClickRow(QWidget* w, int row) {
    auto* list = w->findChild<QListView*>("lstRecords");
    const QModelIndex index = list->model()->index(row, 0);
    list->setCurrentIndex(index);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
}

} // namespace

class TestVisitorLists : public QObject {
    Q_OBJECT
private slots:
    void lineFormulas();
    void dueListAroundItsEdges_data();
    void dueListAroundItsEdges();
    void dueListStopsAtAnUnreadableRecord();
    void searchFiltersAndMissingArchive();
    void searchHandsTheWholeRecordToTheArchiveForm();
    void dueListHandsTheRecordToTheArchiveForm();
};

void TestVisitorLists::lineFormulas() {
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

void TestVisitorLists::dueListAroundItsEdges_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<bool>("listed");
    // 20 May less ten days is 10 May, the first day on the list; the next row tries the day
    // before.
    QTest::newRow("ten days before") << QDate(2014, 5, 10) << "10" << true;
    QTest::newRow("eleven days before") << QDate(2014, 5, 9) << "10" << false;
    // An instalment long past its date stays listed: the rule has a first day but no last one.
    QTest::newRow("a year later") << QDate(2015, 5, 20) << "10" << true;
    QTest::newRow("no notice, on the day") << QDate(2014, 5, 20) << "0" << true;
    QTest::newRow("no notice, the day before") << QDate(2014, 5, 19) << "0" << false;
}

void TestVisitorLists::dueListAroundItsEdges() {
    QFETCH(QDate, today);
    QFETCH(QString, notice);
    QFETCH(bool, listed);
    TestServices t;
    writeBytes(t.path("Visitatori.pro"), visitor("Rossi", "Mario", "20/05/2014", notice));
    QCOMPARE(fillDueList(t.path("Visitatori.pro"), today).size(), listed ? 1 : 0);
}

void TestVisitorLists::dueListStopsAtAnUnreadableRecord() {
    TestServices t;
    // The middle card has a date that does not exist, and the list ends there. "Terzo" would be
    // due on 1 June but is not reached, so only "Primo" comes back.
    writeBytes(t.path("Visitatori.pro"),
               visitor("Primo", "A") + visitor("Rotto", "B", "31/02/2014") + visitor("Terzo", "C"));
    const QStringList lines = fillDueList(t.path("Visitatori.pro"), QDate(2014, 6, 1));
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.first().startsWith(QStringLiteral("Primo A")));
    // A path in a folder that does not exist gives an empty list, not a failure.
    QVERIFY(fillDueList(t.path("manca/Visitatori.pro"), QDate(2014, 6, 1)).isEmpty());
}

void TestVisitorLists::searchFiltersAndMissingArchive() {
    TestServices t;
    FilterSet none(A::layout());
    QVERIFY(searchVisitors(t.path("Visitatori.pro"), none).isEmpty());
    QCOMPARE(QFileInfo(t.path("Visitatori.pro")).size(), 0);

    writeBytes(t.path("Visitatori.pro"),
               visitor("Rossi", "Mario", "20/05/2014", "1", "Milano") +
                   visitor("Grossi", "Ada", "20/05/2014", "1", "Roma") +
                   visitor("ROSSINI", "Ugo", "20/05/2014", "1", "MILANO"));
    // Both filters must hold, and case does not matter: "Rossi" in "Milano" and "ROSSINI" in
    // "MILANO" pass, while "Grossi" fails on "Roma".
    FilterSet rossiInMilano(A::layout());
    rossiInMilano.add(A::Cognome, "ross");
    rossiInMilano.add(A::Zona, "milano");
    QCOMPARE(searchVisitors(t.path("Visitatori.pro"), rossiInMilano).size(), 2);
    // The blank after "rossi" is part of what is searched for, so neither "Rossi" nor "ROSSINI"
    // matches.
    FilterSet rossiBlank(A::layout());
    rossiBlank.add(A::Cognome, "rossi ");
    QCOMPARE(searchVisitors(t.path("Visitatori.pro"), rossiBlank).size(), 0);
}

void TestVisitorLists::searchHandsTheWholeRecordToTheArchiveForm() {
    TestServices t;
    RecordingRouter router;
    // The wanted visitor stands second, so that its position in the archive (2) differs from its
    // row in the result (0) and a mix-up would show.
    writeBytes(t.path("Visitatori.pro"), visitor("Verdi", "Ugo") + visitor("Rossi", "Mario"));
    TfrmAnagrafica form(t.services, router);
    form.present();

    // The callback holds a reference to form, which is declared earlier and so outlives the search
    // window.
    TfrmTrovaClienti search(t.services, &form,
                            [&form](const QString& word, const VisitorTexts& v, int p) {
                                if (word == u"clienti")
                                    form.loadCard(v, p);
                            });
    // The marker comes back as the callback's first argument; without the expected word the card
    // is not loaded.
    search.setMarker("clienti");
    search.show();
    QCOMPARE(search.windowTitle(), QStringLiteral(" Trova Visitatori in archivio"));
    search.findChild<QLineEdit*>("txtCognome")->setText("ROSSI");
    QTest::mouseClick(search.findChild<QPushButton*>("btnCerca"), Qt::LeftButton);
    QCOMPARE(search.lines().size(), 1);
    doubleClickRow(&search, 0);

    QCOMPARE(form.findChild<QLabel*>("lblPosizione")->text(), QStringLiteral("2"));
    QCOMPARE(form.findChild<QLineEdit*>("txtCognome")->text(), QStringLiteral("Rossi"));
    // The province and the linked file do not appear in the search line, so finding them in the
    // form shows that the whole card was handed over.
    QCOMPARE(form.findChild<QComboBox*>("txtProvRes")->currentText(), QStringLiteral("MI"));
    QCOMPARE(form.findChild<QLineEdit*>("txtRata")->text(), QStringLiteral("150,00"));
    QCOMPARE(form.findChild<QLabel*>("lblFile02")->text(), QStringLiteral("/srv/doc.pdf"));
}

void TestVisitorLists::dueListHandsTheRecordToTheArchiveForm() {
    TestServices t;
    RecordingRouter router;
    // With no notice the cards are due from 20 May and 20 June. Only one is expected, so the day
    // given by TestServices must lie between these dates.
    writeBytes(t.path("Visitatori.pro"), visitor("Rossi", "Mario", "20/05/2014", "0") +
                                             visitor("Verdi", "Ugo", "20/06/2014", "0"));
    TfrmAnagrafica form(t.services, router);
    form.present();
    TfrmDaRinnovare due(t.services, &form,
                        [&form](const VisitorTexts& v, int p) { form.loadCard(v, p); });
    due.show();
    QCOMPARE(due.lines().size(), 1);
    QVERIFY(due.lines().first().contains(QStringLiteral("  Rata: € 150,00")));
    doubleClickRow(&due, 0);
    // Picking a line also closes the list.
    QVERIFY(!due.isVisible());
    QCOMPARE(form.findChild<QLabel*>("lblPosizione")->text(), QStringLiteral("1"));
    QCOMPARE(form.findChild<QLineEdit*>("txtScadenza")->text(), QStringLiteral("20/05/2014"));

    // A second, separate folder without an archive: showing the list must leave the file in place,
    // and searching the empty list must give a message.
    TestServices empty;
    TfrmDaRinnovare none(empty.services, nullptr, [](const VisitorTexts&, int) {});
    none.show();
    QVERIFY(QFile::exists(empty.path("Visitatori.pro")));
    QTest::mouseClick(none.findChild<QPushButton*>("btnTrova"), Qt::LeftButton);
    QCOMPARE(empty.messages.last().text,
             QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
}

// The windows need a full QApplication, which this macro creates.
QTEST_MAIN(TestVisitorLists)
#include "TestVisitorLists.moc"
