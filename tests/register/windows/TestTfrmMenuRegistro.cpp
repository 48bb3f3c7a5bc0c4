/*
 * Drives the year selection window of the visit register as a user would, through clicks and keys
 * on widgets found by object name, and checks what it shows and where it leads. Each test builds
 * its own Gate, presents the window, acts, then reads three traces: the path and caption passed to
 * the callback, the windows the router was asked to show, and the message boxes recorded by the
 * services. An empty trace is evidence too: it proves that a refused or unrelated action went no
 * further.
 */
#include "Fakes.h"
#include "register/core/VisitRules.h"
#include "register/windows/TfrmMenuRegistro.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace quarvenda;
using namespace quarvenda::test;

namespace {

// The order of members matters: the window is built last, from services and a router that must
// already exist, and its callback writes into path and caption. Both strings stay empty until the
// callback runs, which the tests use to tell whether a year was opened.
struct Gate {
    TestServices t;
    RecordingRouter router;
    QString path, caption;
    TfrmMenuRegistro menu{t.services, router, [this](const QString& p, const QString& c) {
                              path = p;
                              caption = c;
                          }};
    // Looked up by object name at run time, so renaming the widget still compiles and only shows
    // when the tests run.
    QLineEdit* year() const { return menu.findChild<QLineEdit*>("txtAnnoFatture"); }
    void press(const char* name) {
        QTest::mouseClick(menu.findChild<QPushButton*>(name), Qt::LeftButton);
    }
};

} // namespace

// Qt Test runs each private slot as a test; the slot ending in _data supplies the rows for the
// slot of the same name without that ending.
class TestTfrmMenuRegistro : public QObject {
    Q_OBJECT
private slots:
    void arrivalShowsTheCurrentYear();
    void apriOpensTheYearFileOfTheVisitForm();
    void apriRefusesAnythingButFourDigits_data();
    void apriRefusesAnythingButFourDigits();
    void statisticsLeaveTheVisitFormAlone();
    void exitPictureGoesBackToTheStartMenu();
    void returnGoesToApriWithoutPressingIt();
    void helpShowsTheRegisterTopic();
};

void TestTfrmMenuRegistro::arrivalShowsTheCurrentYear() {
    Gate g;
    g.menu.present();
    QCOMPARE(g.year()->text(), QStringLiteral("2014"));
    QCOMPARE(g.year()->maxLength(), 4);
    // Asks the window for its focus child, not the application, so the check does not depend on
    // the window being active.
    QCOMPARE(g.menu.focusWidget(), g.year());
    QCOMPARE(g.menu.findChild<QLabel*>("lblMemory")->text(), QStringLiteral("avvio"));
    QCOMPARE(g.menu.windowTitle(), QStringLiteral(" Quarvenda - Archivio Visite"));

    // A half-typed year is left behind and the clock moves on. The next arrival must read the
    // clock again and replace "19" with "2026".
    g.year()->setText("19");
    g.menu.hide();
    g.t.clock.date = QDate(2026, 12, 16);
    g.menu.present();
    QCOMPARE(g.year()->text(), QStringLiteral("2026"));
}

void TestTfrmMenuRegistro::apriOpensTheYearFileOfTheVisitForm() {
    Gate g;
    g.menu.present();
    g.year()->setText("1999");
    g.press("btnApriFatture");
    // The year becomes the file name inside the data folder, 1999 giving 1999.vis, and is also
    // added to the window title as "anno 1999".
    QCOMPARE(g.path, g.t.path("1999.vis"));
    QCOMPARE(g.caption, QStringLiteral(" Quarvenda - Archivio Visite anno 1999"));
    QCOMPARE(g.router.shown, QList{Resident::Registro});
    QVERIFY(!g.menu.isVisible());
    QVERIFY(g.t.messages.shown.isEmpty());
    QVERIFY(!QFile::exists(g.path)); // the file is left to the visit form
}

void TestTfrmMenuRegistro::apriRefusesAnythingButFourDigits_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("three digits") << "201";
    QTest::newRow("empty") << "";
    // This row and the next are exactly four characters long, so they pass a length check and fit
    // the limit of the edit. Only a test of each character for being a digit turns them down.
    QTest::newRow("pasted path") << "../x";
    QTest::newRow("pasted blanks") << " 14 ";
}

void TestTfrmMenuRegistro::apriRefusesAnythingButFourDigits() {
    QFETCH(QString, text);
    Gate g;
    g.menu.present();
    g.year()->setText(text); // as if pasted through the context menu
    g.press("btnApriFatture");
    QCOMPARE(
        g.t.messages.shown,
        QList{Message::typed(MessageKind::Warning,
                             "Attenzione: indicare l'anno solare utilizzando quattro cifre.")});
    QCOMPARE(g.menu.focusWidget(), g.year());
    // The refusal comes before the callback and before any change of window, so the user stays
    // here with the focus on the year.
    QVERIFY(g.path.isEmpty());
    QVERIFY(g.router.shown.isEmpty());
    QVERIFY(g.menu.isVisible());
}

void TestTfrmMenuRegistro::statisticsLeaveTheVisitFormAlone() {
    Gate g;
    g.menu.present();
    g.press("btnApriRiepStats");
    QCOMPARE(g.router.shown, QList{Resident::Statistiche});
    QVERIFY(g.path.isEmpty());
    QVERIFY(!g.menu.isVisible());
}

void TestTfrmMenuRegistro::exitPictureGoesBackToTheStartMenu() {
    Gate g;
    g.menu.present();
    g.press("btnApriRiepStats");
    // The previous click hid the window, so it has to be shown again before its picture can be
    // clicked. The router keeps both requests, hence the two entries compared below.
    g.menu.present(); // a new arrival puts "avvio" back
    QTest::mouseClick(g.menu.findChild<QWidget*>("imgEsci"), Qt::LeftButton);
    QCOMPARE(g.router.shown, (QList{Resident::Statistiche, Resident::Avvio}));
    QVERIFY(!g.menu.isVisible());
}

void TestTfrmMenuRegistro::returnGoesToApriWithoutPressingIt() {
    Gate g;
    g.menu.present();
    g.menu.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&g.menu));
    // With "2014" selected, the first key replaces it; otherwise the four characters already there
    // would leave no room for new ones.
    g.year()->selectAll();
    // The letter and the blank are dropped as they are typed: 2, 0, 1 and 5 remain, giving "2015".
    QTest::keyClicks(g.year(), "2a0 15");
    QCOMPARE(g.year()->text(), QStringLiteral("2015"));
    QTest::keyClick(g.year(), Qt::Key_Return);
    QCOMPARE(g.menu.focusWidget(), g.menu.findChild<QPushButton*>("btnApriFatture"));
    QVERIFY(g.router.shown.isEmpty());
}

void TestTfrmMenuRegistro::helpShowsTheRegisterTopic() {
    Gate g;
    g.menu.present();
    const ShownHelp shown = helpOpenedBy(
        [&] { QTest::mouseClick(g.menu.findChild<QWidget*>("imgGuida"), Qt::LeftButton); });
    QCOMPARE(shown.title, QStringLiteral("Archivio Visite."));
    QCOMPARE(shown.area, QStringLiteral("Archivio Visite · ingressi e uscite"));
    // A blank line separates the paragraphs. The count is compared first because a failed
    // comparison leaves the test, so at(4) is not reached on a shorter list.
    const QStringList paragraphs = shown.text.split(QStringLiteral("\n\n"));
    QCOMPARE(paragraphs.size(), 8);
    QCOMPARE(paragraphs.at(4),
             QStringLiteral(
                 "Ingresso con la tessera sanitaria. Sul retro della tessera sanitaria il codice "
                 "fiscale è stampato anche come codice a barre. Quando arriva un Visitatore, si "
                 "legge quel codice con uno scanner nella finestra di scelta dell'anno o nella "
                 "scheda della visita, anche mentre si sta scrivendo in un altro campo, che resta "
                 "com'era. Se il codice fiscale è nell'Archivio Anagrafico, si apre una nuova "
                 "scheda con i dati del Visitatore, la data e l'ora correnti: basta scrivere il "
                 "motivo della visita e premere Salva. Se l'archivio contiene più schede con quel "
                 "codice, si apre la ricerca dei Visitatori per scegliere quella giusta con un "
                 "doppio clic. Se il codice non è in archivio, la nuova scheda porta il codice "
                 "fiscale, la data e l'ora, e si completano gli altri dati. Se la scheda sullo "
                 "schermo ha modifiche non salvate, il programma chiede prima se lasciarla. Nella "
                 "ricerca delle visite il codice letto riempie il campo del codice fiscale e "
                 "avvia la ricerca. Un codice con il carattere di controllo errato non è "
                 "riconosciuto e resta scritto nel campo, come se fosse stato digitato."));
    QCOMPARE(paragraphs.first(),
             QStringLiteral("L'Archivio Visite registra gli ingressi e le uscite dei Visitatori. "
                            "Per ogni visita si annotano la data e l'ora d'ingresso, l'operatore "
                            "che l'ha registrata, il cognome, il nome e il codice fiscale del "
                            "Visitatore, il motivo della visita, il numero della tessera "
                            "consegnata, il documento di riconoscimento, il cellulare e le note; "
                            "all'uscita la data, l'ora e l'operatore. Le visite di ogni anno "
                            "solare sono conservate in un archivio distinto."));
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here, after the definition.
QTEST_MAIN(TestTfrmMenuRegistro)
#include "TestTfrmMenuRegistro.moc"
