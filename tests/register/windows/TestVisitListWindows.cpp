/*
 * Drives the windows that list visits, and the visitor search, against archive files written into
 * a temporary folder. A typical test puts the file in place, shows a window built with a
 * TestServices and a Picked, works it by mouse or keyboard, and then looks at its lines, the
 * messages, the visits handed back or the printed PDF. A list reads its file when shown, a search
 * when "Cerca" is pressed, so the services must be set up by then. Some tests hold the reading on
 * another thread, and the last ones change the file under an open window and move the ticker by
 * hand.
 */
#include "FailingDisk.h"
#include "Fakes.h"
#include "archive/core/TSchedaAnagrafica.h"
#include "archive/windows/TfrmDaRinnovare.h"
#include "archive/windows/TfrmTrovaClienti.h"
#include "register/core/VisitLines.h"
#include "register/windows/TfrmEntratiOggi.h"
#include "register/windows/TfrmNonUsciti.h"
#include "register/windows/TfrmRegistro.h"
#include "register/windows/TfrmTrovaVisite.h"
#include "register/windows/TfrmUscitiOggi.h"
#include "widgets/AreaStrip.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <sys/stat.h>

using namespace quarvenda;
using namespace quarvenda::test;
using F = TSchedaVisita;

namespace {

// Bytes of one visit entered on 20/05/2014, which is today for the test services. An empty exit
// date leaves the exit time empty too, so the visitor is still inside. Records have one fixed
// size, so results added end to end make a year file.
QByteArray visit(const QString& surname, const QString& name, const QString& dataUsc = {},
                 const QString& note = {}) {
    F r;
    r.setText(F::DataEnt, "20/05/2014");
    r.setText(F::OraEnt, "09:00");
    r.setText(F::Cognome, surname);
    r.setText(F::Nome, name);
    r.setText(F::DataUsc, dataUsc);
    r.setText(F::OraUsc, dataUsc.isEmpty() ? QString() : QStringLiteral("10:00"));
    r.setText(F::Note, note);
    return r.bytes();
}

// A year of `count` visits "V001"... in order, numbered to the same width.
QByteArray numberedYear(int count) {
    QByteArray year;
    // The width follows the count: 3000 gives V0001 to V3000, and the order by name is then the
    // order in the file. Without the zeros V10 would sort before V2.
    const int width = int(QString::number(count).size());
    for (int i = 1; i <= count; ++i)
        year += visit(QStringLiteral("V%1").arg(i, width, 10, QChar(u'0')), "N");
    return year;
}

// Keeps what a window hands back: the positions in the order they came, and the texts of the last
// visit.
struct Picked {
    QList<int> positions;
    VisitTexts last;
    // The function returned holds a pointer to this object, so a Picked has to stay where it is
    // and outlive the window that received the function.
    VisitHandBack handBack() {
        return [this](const VisitTexts& t, int p) {
            positions.append(p);
            last = t;
        };
    }
};

QListView* listOf(QWidget* w) {
    return w->findChild<QListView*>("lstRecords");
}

void press(QWidget* w, const char* name) {
    // The button must be there and visible, so that a test cannot press what a user could not
    // reach. The name in the failure tells which button it was.
    auto* button = w->findChild<QPushButton*>(name);
    QVERIFY2(button && button->isVisible(), name);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Visits numbered in their surnames, `digits` wide, written from the last to
// the first: a list sorted by name turns them round.
QByteArray visitsFromTheLast(int count, const QString& surname, int digits, const QString& name) {
    QByteArray visits;
    for (int i = count; i >= 1; --i)
        visits += visit(surname + QStringLiteral("%1").arg(i, digits, 10, QChar(u'0')), name);
    return visits;
}

// The year 2014 shown by the visit search ("Cerca" pressed) or by the list
// of those not yet exited.
std::unique_ptr<RecordListWindow> yearShown(TestServices& t, Picked& picked, bool search) {
    // The window has no parent, so this pointer is its one owner. The services and the Picked
    // passed in have to outlive it.
    std::unique_ptr<RecordListWindow> window;
    if (search) {
        auto* w = new TfrmTrovaVisite(t.services, nullptr, t.path("2014.vis"), picked.handBack());
        w->setOpener(VisitSearchOpener::Registro);
        window.reset(w);
        window->show();
        press(window.get(), "btnCerca");
    } else {
        // This list reads the year as soon as it is shown, whereas the search above waits for its
        // button.
        window = std::make_unique<TfrmNonUsciti>(t.services, nullptr, t.path("2014.vis"),
                                                 picked.handBack());
        window->show();
    }
    return window;
}

} // namespace

class TestVisitListWindows : public QObject {
    Q_OBJECT
private slots:
    void theListsFollowAnotherDesksSaves_data();
    void theListsFollowAnotherDesksSaves();
    void aListThatCannotBeReadAgainKeepsItsLines();
    void listShowsItsVisitsSorted();
    void doubleClickHandsBackTheLaterOfEqualLines_data();
    void doubleClickHandsBackTheLaterOfEqualLines();
    void doubleClickFindsARecordThatLeftTheList();
    void emptyListAnswersTrovaAndClosesOnDoubleClick();
    void reportPrintsEveryLineAcrossPages();
    void searchListsWhatEveryFilterFinds();
    void aBigYearIsListedWholeAndSorted();
    void searchOnAMissingYearCreatesIt();
    void searchFailureKeepsTheFilters();
    void searchHandsBackOnlyForRegistro();
    void exitIsRecordedThroughTheListOfThoseInside();
    void importsFromTheArchiveFillTheCard();
    void escLeavesTheSearchOpenWithItsFilters();
    void aWindowClosedDuringItsWorkGoesAtOnce_data();
    void aWindowClosedDuringItsWorkGoesAtOnce();
    void aHandBackOnASlowShareKeepsTheWindowAlive();
    void aDoubleClickOnCercaPrintsNothing();
    void aReportThatCannotBePrintedSaysSo();
    void eachStripNamesItsOwnArea();
    void listsCutShortShowWhatTheyReadAndWarn_data();
    void listsCutShortShowWhatTheyReadAndWarn();
    void aYearThatIsNoFileIsToldNeverListedEmpty_data();
    void aYearThatIsNoFileIsToldNeverListedEmpty();
    void aSearchWindowGoesAwayCleanlyAfterAFailedSearch();
    void doubleClickBelowTheLinesDoesNothing();
    void aSearchOnASlowShareKeepsTheWindowAlive();
    void theSearchListsItsLinesInOrder();
};

// Two lists over one file: Bianchi has an exit date, so that visit is left out of the first list
// and is the sole line of the second. "rossi" before "Verdi" shows that sorting ignores case,
// since plain character order puts capitals first.
void TestVisitListWindows::listShowsItsVisitsSorted() {
    TestServices t;
    writeBytes(t.path("2014.vis"), visit("Verdi", "Ugo") + visit("rossi", "Mario") +
                                       visit("Bianchi", "Laura", "20/05/2014"));
    Picked picked;
    TfrmNonUsciti inside(t.services, nullptr, t.path("2014.vis"), picked.handBack());
    inside.show();
    QCOMPARE(inside.windowTitle(), QStringLiteral(" Visitatori non ancora usciti"));
    QCOMPARE(inside.lines().size(), 2);
    QVERIFY(inside.lines()[0].startsWith(QStringLiteral("rossi Mario")));
    QVERIFY(inside.lines()[1].startsWith(QStringLiteral("Verdi Ugo")));
    QCOMPARE(inside.focusWidget(), inside.findChild<QLineEdit*>("txtTrova"));

    TfrmUscitiOggi left(t.services, nullptr, t.path("2014.vis"), picked.handBack());
    left.show();
    QCOMPARE(left.lines().size(), 1);
    QVERIFY(left.lines()[0].startsWith(QStringLiteral("Bianchi Laura")));

    // The quick find walks the list.
    inside.findChild<QLineEdit*>("txtTrova")->setText("verdi");
    press(&inside, "btnTrova");
    QCOMPARE(listOf(&inside)->currentIndex().row(), 1);
}

void TestVisitListWindows::doubleClickHandsBackTheLaterOfEqualLines_data() {
    QTest::addColumn<int>("key"); // none: a double-click
    QTest::newRow("double-click") << 0;
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter of the keypad") << int(Qt::Key_Enter);
}

void TestVisitListWindows::doubleClickHandsBackTheLaterOfEqualLines() {
    // Both Rossi visits give the same line, because the note is not part of it. The window hands
    // back each match in file order, position 1 and then 3, so the later one is what the receiver
    // is left with.
    QFETCH(int, key);
    TestServices t;
    writeBytes(t.path("2014.vis"), visit("Rossi", "Mario") + visit("Verdi", "Ugo") +
                                       visit("Rossi", "Mario", {}, "bis"));
    Picked picked;
    TfrmEntratiOggi today(t.services, nullptr, t.path("2014.vis"), picked.handBack());
    today.show();
    QCOMPARE(today.lines().size(), 3);
    if (key == 0) {
        doubleClickRow(&today, 0);
    } else {
        auto* list = listOf(&today);
        // The keys act on the current row, so row 0 is made current and the list gets the focus
        // before the key is sent.
        list->setCurrentIndex(list->model()->index(0, 0));
        list->setFocus();
        QTest::keyClick(list, Qt::Key(key));
    }
    QCOMPARE(picked.positions, (QList<int>{1, 3}));
    QCOMPARE(picked.last[F::Note], QStringLiteral("bis"));
    QVERIFY(!today.isVisible());
    QVERIFY(today.lines().isEmpty());
}

void TestVisitListWindows::doubleClickFindsARecordThatLeftTheList() {
    TestServices t;
    writeBytes(t.path("2014.vis"), visit("Rossi", "Mario"));
    Picked picked;
    TfrmNonUsciti inside(t.services, nullptr, t.path("2014.vis"), picked.handBack());
    inside.show();
    // The row is still on screen, as nothing moves the ticker, while the file already holds the
    // exit. The double-click must hand back what is on disk now, not what was there when the list
    // was made.
    writeBytes(t.path("2014.vis"), visit("Rossi", "Mario", "20/05/2014")); // left meanwhile
    doubleClickRow(&inside, 0);
    QCOMPARE(picked.positions, QList<int>{1});
    QCOMPARE(picked.last[F::DataUsc], QStringLiteral("20/05/2014"));
}

void TestVisitListWindows::emptyListAnswersTrovaAndClosesOnDoubleClick() {
    TestServices t;
    Picked picked;
    TfrmNonUsciti inside(t.services, nullptr, t.path("2014.vis"), picked.handBack());
    inside.show();
    // Showing the list on a missing year creates the file and leaves the list empty.
    QVERIFY(QFile::exists(t.path("2014.vis")));
    press(&inside, "btnTrova");
    QCOMPARE(t.messages.shown,
             QList{Message::plain("Ricerca non applicabile: la lista non contiene nessuna voce.")});
    // With no row to aim at, the click goes to a point of the viewport. On an empty list this
    // closes the window with no hand-back and no second message, whereas blank space below
    // existing lines does nothing.
    QTest::mouseDClick(listOf(&inside)->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(!inside.isVisible());
    QVERIFY(picked.positions.isEmpty());
    QCOMPARE(t.messages.shown.size(), 1);
}

void TestVisitListWindows::reportPrintsEveryLineAcrossPages() {
    TestServices t;
    // Sixty lines need two pages and the file is in reverse order, so the page break and the
    // sorting are tested together.
    writeBytes(t.path("2014.vis"), visitsFromTheLast(60, "Visitatore", 3, "X"));
    Picked picked;
    TfrmEntratiOggi today(t.services, nullptr, t.path("2014.vis"), picked.handBack());
    today.show();
    press(&today, "btnStampa");
    QCOMPARE(t.printer.printed.size(), 1);

    const QStringList pages = pdfPages(t.printer.printed.first());
    QCOMPARE(pages.size(), 2);
    QStringList seen;
    for (const QString& page : pages) {
        QVERIFY(page.contains(QStringLiteral("Visitatori entrati in data 20/05/2014")));
        QVERIFY(page.contains(QStringLiteral("Stampa eseguita in data 20/05/2014")));
        // The digit tells a visit from the heading: "Visitatore0" does not match "Visitatori
        // entrati". Thirteen characters take the ten letters and three digits of "Visitatore001".
        for (const QString& text : page.split(u'\n'))
            if (text.trimmed().startsWith(QStringLiteral("Visitatore0")))
                seen.append(text.trimmed().left(13));
    }
    QStringList expected;
    for (int i = 1; i <= 60; ++i)
        expected.append(QStringLiteral("Visitatore%1").arg(i, 3, 10, QChar(u'0')));
    // One comparison over both pages catches a line lost, repeated or out of place where the page
    // changes.
    QCOMPARE(seen, expected);
    // The text of the line reaches the paper (pdftotext does not keep runs of blanks).
    const QStringList firstPage = pages.first().split(u'\n');
    const auto line = std::find_if(firstPage.begin(), firstPage.end(), [](const QString& l) {
        return l.trimmed().startsWith(QStringLiteral("Visitatore001"));
    });
    QVERIFY(line != firstPage.end());
    QCOMPARE(line->simplified(),
             QStringLiteral("Visitatore001 X Cel. Ora entrata: 09:00 Uscita: Ora:"));
}

void TestVisitListWindows::searchListsWhatEveryFilterFinds() {
    TestServices t;
    writeBytes(t.path("2014.vis"), visit("Rossi", "Mario") + visit("ROSSINI", "Anna") +
                                       visit("Verdi", "Ugo", {}, "rossi in nota"));
    Picked picked;
    TfrmTrovaVisite search(t.services, nullptr, t.path("2014.vis"), picked.handBack());
    search.setOpener(VisitSearchOpener::Registro);
    search.show();
    QCOMPARE(search.focusWidget(), search.findChild<QLineEdit*>("txtDataEnt"));
    QVERIFY(search.findChild<QWidget*>("panAvvio")->isVisible());
    QVERIFY(!search.findChild<QWidget*>("panContainer")->isVisible());

    // "ross" finds Rossi and ROSSINI whatever the case, and "an" then keeps Anna and drops Mario.
    // Verdi has "rossi" in the note, where the surname filter does not look.
    search.findChild<QLineEdit*>("txtCognome")->setText("ross");
    search.findChild<QLineEdit*>("txtNome")->setText("an");
    search.findChild<QLineEdit*>("txtNote")->setText("  ");
    press(&search, "btnCerca");
    // Counts the filters in use, not the visits found: surname and name make 2, as a note of
    // blanks is no filter. The number of visits found stands in lblTrovate.
    QCOMPARE(search.findChild<QLabel*>("lblConta")->text(), QStringLiteral("2"));
    QCOMPARE(search.lines().size(), 1);
    QVERIFY(search.lines().first().startsWith(QStringLiteral("ROSSINI Anna")));
    QCOMPARE(search.findChild<QLabel*>("lblTrovate")->text(),
             QStringLiteral("Il presente riepilogo contiene 1 schede."));
    QVERIFY(!search.findChild<QWidget*>("panAvvio")->isVisible());
    QVERIFY(search.findChild<QWidget*>("panContainer")->isVisible());
    QCOMPARE(search.focusWidget(), search.findChild<QLineEdit*>("txtTrova"));
}

void TestVisitListWindows::aBigYearIsListedWholeAndSorted() {
    // Big enough (9.5 MB) to be read in two stretches side by side.
    TestServices t;
    // 12000 records of 792 bytes are 9,504,000 bytes, running from V12000 down to V00001.
    writeBytes(t.path("2014.vis"), visitsFromTheLast(12000, "V", 5, "N"));
    Picked picked;
    TfrmTrovaVisite search(t.services, nullptr, t.path("2014.vis"), picked.handBack());
    search.show();
    press(&search, "btnCerca");
    QCOMPARE(search.findChild<QLabel*>("lblTrovate")->text(),
             QStringLiteral("Il presente riepilogo contiene 12000 schede."));
    QCOMPARE(search.lines().size(), 12000);
    QVERIFY(search.lines().first().startsWith(QStringLiteral("V00001 N ")));
    // The halves of the file change places in the sorted list, so the seam is checked on both
    // sides: V06000 opens the second half of the file and V06001 closes the first.
    QVERIFY(search.lines().at(5999).startsWith(QStringLiteral("V06000 N ")));
    QVERIFY(search.lines().at(6000).startsWith(QStringLiteral("V06001 N ")));
    QVERIFY(search.lines().last().startsWith(QStringLiteral("V12000 N ")));
    QVERIFY(t.messages.shown.isEmpty());
}

void TestVisitListWindows::searchOnAMissingYearCreatesIt() {
    TestServices t;
    Picked picked;
    TfrmTrovaVisite search(t.services, nullptr, t.path("2016.vis"), picked.handBack());
    search.show();
    press(&search, "btnCerca");
    // A missing year counts as an empty one: the search creates the file, reports 0 visits and
    // shows no message.
    QVERIFY(QFile::exists(t.path("2016.vis")));
    QCOMPARE(search.findChild<QLabel*>("lblTrovate")->text(),
             QStringLiteral("Il presente riepilogo contiene 0 schede."));
    QVERIFY(t.messages.shown.isEmpty());
}

void TestVisitListWindows::searchFailureKeepsTheFilters() {
    TestServices t;
    Picked picked;
    // The folder "manca" does not exist, so the year can be neither opened nor created. The
    // filters must stay on screen for another try.
    TfrmTrovaVisite search(t.services, nullptr, t.path("manca/2014.vis"), picked.handBack());
    search.show();
    press(&search, "btnCerca");
    QCOMPARE(t.messages.shown,
             QList{Message::plain("Attenzione: il sistema non permette di accedere all'archivio."
                                  "\n\r\n\rAccertarsi di possedere i privilegi di scrittura nella "
                                  "cartella dei dati \"" +
                                  QDir::cleanPath(t.folder.root()) + "\".")});
    QVERIFY(search.findChild<QWidget*>("panAvvio")->isVisible());
    QVERIFY(!search.findChild<QLabel*>("lblAttendere")->isVisible()); // the search has ended
}

void TestVisitListWindows::searchHandsBackOnlyForRegistro() {
    TestServices t;
    writeBytes(t.path("2014.vis"), visit("Rossi", "Mario"));
    // Both searches close on the double-click, but the hand-back is called for Registro alone. A
    // new Picked in each round keeps the results apart.
    for (const VisitSearchOpener opener : {VisitSearchOpener::Registro, VisitSearchOpener::Other}) {
        Picked picked;
        TfrmTrovaVisite search(t.services, nullptr, t.path("2014.vis"), picked.handBack());
        search.setOpener(opener);
        search.show();
        QCOMPARE(search.findChild<QLabel*>("lblMemory")->text(),
                 opener == VisitSearchOpener::Registro ? QStringLiteral("registro") : QString());
        press(&search, "btnCerca");
        doubleClickRow(&search, 0);
        QCOMPARE(picked.positions,
                 opener == VisitSearchOpener::Registro ? QList<int>{1} : QList<int>{});
        QVERIFY(!search.isVisible());
    }
}

void TestVisitListWindows::exitIsRecordedThroughTheListOfThoseInside() {
    TestServices t;
    RecordingRouter router;
    // File order and list order differ: Rossi is second in the file and first in the list. The
    // form must show 2, the place in the file, because saving writes there.
    writeBytes(t.path("2014.vis"), visit("Verdi", "Ugo") + visit("Rossi", "Mario"));
    TfrmRegistro form(t.services, router);
    form.setYearFile(t.path("2014.vis"), " Quarvenda - Archivio Visite anno 2014");
    form.present();

    onNextModal([](QWidget* list) {
        QCOMPARE(list->objectName(), QStringLiteral("TfrmNonUsciti"));
        doubleClickRow(list, 0); // Rossi Mario, sorted first
    });
    QTest::mouseClick(form.findChild<QPushButton*>("btnNonUsciti"), Qt::LeftButton);
    QCOMPARE(form.findChild<QLabel*>("lblPosizione")->text(), QStringLiteral("2"));
    QCOMPARE(form.findChild<QLineEdit*>("txtCognome")->text(), QStringLiteral("Rossi"));

    // These two controls fill in the exit date and time on the form. Nothing reaches the file
    // until "btnSalva" is pressed.
    QTest::mouseClick(form.findChild<QWidget*>("impDataUsc"), Qt::LeftButton);
    QTest::mouseClick(form.findChild<QWidget*>("impOraUscita"), Qt::LeftButton);
    QTest::mouseClick(form.findChild<QPushButton*>("btnSalva"), Qt::LeftButton);
    QCOMPARE(t.messages.last().text,
             QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in "
                            "archivio."));
    const QByteArray bytes = readBytes(t.path("2014.vis"));
    // Still two records: the save replaced the second visit and added none.
    QCOMPARE(bytes.size(), 2 * 792);
    // Byte 792 + 724 is where the exit date of the second record begins. The field starts with its
    // length, 0x0a for ten characters, and the text follows, 11 bytes together. The literal is
    // split because a hex escape would otherwise take the digits after it as its own.
    QCOMPARE(bytes.mid(792 + 724, 11), QByteArray("\x0a"
                                                  "20/05/2014"));
    QCOMPARE(
        fillTodayList(t.path("2014.vis"), TodayList::NonUsciti, "20/05/2014", t.disk).lines.size(),
        1);
}

void TestVisitListWindows::importsFromTheArchiveFillTheCard() {
    using A = TSchedaAnagrafica;
    TestServices t;
    RecordingRouter router;
    A laura;
    laura.setText(A::Cognome, "Bianchi");
    laura.setText(A::Nome, "Laura");
    laura.setText(A::CodFisc, "BNCLRA80A41H501X");
    laura.setText(A::TipoDoc, "Patente");
    laura.setText(A::NumDoc, "U1234");
    laura.setText(A::EnteRil, "MCTC");
    laura.setText(A::TelCel, "3470000000");
    writeBytes(t.path("Visitatori.pro"), laura.bytes());

    TfrmRegistro form(t.services, router);
    // The form calls this function when it needs a visitor, passing the window to open over, the
    // kind of choice and the function that takes the result. exec() returns when the search is
    // closed, so the card is filled by the time the click that opened it returns.
    form.setVisitorFinder(
        [&t](QWidget* opener, VisitorChoice choice, const QString&, VisitorHandBack handBack) {
            TfrmTrovaClienti search(t.services, opener, std::move(handBack));
            search.setChoice(choice);
            search.exec();
        });
    form.setYearFile(t.path("2014.vis"), " Quarvenda - Archivio Visite anno 2014");
    form.present();
    // The texts follow the order of the fields, and those not listed stay empty. Position 7 lets
    // the test see that an import does not turn the card into a new one.
    form.loadCard(VisitTexts{"20/05/2014", "09:00", "", "Altro", "Nome", "", "Consegna", "B-7"}, 7);

    // Has to be called before each import click, as it prepares the search window about to open.
    // The marker is copied into the handler, which runs after pickFirst has returned; the literals
    // it points to last as long as the program.
    auto pickFirst = [](const char* marker) {
        onNextModal([marker](QWidget* search) {
            QCOMPARE(search->objectName(), QStringLiteral("TfrmTrovaClienti"));
            QCOMPARE(search->findChild<QLabel*>("lblMemory")->text(), QString::fromLatin1(marker));
            press(search, "btnCerca");
            doubleClickRow(search, 0);
        });
    };
    pickFirst("visitatore");
    QTest::mouseClick(form.findChild<QWidget*>("impVisitatore"), Qt::LeftButton);
    auto text = [&](const char* f) {
        return form.findChild<QLineEdit*>(QStringLiteral("txt") + f)->text();
    };
    // Importing a visitor replaces the personal and document fields, so "Altro" becomes "Bianchi",
    // and leaves the reason for the visit and the "Tessera" as they were.
    QCOMPARE(text("Cognome"), QStringLiteral("Bianchi"));
    QCOMPARE(text("CodFisc"), QStringLiteral("BNCLRA80A41H501X"));
    QCOMPARE(text("EnteRil"), QStringLiteral("MCTC"));
    QCOMPARE(text("TelCel"), QStringLiteral("3470000000"));
    QCOMPARE(text("Motivo"), QStringLiteral("Consegna"));
    QCOMPARE(text("Tessera"), QStringLiteral("B-7"));
    QCOMPARE(text("OperatoreEnt"), QString());
    QCOMPARE(form.findChild<QLabel*>("lblPosizione")->text(), QStringLiteral("7"));

    pickFirst("operatore_ent");
    QTest::mouseClick(form.findChild<QWidget*>("impOperatoreEnt"), Qt::LeftButton);
    // For an operator the same archive record gives one text, surname and name joined by a blank.
    QCOMPARE(text("OperatoreEnt"), QStringLiteral("Bianchi Laura"));
    pickFirst("operatore_usc");
    QTest::mouseClick(form.findChild<QWidget*>("impOperatoreUscita"), Qt::LeftButton);
    QCOMPARE(text("OperatoreUsc"), QStringLiteral("Bianchi Laura"));
    QCOMPARE(form.findChild<QLabel*>("lblPosizione")->text(), QStringLiteral("7"));
}

void TestVisitListWindows::escLeavesTheSearchOpenWithItsFilters() {
    TestServices t;
    Picked picked;
    TfrmTrovaVisite search(t.services, nullptr, t.path("2014.vis"), picked.handBack());
    search.show();
    auto* surname = search.findChild<QLineEdit*>("txtCognome");
    surname->setFocus();
    typeText(surname, "Rossi");
    // A QDialog closes on Esc by default. The key is tried from a field and on the window itself,
    // and neither may close the search or clear what was typed.
    QTest::keyClick(surname, Qt::Key_Escape);
    QTest::keyClick(&search, Qt::Key_Escape);
    QVERIFY(search.isVisible());
    QCOMPARE(surname->text(), QStringLiteral("Rossi"));
    press(&search, "btnAnnulla");
    QVERIFY(!search.isVisible());
}

void TestVisitListWindows::aReportThatCannotBePrintedSaysSo() {
    TestServices t;
    writeBytes(t.path("2014.vis"), visit("Rossi", "Mario"));
    Picked picked;
    TfrmNonUsciti inside(t.services, nullptr, t.path("2014.vis"), picked.handBack());
    inside.show();
    // The test printer takes its next result from this queue, so the print asked for below fails.
    // The window must answer with a warning that names the data folder, and stay open.
    t.printer.outcomes.enqueue(PrintOutcome::Failed);
    press(&inside, "btnStampa");
    QCOMPARE(t.messages.shown,
             QList{Message::typed(MessageKind::Warning,
                                  namingDataFolder(kPrintFailed, t.folder.root()))});
    QVERIFY(inside.isVisible());
}

void TestVisitListWindows::eachStripNamesItsOwnArea() {
    TestServices t;
    Picked picked;
    // The windows of this test are not shown: the strip must have its area as soon as the window
    // is constructed.
    TfrmNonUsciti inside(t.services, nullptr, t.path("2014.vis"), picked.handBack());
    QCOMPARE(inside.findChild<AreaStrip*>("imgTitolo")->area(),
             QStringLiteral("Archivio Visite · ingressi e uscite"));
    TfrmTrovaClienti visitors(t.services, nullptr, [](VisitorChoice, const VisitorTexts&, int) {});
    QCOMPARE(visitors.findChild<AreaStrip*>("imgTitolo")->area(),
             QStringLiteral("Archivio Anagrafico · Visitatori e contatti"));
    TfrmDaRinnovare due(t.services, nullptr, [](const VisitorTexts&, int) {});
    QCOMPARE(due.findChild<AreaStrip*>("imgTitolo")->area(),
             QStringLiteral("Archivio Anagrafico · Visitatori e contatti"));
}

void TestVisitListWindows::listsCutShortShowWhatTheyReadAndWarn_data() {
    QTest::addColumn<bool>("search"); // else the list of those not yet exited
    QTest::newRow("not yet exited") << false;
    QTest::newRow("visit search") << true;
}

void TestVisitListWindows::listsCutShortShowWhatTheyReadAndWarn() {
    QFETCH(bool, search);
    TestServices t;
    // 3000 records of 792 bytes are 2,376,000 bytes, more than twice the 1 << 20 (1,048,576) given
    // to the failing disk, so the reading gets some visits and then breaks off.
    writeBytes(t.path("2014.vis"), numberedYear(3000));
    FailingReads share(t.folder.root(), 1 << 20);
    // The disk is replaced before the window is made, so that the window reads through it. It is
    // declared before the window and therefore destroyed after it.
    t.services.disk = &share;
    Picked picked;
    const std::unique_ptr<RecordListWindow> window = yearShown(t, picked, search);
    const Message warning = Message::typed(
        MessageKind::Warning,
        "Attenzione: l'elenco è incompleto perché una scheda dell'archivio non può essere "
        "letta.\n\r\n\rLe schede elencate sono soltanto quelle lette prima dell'errore.");
    QCOMPARE(t.messages.shown, QList{warning});
    // Some lines but fewer than 3000: a list cut short keeps what it has read, and the warning
    // keeps it from passing for complete.
    QVERIFY(window->lines().size() > 0);
    QVERIFY(window->lines().size() < 3000);
    QVERIFY(window->lines().first().startsWith(QStringLiteral("V0001 N")));
}

void TestVisitListWindows::aYearThatIsNoFileIsToldNeverListedEmpty_data() {
    QTest::addColumn<QString>("standing"); // what stands at the year file's name
    QTest::addColumn<bool>("search");      // else the list of those not yet exited
    QTest::newRow("a pipe, listed") << "pipe" << false;
    QTest::newRow("a folder, listed") << "folder" << false;
    QTest::newRow("a link to a year elsewhere, listed") << "link" << false;
    QTest::newRow("a pipe, searched") << "pipe" << true;
    QTest::newRow("a link to a year elsewhere, searched") << "link" << true;
}

// A pipe would hang the read, a folder would read as an empty year, a link
// would list visits from outside the data folder: each is named instead.
void TestVisitListWindows::aYearThatIsNoFileIsToldNeverListedEmpty() {
    QFETCH(QString, standing);
    QFETCH(bool, search);
    TestServices t;
    TempFolder elsewhere;
    // A readable year of five visits outside the data folder. Following the link would put five
    // lines in the list, so an empty list shows that the link was refused.
    writeBytes(elsewhere.path("2014.vis"), numberedYear(5));
    const QByteArray year = QFile::encodeName(t.path("2014.vis"));
    if (standing == u"pipe")
        QCOMPARE(::mkfifo(year.constData(), 0644), 0);
    else if (standing == u"folder")
        QVERIFY(QDir().mkdir(t.path("2014.vis")));
    else
        QVERIFY(QFile::link(elsewhere.path("2014.vis"), t.path("2014.vis")));
    Picked picked;
    const std::unique_ptr<RecordListWindow> window = yearShown(t, picked, search);
    const QString text = "Attenzione: il file \"2014.vis\" non può essere letto perché nella "
                         "cartella dei dati, al suo posto, c'è una cartella, un collegamento o un "
                         "file speciale.";
    // The words are the same in both windows, but the search gives them as a plain message and the
    // list as a warning.
    QCOMPARE(t.messages.shown,
             QList{search ? Message::plain(text) : Message::typed(MessageKind::Warning, text)});
    QVERIFY(window->lines().isEmpty());
    QCOMPARE(readBytes(elsewhere.path("2014.vis")), numberedYear(5));
}

// The focus highlight outlived its rectangle here once: run under the
// sanitizers, a use after free shows as a report.
void TestVisitListWindows::aSearchWindowGoesAwayCleanlyAfterAFailedSearch() {
    TestServices t;
    QVERIFY(QDir(t.folder.root()).mkdir("Visitatori.pro")); // an archive that cannot be read
    // Made on the heap so that it can be deleted at a chosen moment, while one of its fields has
    // the focus.
    auto* search = new TfrmTrovaClienti(t.services, nullptr, VisitorHandBack());
    search->show();
    search->activateWindow();
    auto* cognome = search->findChild<QLineEdit*>("txtCognome");
    cognome->setFocus();
    // A field becomes the application's focus widget once its window is active, which the window
    // system may grant a little later, so the test waits instead of comparing at once.
    QTRY_COMPARE(QApplication::focusWidget(), cognome);
    QVERIFY(search->findChild<QWidget*>("effCognome")->isVisible());
    press(search, "btnCerca");
    QCOMPARE(t.messages.shown.size(), 1);
    cognome->setFocus(); // back to the filters, as an operator would after the message
    QTRY_COMPARE(QApplication::focusWidget(), cognome);
    delete search;
    QCOMPARE(QApplication::focusWidget(), nullptr);
}

void TestVisitListWindows::doubleClickBelowTheLinesDoesNothing() {
    TestServices t;
    writeBytes(t.path("2014.vis"), visit("Rossi", "Mario") + visit("Verdi", "Ugo"));
    Picked picked;
    TfrmNonUsciti inside(t.services, nullptr, t.path("2014.vis"), picked.handBack());
    inside.show();
    QListView* list = listOf(&inside);
    // Makes the second row current first: a window that acted on the current row instead of the
    // place clicked would then hand back Verdi.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(1, 0)).center());
    QCOMPARE(list->currentIndex().row(), 1);
    const QPoint blank(20, list->viewport()->height() - 10);
    // Guards the test itself: if the point fell on a line, the double-click below would be testing
    // something else.
    QVERIFY(!list->indexAt(blank).isValid());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, blank);
    QVERIFY(inside.isVisible());
    QVERIFY(picked.positions.isEmpty());
}

void TestVisitListWindows::aSearchOnASlowShareKeepsTheWindowAlive() {
    TestServices t;
    writeBytes(t.path("2014.vis"), numberedYear(3000));
    // Made before the window, so that the window works through this share. Reads are held back
    // from the start until release() is called.
    SlowShare slow(t);
    Picked picked;
    auto search = std::make_unique<TfrmTrovaVisite>(t.services, nullptr, t.path("2014.vis"),
                                                    picked.handBack());
    search->setOpener(VisitSearchOpener::Registro);
    search->show();
    search->findChild<QLineEdit*>("txtCognome")->setText("V");
    press(search.get(), "btnCerca");
    QVERIFY(search->findChild<QLabel*>("lblAttendere")->isVisible());
    auto* cerca = search->findChild<QPushButton*>("btnCerca");
    QVERIFY(!cerca->isEnabled());
    // The window's thread goes on while the share keeps the reading waiting.
    bool ticked = false;
    // The timer can fire only while the event loop of the window's thread is running; a read on
    // that thread would block it.
    QTimer::singleShot(20, search.get(), [&] { ticked = true; });
    QTRY_VERIFY(ticked);
    QWidget* filters = search->findChild<QWidget*>("panAvvio");
    QTRY_VERIFY(filters->findChild<QWidget*>("prgAvanzamento")->isVisible());
    QVERIFY(filters->findChild<QWidget*>("btnInterrompi")->isVisible());
    // The read must have begun, and on a thread other than the window's.
    QVERIFY(slow.disk.reader() != nullptr && slow.disk.reader() != QThread::currentThread());
    QVERIFY(search->findChild<QWidget*>("panAvvio")->isVisible());
    // A second press while it runs starts no second search.
    QTest::mouseClick(cerca, Qt::LeftButton);
    // Lets the held read go on. The result arrives through the event loop, so the panel is waited
    // for rather than checked at once.
    slow.disk.release();
    QTRY_VERIFY(search->findChild<QWidget*>("panContainer")->isVisible());
    QVERIFY(cerca->isEnabled());
    QVERIFY(!search->findChild<QLabel*>("lblAttendere")->isVisible());
    QCOMPARE(search->lines().size(), 3000);
    QVERIFY(search->lines().first().startsWith(QStringLiteral("V0001 N")));
    QVERIFY(search->lines().last().startsWith(QStringLiteral("V3000 N")));
    QVERIFY(t.messages.shown.isEmpty());
}

void TestVisitListWindows::theSearchListsItsLinesInOrder() {
    TestServices t;
    writeBytes(t.path("2014.vis"), visit("Verdi", "Ugo", "20/05/2014") + visit("rossi", "Mario") +
                                       visit("Bianchi", "Laura", {}, "nota") +
                                       visit("Rossi", "Anna"));
    Picked picked;
    TfrmTrovaVisite search(t.services, nullptr, t.path("2014.vis"), picked.handBack());
    search.show();
    press(&search, "btnCerca");
    // Whole lines are compared, blanks included: empty phone and exit fields keep their width, so
    // the columns stay aligned. The order ignores case, so "rossi Mario" follows "Rossi Anna";
    // plain character order would put it after "Verdi Ugo". The note of Bianchi does not appear.
    QCOMPARE(search.lines().toStringList(),
             QStringList({"Bianchi Laura                 Cel.               Entrata: 20/05/2014  "
                          "Ora: 09:00  Uscita:             Ora:        ",
                          "Rossi Anna                    Cel.               Entrata: 20/05/2014  "
                          "Ora: 09:00  Uscita:             Ora:        ",
                          "rossi Mario                   Cel.               Entrata: 20/05/2014  "
                          "Ora: 09:00  Uscita:             Ora:        ",
                          "Verdi Ugo                     Cel.               Entrata: 20/05/2014  "
                          "Ora: 09:00  Uscita: 20/05/2014  Ora: 10:00  "}));
}

void TestVisitListWindows::aWindowClosedDuringItsWorkGoesAtOnce_data() {
    QTest::addColumn<QString>("during");
    QTest::newRow("the list's reading") << "list";
    QTest::newRow("the search") << "search";
    QTest::newRow("the hand-back of a line") << "hand-back";
}

// Whatever the window was waiting for, it goes at once and nothing reaches
// it afterwards (the sanitizer build sees any touch of it).
void TestVisitListWindows::aWindowClosedDuringItsWorkGoesAtOnce() {
    QFETCH(QString, during);
    TestServices t;
    writeBytes(t.path("2014.vis"), numberedYear(500));
    SlowShare slow(t);
    Picked picked;
    std::unique_ptr<QDialog> window;
    if (during == u"search") {
        auto search = std::make_unique<TfrmTrovaVisite>(t.services, nullptr, t.path("2014.vis"),
                                                        picked.handBack());
        search->setOpener(VisitSearchOpener::Registro);
        search->show();
        search->findChild<QLineEdit*>("txtCognome")->setText("V");
        press(search.get(), "btnCerca");
        window = std::move(search);
    } else {
        window = std::make_unique<TfrmNonUsciti>(t.services, nullptr, t.path("2014.vis"),
                                                 picked.handBack());
        // For "list" the read is held from the moment the window is shown. For "hand-back" the
        // share is let go first, the list fills, and the share is held again before the
        // double-click, so that what waits is the second read, the one for the chosen visit.
        if (during == u"hand-back")
            slow.disk.release();
        window->show();
        if (during == u"hand-back") {
            QTRY_COMPARE(static_cast<TfrmNonUsciti*>(window.get())->lines().size(), 500);
            slow.disk.hold();
            doubleClickRow(window.get(), 0);
            QVERIFY(window->isVisible());
        }
    }
    // Looks through the children of this name instead of taking the first, since the bar that is
    // showing may be any of them.
    const auto working = [&] {
        for (QWidget* bar : window->findChildren<QWidget*>("prgAvanzamento"))
            if (bar->isVisible())
                return true;
        return false;
    };
    QTRY_VERIFY(working());
    // The order matters. The window goes while the read is still held, as releasing first could
    // let the work finish before. Then the threads are awaited, and last the waiting events are
    // delivered: a late result for the deleted window would come out there.
    window.reset();
    slow.disk.release();
    slow.threads.waitForAll(); // the stopped work ends on its own
    QCoreApplication::processEvents();
    QVERIFY(picked.positions.isEmpty());
    QVERIFY(t.messages.shown.isEmpty());
}

void TestVisitListWindows::aHandBackOnASlowShareKeepsTheWindowAlive() {
    TestServices t;
    writeBytes(t.path("2014.vis"), visit("Rossi", "Mario") + visit("Verdi", "Ugo"));
    SlowShare slow(t);
    Picked picked;
    TfrmNonUsciti inside(t.services, nullptr, t.path("2014.vis"), picked.handBack());
    // Lets the list be read without delay. The share is held again once both lines are there, so
    // that only the double-click has to wait.
    slow.disk.release();
    inside.show();
    QTRY_COMPARE(inside.lines().size(), 2);
    slow.disk.hold();
    doubleClickRow(&inside, 1);
    // The share keeps the reading waiting; the window's thread goes on.
    bool ticked = false;
    QTimer::singleShot(20, &inside, [&] { ticked = true; });
    QTRY_VERIFY(ticked);
    QVERIFY(inside.isVisible());
    // Nothing is handed back, and the window stays open, until the visit has been read again.
    QVERIFY(picked.positions.isEmpty());
    QVERIFY(slow.disk.reader() != QThread::currentThread());
    slow.disk.release();
    QTRY_COMPARE(picked.positions, QList<int>{2});
    QCOMPARE(picked.last[F::Cognome], QStringLiteral("Verdi"));
    QVERIFY(!inside.isVisible());
}

// The second click lands where "Cerca" was: on "Stampa" of the result panel.
void TestVisitListWindows::aDoubleClickOnCercaPrintsNothing() {
    TestServices t;
    writeBytes(t.path("2014.vis"), visit("Rossi", "Mario"));
    TfrmTrovaVisite search(t.services, nullptr, t.path("2014.vis"), {});
    search.show();
    // The test compares places on screen, so the window has to be laid out and exposed first.
    QVERIFY(QTest::qWaitForWindowExposed(&search));
    auto* cerca = search.findChild<QPushButton*>("btnCerca");
    // Taken before the first click and in the window's own coordinates, because the panel with
    // "Cerca" is hidden afterwards.
    const QPoint where = cerca->mapTo(&search, cerca->rect().center());
    QTest::mouseClick(cerca, Qt::LeftButton);
    QVERIFY(search.findChild<QWidget*>("panContainer")->isVisible());
    // childAt finds what a second click at the same place would hit. Checking its name keeps the
    // test meaningful: with the panels laid out otherwise, the click would miss "Stampa" and prove
    // nothing.
    QWidget* under = search.childAt(where);
    QCOMPARE(under->objectName(), QStringLiteral("btnStampa"));
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(&search, where));
    // The second click came within the double-click interval, so the button must have ignored it.
    QVERIFY(t.printer.printed.isEmpty());
    QVERIFY(t.messages.shown.isEmpty());
    // Once the double-click is over, "Stampa" prints.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(&search, where));
    QTRY_COMPARE(t.printer.printed.size(), 1);
}

// The tests defined after this point run as well, since their slots are declared in the class
// above.
QTEST_MAIN(TestVisitListWindows)
#include "TestVisitListWindows.moc"

namespace {
// What another desk writes: `bytes` at visit `position`, or added after the
// last when `position` is -1; a second later than what was there.
void anotherDeskWrites(const QString& path, qint64 position, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    const QDateTime before = f.fileTime(QFileDevice::FileModificationTime);
    // Positions count from 0 here, unlike those the windows hand back: position 1 starts at byte
    // 792 and is the second visit. Multiplying by the size of the new bytes works because they are
    // exactly one record.
    QVERIFY(f.seek(position < 0 ? f.size() : position * bytes.size()));
    QCOMPARE(f.write(bytes), bytes.size());
    // An overwrite leaves the size as it was, and a quick test may leave the time stamp unchanged
    // too, so the time is moved on by hand to make the change visible.
    QVERIFY(f.setFileTime(before.addSecs(1), QFileDevice::FileModificationTime));
}

// The lines of the list, sorted, as a fresh read of the file gives them.
QStringList linesFromScratch(const QString& path, TodayList list) {
    // A disk of its own keeps this reading apart from the window's. The sort() below tells
    // capitals from small letters, which agrees with the windows' order because the surnames in
    // this test begin with a capital.
    DiskSteps disk(QFileInfo(path).absolutePath());
    QStringList lines = fillTodayList(path, list, "20/05/2014", disk).lines.toStringList();
    lines.sort();
    return lines;
}
} // namespace

void TestVisitListWindows::theListsFollowAnotherDesksSaves_data() {
    QTest::addColumn<int>("list");
    QTest::newRow("not yet left") << int(TodayList::NonUsciti);
    QTest::newRow("entered today") << int(TodayList::EntratiOggi);
    QTest::newRow("left today") << int(TodayList::UscitiOggi);
}

void TestVisitListWindows::theListsFollowAnotherDesksSaves() {
    QFETCH(int, list);
    TestServices t;
    const QString path = t.path("2014.vis");
    // Five visitors are still inside and Ricci has left today, so the lists start with 5 lines for
    // those inside, 6 for those entered and 1 for those who left.
    QByteArray year;
    for (const char* surname : {"Bianchi", "Conti", "Esposito", "Ferrari", "Gallo"})
        year += visit(surname, "N.");
    year += visit("Ricci", "N.", "20/05/2014");
    writeBytes(path, year);
    Picked picked;
    std::unique_ptr<RecordListWindow> window;
    if (list == int(TodayList::NonUsciti))
        window = std::make_unique<TfrmNonUsciti>(t.services, nullptr, path, picked.handBack());
    else if (list == int(TodayList::EntratiOggi))
        window = std::make_unique<TfrmEntratiOggi>(t.services, nullptr, path, picked.handBack());
    else
        window = std::make_unique<TfrmUscitiOggi>(t.services, nullptr, path, picked.handBack());
    window->show();
    // Showing the window asks for one ticker. The test moves it by hand with tick(), so no real
    // time has to pass.
    QCOMPARE(t.ticker.intervals, QList<int>{2000});
    auto* updated = window->findChild<QLabel*>("lblAggiornato");
    QCOMPARE(updated->text(), QStringLiteral("Aggiornato alle 09:05:30"));
    const QStringList first = window->lines().toStringList();
    QCOMPARE(first, linesFromScratch(path, TodayList(list)));
    // The first line is chosen because it will move: Amato comes in above Bianchi, and among the
    // exits Conti comes in above Ricci. The selection must follow its line to row 1 and not stay
    // on row 0.
    listOf(window.get())->setCurrentIndex(listOf(window.get())->model()->index(0, 0));
    const QString selected = window->selectedLine();
    window->findChild<QLineEdit*>("txtTrova")->setText("ferr");

    // Another desk enters a visitor and registers Conti's exit.
    anotherDeskWrites(path, -1, visit("Amato", "N."));
    // Position 1 is Conti. The change shows differently in each list: the visit leaves those
    // inside, gets an exit in its line among those entered, and joins the exits.
    anotherDeskWrites(path, 1, visit("Conti", "N.", "20/05/2014"));
    t.clock.time = QTime(9, 6, 1);
    t.ticker.tick();
    QCOMPARE(window->lines().toStringList(), linesFromScratch(path, TodayList(list)));
    QVERIFY(window->lines().toStringList() != first);
    QCOMPARE(window->selectedLine(), selected);
    QCOMPARE(window->findChild<QLineEdit*>("txtTrova")->text(), QStringLiteral("ferr"));
    QCOMPARE(updated->text(), QStringLiteral("Aggiornato alle 09:06:01"));

    // A shorter file is read again whole.
    QVERIFY(QFile::resize(path, 3 * year.size() / 6));
    // The file has been cut to 3 x 4752 / 6 = 2376 bytes, three records. Writing Bianchi over
    // itself changes no text but moves the file time on.
    anotherDeskWrites(path, 0, visit("Bianchi", "N."));
    t.ticker.tick();
    QCOMPARE(window->lines().toStringList(), linesFromScratch(path, TodayList(list)));

    // Closed, the window looks no more.
    press(window.get(), "btnChiudi");
    // A tick after closing must neither change the label nor fill the list, though the file has
    // grown by a visit.
    const QString said = updated->text();
    t.clock.time = QTime(9, 8, 0);
    anotherDeskWrites(path, -1, visit("Zanetti", "N."));
    t.ticker.tick();
    QCOMPARE(updated->text(), said);
    QCOMPARE(window->lines().size(), 0);
}

void TestVisitListWindows::aListThatCannotBeReadAgainKeepsItsLines() {
    TestServices t;
    const QString path = t.path("2014.vis");
    writeBytes(path, visit("Verdi", "Ugo") + visit("Rossi", "Mario"));
    Picked picked;
    TfrmNonUsciti inside(t.services, nullptr, path, picked.handBack());
    inside.show();
    const QStringList lines = inside.lines().toStringList();
    QCOMPARE(lines.size(), 2);
    // The share drops: a link stands where the year was.
    QVERIFY(QFile::rename(path, t.path("altrove.vis")));
    // The link leads to the very same visits, so what stops the reading is the link itself and not
    // a lack of data.
    QVERIFY(QFile::link(t.path("altrove.vis"), path));
    t.clock.time = QTime(9, 7, 0);
    // Two readings in a row fail. The label must keep the time of the last good one, 09:05:30, and
    // no message may come up, as it would return at each tick.
    t.ticker.tick();
    t.ticker.tick();
    QCOMPARE(inside.lines().toStringList(), lines);
    QCOMPARE(inside.findChild<QLabel*>("lblAggiornato")->text(),
             QStringLiteral("Attenzione: non aggiornato dalle 09:05:30"));
    QCOMPARE(t.messages.shown.size(), 0);
    // Readable again, the list says so.
    QVERIFY(QFile::remove(path));
    QVERIFY(QFile::rename(t.path("altrove.vis"), path));
    // The file is back with the visits it had, so there is nothing new to list; the label must
    // still change from the warning to the time of this reading.
    t.ticker.tick();
    QCOMPARE(inside.findChild<QLabel*>("lblAggiornato")->text(),
             QStringLiteral("Aggiornato alle 09:07:00"));
}
