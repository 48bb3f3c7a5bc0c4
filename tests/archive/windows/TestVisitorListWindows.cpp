/*
 * Checks that a record picked in a list window arrives complete in the archive form. Each test
 * writes a Visitatori.pro file, opens the form, then opens a list window whose callback passes the
 * chosen texts and position to the form's loadCard. A double click on a row drives that callback,
 * and the form's widgets show what came through. The due list is also tried on a data folder with
 * no archive in it.
 */
#include "../VisitorFixture.h"
#include "Drive.h"
#include "Fakes.h"
#include "archive/windows/TfrmAnagrafica.h"
#include "archive/windows/TfrmDaRinnovare.h"
#include "archive/windows/TfrmTrovaClienti.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

using namespace quarvenda;
using namespace quarvenda::test;
using A = TSchedaAnagrafica;

class TestVisitorListWindows : public QObject {
    Q_OBJECT
private slots:
    void searchHandsTheWholeRecordToTheArchiveForm();
    void dueListHandsTheRecordToTheArchiveForm();
};

void TestVisitorListWindows::searchHandsTheWholeRecordToTheArchiveForm() {
    TestServices t;
    RecordingRouter router;
    // Rossi is written second so that the position handed over (2) differs from the row clicked in
    // the result list (0); mixing up the two would show.
    writeBytes(t.path("Visitatori.pro"), visitor("Verdi", "Ugo") + visitor("Rossi", "Mario"));
    TfrmAnagrafica form(t.services, router);
    form.present();

    // The callback holds the form by reference, so the form is declared first and is destroyed
    // after the window that may call it.
    TfrmTrovaClienti search(t.services, &form,
                            [&form](VisitorChoice choice, const VisitorTexts& v, int p) {
                                if (choice == VisitorChoice::Clienti)
                                    form.loadCard(v, p);
                            });
    search.setChoice(VisitorChoice::Clienti);
    QCOMPARE(search.findChild<QLabel*>("lblMemory")->text(), QStringLiteral("clienti"));
    search.show();
    QCOMPARE(search.windowTitle(), QStringLiteral(" Trova Visitatori in archivio"));
    // Upper case on purpose: the search must find the stored "Rossi" whatever the case typed.
    search.findChild<QLineEdit*>("txtCognome")->setText("ROSSI");
    QTest::mouseClick(search.findChild<QPushButton*>("btnCerca"), Qt::LeftButton);
    QCOMPARE(search.lines().size(), 1);
    doubleClickRow(&search, 0);

    QCOMPARE(form.findChild<QLabel*>("lblPosizione")->text(), QStringLiteral("2"));
    QCOMPARE(form.findChild<QLineEdit*>("txtCognome")->text(), QStringLiteral("Rossi"));
    QCOMPARE(form.findChild<QComboBox*>("txtProvRes")->currentText(), QStringLiteral("MI"));
    QCOMPARE(form.findChild<QLineEdit*>("txtRata")->text(), QStringLiteral("150,00"));
    QCOMPARE(form.findChild<QLabel*>("lblFile02")->text(), QStringLiteral("/srv/doc.pdf"));
}

void TestVisitorListWindows::dueListHandsTheRecordToTheArchiveForm() {
    TestServices t;
    RecordingRouter router;
    // The two records differ in surname, name and due date. The list must show the one dated
    // 20/05/2014 and leave out the one a month later.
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
    // Choosing a row also closes the list, unlike a plain selection.
    QVERIFY(!due.isVisible());
    QCOMPARE(form.findChild<QLabel*>("lblPosizione")->text(), QStringLiteral("1"));
    QCOMPARE(form.findChild<QLineEdit*>("txtScadenza")->text(), QStringLiteral("20/05/2014"));

    TestServices empty;
    TfrmDaRinnovare none(empty.services, nullptr, [](const VisitorTexts&, int) {});
    none.show();
    // Showing the window on an empty folder creates the archive file; the list is then empty and a
    // search in it gives a message instead of running.
    QVERIFY(QFile::exists(empty.path("Visitatori.pro")));
    QTest::mouseClick(none.findChild<QPushButton*>("btnTrova"), Qt::LeftButton);
    QCOMPARE(empty.messages.last().text,
             QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
}

QTEST_MAIN(TestVisitorListWindows)
#include "TestVisitorListWindows.moc"
