/*
 * Exercises the visit form from the outside against real files in a temporary folder: its buttons
 * and edits are driven, then the card, the record position, the recorded messages and the bytes on
 * disk are compared. Most tests go through Desk, which opens the form on 2014.vis; the position
 * label is empty for a new card and holds a record number counted from one for a stored one, and
 * that decides whether a save appends or overwrites. Other desks are imitated by changing the file
 * or holding its lock behind the form's back. Answers to questions must be queued before the click
 * that asks them.
 */
#include "FailingDisk.h"
#include "Fakes.h"
#include "RandomRecords.h"
#include "archive/core/TSchedaAnagrafica.h"
#include "common/FailureLog.h"
#include "common/RecordStore.h"
#include "common/SaveLock.h"
#include "register/core/VisitRules.h"
#include "register/windows/TfrmMenuRegistro.h"
#include "register/windows/TfrmRegistro.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

using namespace quarvenda;
using namespace quarvenda::test;
using F = TSchedaVisita;

namespace {

// The visit form on a temporary program folder, opened on 2014.vis.
struct Desk {
    // Services and router come before the form because it is constructed from them; as members are
    // destroyed in reverse order, the form also goes first.
    TestServices t;
    RecordingRouter router;
    TfrmRegistro form{t.services, router};

    Desk() {
        // The file is set before the form is presented, in the order the tests rely on; the file
        // itself does not exist at this point.
        form.setYearFile(t.path("2014.vis"), " Quarvenda - Archivio Visite anno 2014");
        form.present();
    }
    // Takes the field name without its "txt" prefix. The same names come from the record layout,
    // which lets a test walk over every field and find its edit.
    QLineEdit* edit(const char* field) const {
        return form.findChild<QLineEdit*>(QStringLiteral("txt") + field);
    }
    QString position() const { return form.findChild<QLabel*>("lblPosizione")->text(); }
    // A failed check in here only leaves this helper: the calling test is marked as failed but
    // carries on with its next line.
    void click(const char* name) {
        QWidget* w = form.findChild<QWidget*>(name);
        QVERIFY2(w, name);
        QTest::mouseClick(w, Qt::LeftButton);
    }
    void fillVisitor(const QString& surname, const QString& name) {
        edit("Cognome")->setText(surname);
        edit("Nome")->setText(name);
    }
    QByteArray file() const { return readBytes(t.path("2014.vis")); }
};

// Appends by reading the whole file and writing it back longer, without the form and without a
// lock, so it can also play the part of another desk. It works on a file that does not exist yet.
// The visits are dated the day before the test clock, which keeps them apart from cards prepared
// by the form.
void addVisits(const QString& path, const QStringList& surnames) {
    QByteArray bytes;
    for (const QString& s : surnames) {
        F r;
        r.setText(F::DataEnt, "19/05/2014");
        r.setText(F::OraEnt, "08:00");
        r.setText(F::Cognome, s);
        r.setText(F::Nome, "N.");
        bytes += r.bytes();
    }
    writeBytes(path, readBytes(path) + bytes);
}

// Two cards of Laura Bianchi, the second with her code in small letters
// and her newer document, and one of Mario Rossi.
void writeArchive(const QString& path, bool twice) {
    using A = TSchedaAnagrafica;
    QByteArray bytes;
    const auto card = [&](const char* surname, const char* name, const char* code,
                          const char* document) {
        A v;
        v.setText(A::Cognome, surname);
        v.setText(A::Nome, name);
        v.setText(A::CodFisc, code);
        v.setText(A::TipoDoc, "Carta d'identità");
        v.setText(A::NumDoc, document);
        v.setText(A::EnteRil, "Comune di Roma");
        v.setText(A::TelCel, "3470000000");
        v.setText(A::Professione, "Architetto");
        bytes += v.bytes();
    };
    card("Rossi", "Mario", "RSSMRA80A01H501U", "CA00000AA");
    card("Bianchi", "Laura", "BNCLRA85T52F205E", "CA11111BB");
    // The leading blank and the small letters differ from the scanned code, so this card is found
    // only if the lookup ignores both. It becomes the third record of the archive.
    if (twice)
        card("Bianchi", "Laura", " bnclra85t52f205e", "CA22222CC");
    writeBytes(path, bytes);
}

} // namespace

// Every test builds its own form and folder, so none depends on the order in which they run.
class TestTfrmRegistro : public QObject {
    Q_OBJECT
private slots:
    void arrivalPreparesABlankCard();
    void failedCheckShowsItsBoxAndFocusAndLeavesTheFile_data();
    void failedCheckShowsItsBoxAndFocusAndLeavesTheFile();
    void saveTwiceAppendsOnceAndNewAppendsAgain();
    void browsingAMissingYearCreatesItAndSaysItIsEmpty();
    void browsingWalksTheRecords();
    void savingALoadedCardOverwritesItsRecord();
    void unreachableFileGivesTheAccessError_data();
    void unreachableFileGivesTheAccessError();
    void clockButtonsFillDateAndTime();
    void returnChainAndTaxCodeTyping();
    void hoverTextStaysOverAnEdit();
    void exitHandsBackToTheStartMenu();
    void codeCheckAsksForTheTaxCodeCheck();
    void helpIsTheSameAsTheYearSelections();
    void everyEditShowsTheBeginningOfALoadedText();
    void savingLoadedCardsUnchangedRewritesTheSameBytes();
    void aFileKeptBusyByAnotherDeskSavesNothing();
    void excelOpensTheExportOfTheYearOnTheForm();
    void aSaveThatMayHaveBeenStoredIsNotAddedTwice();
    void aLockThatCannotBeRemovedIsNamed();
    void aCardChangedElsewhereIsNotWrittenBack_data();
    void aCardChangedElsewhereIsNotWrittenBack();
    void aScannedTaxCodeStartsTheVisitorsCard_data();
    void aScannedTaxCodeStartsTheVisitorsCard();
    void aScanOverEditsNotSavedAsksFirst_data();
    void aScanOverEditsNotSavedAsksFirst();
    void aCardChangedOnDiskIsToldAndReloaded_data();
    void aCardChangedOnDiskIsToldAndReloaded();
};

void TestTfrmRegistro::arrivalPreparesABlankCard() {
    Desk d;
    QCOMPARE(d.form.objectName(), QStringLiteral("TfrmRegistro"));
    QCOMPARE(d.form.windowTitle(), QStringLiteral(" Quarvenda - Archivio Visite anno 2014"));
    QCOMPARE(d.form.findChild<QLabel*>("lblFile")->text(), d.t.path("2014.vis"));
    QCOMPARE(d.form.findChild<QLabel*>("panInfo")->text(),
             QStringLiteral("Pronto per archiviare una nuova scheda..."));
    // A surname is left on the card before hiding the form: the next arrival must clear it and
    // take the time from the clock again, not keep the old one.
    d.edit("Cognome")->setText("Rossi");
    d.form.hide();
    d.t.clock.time = QTime(17, 42);
    d.form.present();

    QCOMPARE(d.edit("DataEnt")->text(), QStringLiteral("20/05/2014"));
    QCOMPARE(d.edit("OraEnt")->text(), QStringLiteral("17:42"));
    QCOMPARE(d.edit("Cognome")->text(), QString());
    QCOMPARE(d.position(), QString());
    // Date and time are already filled in, so the focus starts on the first edit after them.
    QCOMPARE(d.form.focusWidget(), d.edit("OperatoreEnt"));
    QCOMPARE(d.edit("Note")->maxLength(), 250);
    QCOMPARE(d.edit("OraUsc")->maxLength(), 5);
    QVERIFY(!QFile::exists(d.t.path("2014.vis"))); // arriving opens no file
}

// Each row spoils one field of a card that could otherwise be saved. The typed column tells which
// style of box is expected, and focus names the edit the user is sent to, which is not always the
// one that was spoiled.
void TestTfrmRegistro::failedCheckShowsItsBoxAndFocusAndLeavesTheFile_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("focus");

    // Two blanks count as no surname at all, so the check looks at the text without its outer
    // blanks.
    QTest::newRow("no surname")
        << "Cognome"
        << "  " << true
        << "Attenzione: per salvare la scheda è necessario indicare il cognome del Visitatore."
        << "txtCognome";
    // The format gg/mm/aaaa is respected but February has no 31st day: checking the pattern alone
    // would let it through.
    QTest::newRow("entry date 31/02")
        << "DataEnt"
        << "31/02/2014" << false
        << "Attenzione: la data d'ingresso 31/02/2014 non esiste.\n\r\n\rPer poter salvare la "
           "scheda è necessario indicare una data valida nel formato gg/mm/aaaa."
        << "txtDataEnt";
    // The focus goes to the missing date, not to the hour that was typed.
    QTest::newRow("exit time only")
        << "OraUsc"
        << "10:00" << false
        << "Attenzione: è stata indicata l'ora d'uscita ma non la data.\n\r\n\rPer poter salvare "
           "la "
           "scheda è necessario o compilare o lasciare in bianco entrambi i campi di testo."
        << "txtDataUsc";
}

void TestTfrmRegistro::failedCheckShowsItsBoxAndFocusAndLeavesTheFile() {
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(bool, typed);
    QFETCH(QString, text);
    QFETCH(QString, focus);

    Desk d;
    // Together with the date and time set on arrival, this makes the card complete, so the value
    // put in next is the only reason for a refusal.
    d.fillVisitor("Rossi", "Mario");
    d.form.findChild<QLineEdit*>("txt" + field)->setText(value);
    d.click("btnSalva");

    // One box only: the checks stop at the first failure instead of reporting several.
    QCOMPARE(d.t.messages.shown.size(), 1);
    const Message m = d.t.messages.last();
    QCOMPARE(m.style, typed ? BoxStyle::Typed : BoxStyle::Plain);
    if (typed)
        QCOMPARE(m.kind, MessageKind::Warning);
    QCOMPARE(m.text, text);
    QCOMPARE(d.form.focusWidget()->objectName(), focus);
    // The checks run before the file is touched; a refused first save must not leave an empty year
    // file behind.
    QVERIFY(!QFile::exists(d.t.path("2014.vis")));
    QCOMPARE(d.position(), QString());
}

void TestTfrmRegistro::saveTwiceAppendsOnceAndNewAppendsAgain() {
    Desk d;
    // The blanks around the surname must not reach the file; the bytes compared further down show
    // it stored as five characters.
    d.fillVisitor("  Rossi ", "Mario");
    d.edit("Tessera")->setText("B-17");
    d.click("btnSalva");
    QCOMPARE(d.t.messages.last(), Message::typed(MessageKind::Information, kRecordInserted));
    QCOMPARE(d.position(), QStringLiteral("1"));
    // One record takes 792 bytes, so the file size shows how many cards were stored.
    QCOMPARE(d.file().size(), 792);

    // The card now has position 1, so the second press rewrites that record: the message changes
    // to updated and the file does not grow.
    d.edit("Note")->setText("Auto AB123CD");
    d.click("btnSalva");
    QCOMPARE(d.t.messages.last(), Message::typed(MessageKind::Information, kRecordUpdated));
    QCOMPARE(d.position(), QStringLiteral("1"));
    QCOMPARE(d.file().size(), 792);
    // A text is stored as a length byte followed by its characters: 0x0c is 12, the length of
    // "Auto AB123CD", which makes 13 bytes. The literal is split because the "A" would otherwise
    // be read as part of the hexadecimal escape.
    QCOMPARE(d.file().mid(473, 13), QByteArray("\x0c"
                                               "Auto AB123CD"));
    QCOMPARE(d.file().mid(68, 6), QByteArray("\x05"
                                             "Rossi"));

    // A new card drops the position, and that alone makes the next save append. The same visitor
    // may be entered again: equal names are not treated as a duplicate.
    d.click("btnNuovo");
    QCOMPARE(d.position(), QString());
    d.fillVisitor("Rossi", "Mario");
    d.click("btnSalva");
    QCOMPARE(d.t.messages.last(), Message::typed(MessageKind::Information, kRecordInserted));
    QCOMPARE(d.position(), QStringLiteral("2"));
    QCOMPARE(d.file().size(), 2 * 792);
}

void TestTfrmRegistro::browsingAMissingYearCreatesItAndSaysItIsEmpty() {
    // A fresh desk for each arrow, since the first press creates the file and the missing year
    // could not be tried again on it.
    for (const char* arrow : {"cmdPrimo", "cmdIndietro", "cmdAvanti", "cmdUltimo"}) {
        Desk d;
        d.edit("Cognome")->setText("Rossi");
        d.click(arrow);
        QVERIFY2(QFile::exists(d.t.path("2014.vis")), arrow);
        QCOMPARE(d.t.messages.shown,
                 QList{Message::typed(MessageKind::Information, kEmptyArchive)});
        // With no record to load, the typed card is left as it was.
        QCOMPARE(d.edit("Cognome")->text(), QStringLiteral("Rossi"));
    }
}

void TestTfrmRegistro::browsingWalksTheRecords() {
    Desk d;
    addVisits(d.t.path("2014.vis"), {"Primo", "Secondo", "Terzo"});
    // Checks position and surname together, so a label that moved without its card, or the
    // reverse, is noticed. The comparisons leave only the lambda when they fail.
    auto step = [&](const char* arrow, const char* position, const char* surname) {
        d.click(arrow);
        QCOMPARE(d.position(), QString::fromLatin1(position));
        QCOMPARE(d.edit("Cognome")->text(), QString::fromLatin1(surname));
    };
    step("cmdAvanti", "1", "Primo"); // from a new card
    step("cmdAvanti", "2", "Secondo");
    step("cmdUltimo", "3", "Terzo");
    step("cmdAvanti", "3", "Terzo"); // past the last: nothing
    step("cmdIndietro", "2", "Secondo");
    step("cmdPrimo", "1", "Primo");
    // The first record is a stop as well: going back from it stays on 1, and neither end of the
    // file raises a message.
    step("cmdIndietro", "1", "Primo");
    QCOMPARE(d.edit("DataEnt")->text(), QStringLiteral("19/05/2014"));
    QCOMPARE(d.edit("DataUsc")->text(), QString());
    QVERIFY(d.t.messages.shown.isEmpty());

    d.click("btnNuovo");
    step("cmdIndietro", "1", "Primo"); // previous on a new card loads the first
}

void TestTfrmRegistro::savingALoadedCardOverwritesItsRecord() {
    Desk d;
    addVisits(d.t.path("2014.vis"), {"Primo", "Secondo", "Terzo"});
    const QByteArray before = d.file();
    // From a new card the first press loads record 1 and the second loads record 2, the middle
    // one, so that there is a neighbour on each side to check.
    d.click("cmdAvanti");
    d.click("cmdAvanti");
    d.click("impDataUsc");
    d.click("impOraUscita");
    d.click("btnSalva");
    QCOMPARE(d.t.messages.last(), Message::typed(MessageKind::Information, kRecordUpdated));
    const QByteArray after = d.file();
    QCOMPARE(after.size(), before.size());
    // The second record covers bytes 792 to 1583. What comes before and after must be identical,
    // which proves that the save wrote in place.
    QCOMPARE(after.left(792), before.left(792));
    QCOMPARE(after.mid(2 * 792), before.mid(2 * 792));
    // The exit date starts 724 bytes into the record: a length byte of 10 and ten characters.
    // These 11 bytes end where the exit time begins, at 735.
    QCOMPARE(after.mid(792 + 724, 11), QByteArray("\x0a"
                                                  "20/05/2014"));
    QCOMPARE(after.mid(792 + 735, 6), QByteArray("\x05"
                                                 "09:05"));
}

void TestTfrmRegistro::unreachableFileGivesTheAccessError_data() {
    QTest::addColumn<bool>("pipe");
    // A folder stands where the year file should be: it can be neither opened nor replaced.
    QTest::newRow("a folder") << false;
    // A pipe would keep an open waiting for a writer: the form must answer at once.
    QTest::newRow("a pipe") << true;
}

void TestTfrmRegistro::unreachableFileGivesTheAccessError() {
    QFETCH(bool, pipe);
    Desk d;
    const QByteArray path = QFile::encodeName(d.t.path("2014.vis"));
    // Either obstacle is created before the first save, while the path is still free, as arriving
    // on the form creates nothing.
    QVERIFY(pipe ? ::mkfifo(path.constData(), 0644) == 0 : QDir().mkdir(path));
    d.fillVisitor("Rossi", "Mario");
    d.click("btnSalva");
    QCOMPARE(d.t.messages.last(),
             Message::typed(MessageKind::Error, namingDataFolder(kAccessError, d.t.folder.root())));
    // A save that failed gives the card no position, so it still counts as new.
    QCOMPARE(d.position(), QString());
    d.click("cmdUltimo");
    QCOMPARE(d.t.messages.shown.size(), 2);
    QCOMPARE(d.t.messages.last(),
             Message::typed(MessageKind::Error, namingDataFolder(kAccessError, d.t.folder.root())));
    // The failed browsing must not wipe the card, or the visitor just typed would be lost together
    // with the file error.
    QCOMPARE(d.edit("Cognome")->text(), QStringLiteral("Rossi"));
}

void TestTfrmRegistro::clockButtonsFillDateAndTime() {
    Desk d;
    d.edit("DataEnt")->setText("01/01/2000");
    // The clock moves after the form was prepared, so the buttons must read it when pressed. The
    // 5th of March and 7:04 also show the padding with zeros: "05/03/2014" and "07:04". The date
    // already typed is replaced.
    d.t.clock.date = QDate(2014, 3, 5);
    d.t.clock.time = QTime(7, 4);
    d.click("impDataEnt");
    d.click("impOraEnt");
    d.click("impDataUsc");
    d.click("impOraUscita");
    QCOMPARE(d.edit("DataEnt")->text(), QStringLiteral("05/03/2014"));
    QCOMPARE(d.edit("OraEnt")->text(), QStringLiteral("07:04"));
    QCOMPARE(d.edit("DataUsc")->text(), QStringLiteral("05/03/2014"));
    QCOMPARE(d.edit("OraUsc")->text(), QStringLiteral("07:04"));
}

void TestTfrmRegistro::returnChainAndTaxCodeTyping() {
    Desk d;
    d.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&d.form));
    // The first field is repeated at the end, which closes the ring: the loop makes 16 steps, the
    // last one from OperatoreUsc back to DataEnt.
    const QStringList chain{"DataEnt",      "OraEnt", "OperatoreEnt", "Cognome", "Nome",
                            "CodFisc",      "Motivo", "Tessera",      "TipoDoc", "NumDoc",
                            "EnteRil",      "TelCel", "Note",         "DataUsc", "OraUsc",
                            "OperatoreUsc", "DataEnt"};
    for (int i = 0; i + 1 < chain.size(); ++i) {
        QLineEdit* from = d.edit(chain[i].toLatin1());
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Return);
        QCOMPARE(d.form.focusWidget(), d.edit(chain[i + 1].toLatin1()));
    }
    QVERIFY(d.t.messages.shown.isEmpty()); // Return saves nothing

    QLineEdit* code = d.edit("CodFisc");
    code->setFocus();
    // Letters are turned into capitals while typing and the blank is refused, so four keys leave
    // three characters.
    QTest::keyClicks(code, "rss ");
    QCOMPARE(code->text(), QStringLiteral("RSS"));
    QVERIFY(d.form.findChild<QWidget*>("effCodFisc")->isVisible());
}

void TestTfrmRegistro::hoverTextStaysOverAnEdit() {
    Desk d;
    auto* status = d.form.findChild<QLabel*>("panInfo");
    // The events are sent straight to the widgets, so the test does not depend on where the real
    // pointer is. The same event serves both buttons, as it carries no target of its own.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(d.form.findChild<QWidget*>("btnSalva"), &enter);
    QCOMPARE(status->text(), QStringLiteral("Salva la scheda corrente in archivio."));
    QCoreApplication::sendEvent(d.form.findChild<QWidget*>("impCodFisc"), &enter);
    QCOMPARE(status->text(), QStringLiteral("Controlla codice fiscale."));

    QMouseEvent overEdit(QEvent::MouseMove, QPointF(3, 3), QPointF(3, 3), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
    // Moving over an edit keeps the last hint; moving over the section behind it, further down,
    // clears the line.
    QCoreApplication::sendEvent(d.edit("Cognome"), &overEdit);
    QCOMPARE(status->text(), QStringLiteral("Controlla codice fiscale."));

    QWidget* section = d.form.findChild<QWidget*>("shpVisitatore");
    QMouseEvent overSection(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton,
                            Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(section, &overSection);
    QCOMPARE(status->text(), QString());
}

void TestTfrmRegistro::exitHandsBackToTheStartMenu() {
    Desk d;
    d.fillVisitor("Rossi", "Mario");
    d.click("btnEsci");
    QCOMPARE(d.router.shown, QList{Resident::Avvio});
    QVERIFY(!d.form.isVisible());
    QVERIFY(!QFile::exists(d.t.path("2014.vis"))); // nothing saved on the way out
}

void TestTfrmRegistro::codeCheckAsksForTheTaxCodeCheck() {
    Desk d;
    // The blanks around the code are deliberate: the check receives the text exactly as it stands
    // in the edit, and the edit is not tidied up afterwards.
    d.edit("CodFisc")->setText(" 12345670017 ");
    d.click("impCodFisc");
    QCOMPARE(d.t.links.checks,
             (QList<RecordingLinks::Check>{{CodeCheck::TaxCode, " 12345670017 "}}));
    QCOMPARE(d.edit("CodFisc")->text(), QStringLiteral(" 12345670017 ")); // nothing comes back
    QVERIFY(d.t.messages.shown.isEmpty());
}

void TestTfrmRegistro::helpIsTheSameAsTheYearSelections() {
    Desk d;
    const ShownHelp fromForm = helpOpenedBy([&] { d.click("btnGuida"); });
    // The callback does nothing because no year is opened here; the menu is needed only for its
    // help picture.
    TfrmMenuRegistro menu(d.t.services, d.router, [](const QString&, const QString&) {});
    menu.present();
    const ShownHelp fromMenu = helpOpenedBy(
        [&] { QTest::mouseClick(menu.findChild<QWidget*>("imgGuida"), Qt::LeftButton); });
    QCOMPARE(fromForm.title, QStringLiteral("Archivio Visite."));
    // Two empty texts would be equal too, so the length is checked before comparing them.
    QVERIFY(fromForm.text.size() > 1000);
    QCOMPARE(fromForm.title, fromMenu.title);
    QCOMPARE(fromForm.text, fromMenu.text);
}

void TestTfrmRegistro::everyEditShowsTheBeginningOfALoadedText() {
    Desk d;
    F r;
    for (int f = 0; f < F::FieldCount; ++f)
        r.setText(f, QString(F::layout().capacity(f), QChar(u'a' + f)));
    writeBytes(d.t.path("2014.vis"), r.bytes());
    // One edit has the focus during the load, so the cursor rule is also checked for the edit
    // being used.
    d.edit("Note")->setFocus();
    d.click("cmdUltimo");
    for (int f = 0; f < F::FieldCount; ++f) {
        QLineEdit* edit = d.edit(F::layout().name(f).toLatin1());
        QCOMPARE(edit->text(), QString(F::layout().capacity(f), QChar(u'a' + f)));
        // With the cursor at 0 a text longer than the edit is shown from its start; setting a text
        // would otherwise leave the cursor at its end.
        QCOMPARE(edit->cursorPosition(), 0);
    }
}

void TestTfrmRegistro::savingLoadedCardsUnchangedRewritesTheSameBytes() {
    Desk d;
    const int count = 40;
    // The listed fields are given fixed values because the form checks them on saving: random
    // dates or a blank surname would be refused and the record never rewritten. The surname and
    // the name also hold a byte outside ASCII, which has to survive the passage through the edits.
    const QByteArray before =
        randomRecords(F::layout(), count, 20141216,
                      {{F::DataEnt, "03/02/2014"},
                       {F::OraEnt, "09:30"},
                       {F::Cognome, "Dell'Abbondanza Brambilla \xe8 Sant'Ambrogio Villa"},
                       {F::Nome, "Maria Antonietta Ludovica Beatrice Carlotta \xc8lena"},
                       {F::DataUsc, "04/02/2014"},
                       {F::OraUsc, "18:05"}});
    writeBytes(d.t.path("2014.vis"), before);
    resaveEveryRecord(&d.form, count, "btnSalva", d.t.messages);
    // Comparing the whole file catches a change in any field of any of the 40 records, not only in
    // the visible ones.
    QCOMPARE(d.file(), before);
}

void TestTfrmRegistro::aFileKeptBusyByAnotherDeskSavesNothing() {
    Desk d;
    // Held through a pointer so that the lock can be released halfway through the test, before the
    // second press.
    auto otherDesk = std::make_unique<SaveLock>(d.t.disk.gate(), d.t.path("2014.vis"), 0);
    d.fillVisitor("Rossi", "Mario");
    d.click("btnSalva"); // waits a few seconds for the other desk, then gives up
    QCOMPARE(d.t.messages.last(), Message::typed(MessageKind::Error, kArchiveBusy));
    QCOMPARE(d.position(), QString());
    // Giving up leaves no partial record behind; the card stays new and can be saved as soon as
    // the lock is free.
    QCOMPARE(d.file().size(), 0);
    // Once the other desk lets go, the same card is stored by simply pressing again, as record 1.
    otherDesk.reset();
    d.click("btnSalva");
    QCOMPARE(d.t.messages.last(), Message::typed(MessageKind::Information, kRecordInserted));
    QCOMPARE(d.position(), QStringLiteral("1"));
}

void TestTfrmRegistro::excelOpensTheExportOfTheYearOnTheForm() {
    Desk d;
    addVisits(d.t.path("2014.vis"), {"Primo", "Secondo"});
    // The click is handed over as a function so that the helper can gather the window and the row
    // count it leads to. Two visits in the file must give two rows.
    const OpenedGrid seen = gridOpenedBy([&] { d.click("btnExcel"); });
    QCOMPARE(seen.window, QStringLiteral("TfrmExpVisite"));
    QCOMPARE(seen.rows, 2);
}

// The first press stored the card but could not tell; another desk saves
// meanwhile. The second press finds the card where it landed and stores it
// there, once, and the other desk's visit stays.
void TestTfrmRegistro::aSaveThatMayHaveBeenStoredIsNotAddedTwice() {
    // Desk is not used here because it builds the form at once on the ordinary disk, while this
    // test has to put the failing disk into the services first.
    TempFolder logFolder;
    const FailureLog log(logFolder.root(), 65536, FailureLog::Journal::Off);
    TestServices t;
    FailingDisk disk{t.folder.root(), FailingDisk::Sync};
    // Only one sync fails, so the second press meets a disk that works. Because truncating fails
    // as well, the record already written cannot be taken back, and the form is left unable to say
    // whether it is stored.
    disk.times = 1;
    disk.truncateFails = true;
    t.services.disk = &disk;
    RecordingRouter router;
    TfrmRegistro form{t.services, router};
    const QString path = t.path("2014.vis");
    form.setYearFile(path, " Quarvenda - Archivio Visite anno 2014");
    form.present();
    form.findChild<QLineEdit*>("txtCognome")->setText("Rossi");
    form.findChild<QLineEdit*>("txtNome")->setText("Mario");
    QTest::mouseClick(form.findChild<QWidget*>("btnSalva"), Qt::LeftButton);
    QCOMPARE(t.messages.last(), Message::typed(MessageKind::Error, kMayBeStored));
    // The position stays empty although the card is in the file as record 1: the form does not
    // claim a place it could not confirm.
    QCOMPARE(form.findChild<QLabel*>("lblPosizione")->text(), QString());
    // The failure is in the log with its kind and file; the person is not.
    const QString logged = QString::fromUtf8(readBytes(log.path()));
    QVERIFY2(logged.contains(QStringLiteral(" quarvenda.windows: save failed: [may be stored, "
                                            "record 1] ")) &&
                 logged.contains(path),
             qPrintable(logged));
    // The log may outlive the visit, so the names on the card must not end up in it.
    QVERIFY(!logged.contains(QStringLiteral("Rossi")));
    QVERIFY(!logged.contains(QStringLiteral("Mario")));
    // The other visit lands after the uncertain record, as number 2. The card can therefore no
    // longer be recognised as the last one in the file; it has to be found where it was first
    // written.
    addVisits(path, {"Altra"});
    QTest::mouseClick(form.findChild<QWidget*>("btnSalva"), Qt::LeftButton);
    QCOMPARE(t.messages.last(), Message::typed(MessageKind::Information, kRecordInserted));
    QCOMPARE(form.findChild<QLabel*>("lblPosizione")->text(), QStringLiteral("1"));
    const QByteArray file = readBytes(path);
    // A plain second append would give three records, 2376 bytes. Two records, 1584 bytes, show
    // that the card was recognised.
    QCOMPARE(file.size(), 2 * 792);
    QCOMPARE(readField(file, F::layout(), F::Cognome), QStringLiteral("Rossi"));
    QCOMPARE(readField(file.mid(792), F::layout(), F::Cognome), QStringLiteral("Altra"));
}

void TestTfrmRegistro::aLockThatCannotBeRemovedIsNamed() {
    Desk d;
    const QString lock = saveLockPath(d.t.path("2014.vis"));
    // The text is not what a lock holds, so the form cannot tell whose it is or clear it. The
    // message gives the full path of the lock instead of saying that the archive is busy.
    writeBytes(lock, "non un blocco\n");
    d.fillVisitor("Rossi", "Mario");
    d.click("btnSalva");
    QCOMPARE(d.t.messages.last(), Message::typed(MessageKind::Error, stuckLockText(lock)));
    QCOMPARE(d.position(), QString());
    QCOMPARE(d.file().size(), 0);
}

void TestTfrmRegistro::aCardChangedElsewhereIsNotWrittenBack_data() {
    QTest::addColumn<bool>("reload");
    QTest::newRow("the stored card is shown") << true;
    QTest::newRow("the card stays as typed") << false;
}

// The card was read before an anonymisation: saving it would bring the
// person's data back.
void TestTfrmRegistro::aCardChangedElsewhereIsNotWrittenBack() {
    QFETCH(bool, reload);
    Desk d;
    const QString path = d.t.path("2014.vis");
    addVisits(path, {"Primo", "Secondo"});
    // The form reads the record before it is changed on disk, so what it holds is out of date from
    // here on.
    d.click("cmdUltimo");
    QCOMPARE(d.edit("Cognome")->text(), QStringLiteral("Secondo"));
    // Empties surname and name of record 2 directly in the file, counting from one, as a different
    // desk would do while the card is open.
    QVERIFY(updateRecord(
        path, F::layout(), 2,
        [](CountedRecord& r) {
            r.setText(F::Cognome, QString());
            r.setText(F::Nome, QString());
            return true;
        },
        d.t.disk));
    const QByteArray anonymised = d.file();
    d.edit("Tessera")->setText("B-12");
    // The answer is queued first because the question comes up, and is answered, during the click
    // itself.
    d.t.messages.answers.enqueue(reload ? Answer::Yes : Answer::No);
    d.click("btnSalva");
    QCOMPARE(d.t.messages.asked, QStringList{kRecordChanged});
    // Neither answer writes anything: Yes only replaces the card on the screen, No only keeps it.
    QCOMPARE(d.file(), anonymised);
    QCOMPARE(d.position(), QStringLiteral("2"));
    QCOMPARE(d.edit("Cognome")->text(), reload ? QString() : QStringLiteral("Secondo"));
    // Accepting the stored card also gives up the number just typed, as the whole card is read
    // again and not only the fields that changed.
    QCOMPARE(d.edit("Tessera")->text(), reload ? QString() : QStringLiteral("B-12"));
    if (reload) {
        // Read as it stands now, the card saves again.
        d.edit("Cognome")->setText("Terzo");
        // The reloaded card has lost its names, so they are typed again: without a surname the
        // save would be refused.
        d.edit("Nome")->setText("T.");
        d.click("btnSalva");
        QCOMPARE(d.t.messages.last(), Message::typed(MessageKind::Information, kRecordUpdated));
        QCOMPARE(readField(d.file().mid(792), F::layout(), F::Cognome), QStringLiteral("Terzo"));
    }
}

// The moc output needs only the class declaration, so the tests defined below this point are run
// like the others.
QTEST_MAIN(TestTfrmRegistro)
#include "TestTfrmRegistro.moc"

void TestTfrmRegistro::aScannedTaxCodeStartsTheVisitorsCard_data() {
    QTest::addColumn<bool>("twice"); // Laura has two cards
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("card"); // Cognome Nome CodFisc TipoDoc NumDoc EnteRil TelCel
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("searched"); // the code the visitor search was opened on
    const QString ready = QStringLiteral("Pronto per archiviare una nuova scheda...");
    // All that the archive knows is copied, so the focus goes to the reason of the visit, the next
    // thing to be typed.
    QTest::newRow("known to the archive")
        << false << "BNCLRA85T52F205E"
        << QStringList{"Bianchi",   "Laura",          "BNCLRA85T52F205E", "Carta d'identità",
                       "CA11111BB", "Comune di Roma", "3470000000"}
        << "txtMotivo" << ready << QString();
    // The document CA22222CC belongs only to the second card, which proves that the chosen card
    // was used and not the first match. The code keeps its small letters but not its leading
    // blank.
    QTest::newRow("two cards: the one chosen in the search")
        << true << "BNCLRA85T52F205E"
        << QStringList{"Bianchi",   "Laura",          "bnclra85t52f205e", "Carta d'identità",
                       "CA22222CC", "Comune di Roma", "3470000000"}
        << "txtMotivo" << ready << "BNCLRA85T52F205E";
    // The scanned code is kept on the new card, and the focus goes to the surname because the
    // person still has to be typed in.
    QTest::newRow("not in the archive")
        << false << "VRDGPP12R10B293O" << QStringList{"", "", "VRDGPP12R10B293O", "", "", "", ""}
        << "txtCognome"
        << "Codice fiscale non presente nell'archivio: compilare la scheda." << QString();
}

void TestTfrmRegistro::aScannedTaxCodeStartsTheVisitorsCard() {
    QFETCH(bool, twice);
    QFETCH(QString, code);
    QFETCH(QStringList, card);
    QFETCH(QString, focus);
    QFETCH(QString, status);
    QFETCH(QString, searched);
    Desk d;
    writeArchive(d.t.path("Visitatori.pro"), twice);
    // A visit by someone else is loaded before the scan, so the test starts from a stored card and
    // can show that none of its data or its position is carried over.
    addVisits(d.t.path("2014.vis"), {"Verdi"});
    QString searchedFor;
    // Stands in for the search window: it notes the code it was opened on and at once hands back
    // the third card, as if it had been double-clicked. In the rows without two cards it must not
    // be called, and searchedFor then stays empty as expected.
    d.form.setVisitorFinder([&searchedFor, &d](QWidget*, VisitorChoice choice,
                                               const QString& taxCode, VisitorHandBack handBack) {
        QCOMPARE(choice, VisitorChoice::Visitatore);
        searchedFor = taxCode;
        using A = TSchedaAnagrafica;
        const QByteArray archive = readBytes(d.t.path("Visitatori.pro"));
        const int size = A::layout().size();
        // Cards are of equal size, so the third one starts after two whole cards. The number 3
        // handed back counts from one and matches it.
        handBack(choice, recordTexts<A>(archive.mid(2 * size, size)), 3);
    });
    d.click("cmdUltimo");
    QCOMPARE(d.position(), QStringLiteral("1"));
    // The seconds are there to be dropped: the card must show "10:42".
    d.t.clock.time = QTime(10, 42, 5);

    d.form.takeTaxCode({.code = code});
    QCOMPARE(searchedFor, searched);
    QStringList shown;
    for (const char* f : {"Cognome", "Nome", "CodFisc", "TipoDoc", "NumDoc", "EnteRil", "TelCel"})
        shown << d.edit(f)->text();
    QCOMPARE(shown, card);
    QCOMPARE(d.edit("DataEnt")->text(), QStringLiteral("20/05/2014"));
    QCOMPARE(d.edit("OraEnt")->text(), QStringLiteral("10:42"));
    // These fields belong to a visit and not to a person, so they start empty even when the
    // archive knows the visitor.
    for (const char* f : {"OperatoreEnt", "Motivo", "Tessera", "Note", "DataUsc", "OraUsc"})
        QCOMPARE(d.edit(f)->text(), QString());
    QCOMPARE(d.position(), QString()); // a new card
    QCOMPARE(d.form.focusWidget()->objectName(), focus);
    QCOMPARE(d.form.findChild<QLabel*>("panInfo")->text(), status);
    QCOMPARE(d.t.messages.shown.size(), 0);
    // The loaded card had not been edited, so leaving it for the new one asks nothing.
    QCOMPARE(d.t.messages.asked.size(), 0);
}

void TestTfrmRegistro::aScanOverEditsNotSavedAsksFirst_data() {
    QTest::addColumn<bool>("typed"); // a surname typed on the card
    QTest::addColumn<int>("answer"); // to the question, when asked
    QTest::addColumn<QString>("surname");
    QTest::newRow("edits kept") << true << int(Answer::No) << "Neri";
    QTest::newRow("edits set aside") << true << int(Answer::Yes) << "Bianchi";
    // No answer is queued for this row; -1 only marks that none is expected and is not turned into
    // an answer.
    QTest::newRow("nothing to lose: no question") << false << -1 << "Bianchi";
}

void TestTfrmRegistro::aScanOverEditsNotSavedAsksFirst() {
    QFETCH(bool, typed);
    QFETCH(int, answer);
    QFETCH(QString, surname);
    Desk d;
    writeArchive(d.t.path("Visitatori.pro"), false);
    addVisits(d.t.path("2014.vis"), {"Verdi"});
    d.click("cmdUltimo");
    if (typed) {
        d.edit("Cognome")->setText("Neri");
        // Queued only when the question is due, so a question asked without reason is not covered
        // by a ready answer.
        d.t.messages.answers.enqueue(Answer(answer));
    }
    const QByteArray file = d.file();
    d.form.takeTaxCode({.code = "BNCLRA85T52F205E"});
    QCOMPARE(d.t.messages.asked,
             typed ? QStringList{"Attenzione: la scheda corrente contiene modifiche non "
                                 "salvate.\n\r\n\rSi vuole passare alla scheda del codice "
                                 "fiscale letto? Le modifiche non salvate andranno perse."}
                   : QStringList());
    QCOMPARE(d.edit("Cognome")->text(), surname);
    // Only No keeps the form on record 1. After Yes, or when nothing had been typed, the scan
    // starts a new card and the position is empty.
    QCOMPARE(d.position(), answer == int(Answer::No) ? QStringLiteral("1") : QString());
    // Setting the edits aside must not save them on the way, and the new card is not stored until
    // the user saves it.
    QCOMPARE(d.file(), file);
}

// The rows follow the note: kept when the user answers No, gone when the stored card is shown, and
// never there in the first row.
void TestTfrmRegistro::aCardChangedOnDiskIsToldAndReloaded_data() {
    QTest::addColumn<bool>("edited"); // a note typed on the card, not saved
    QTest::addColumn<int>("answer");  // to the question, when asked
    QTest::addColumn<QString>("note");
    QTest::newRow("nothing to lose") << false << -1 << "";
    QTest::newRow("edits kept") << true << int(Answer::No) << "Da richiamare";
    QTest::newRow("edits set aside") << true << int(Answer::Yes) << "";
}

void TestTfrmRegistro::aCardChangedOnDiskIsToldAndReloaded() {
    QFETCH(bool, edited);
    QFETCH(int, answer);
    QFETCH(QString, note);
    Desk d;
    addVisits(d.t.path("2014.vis"), {"Verdi", "Neri"});
    d.click("cmdPrimo");
    QCOMPARE(d.edit("Cognome")->text(), QStringLiteral("Verdi"));
    auto* reload = d.form.findChild<QPushButton*>("btnRicarica");
    auto* status = d.form.findChild<QLabel*>("panInfo");
    // A first tick with the file unchanged shows that the reload button appears because of the
    // change below, and not merely because the file was checked.
    d.t.ticker.tick();
    QVERIFY(!reload->isVisible());

    // Another desk registers Verdi's exit.
    F now;
    {
        // The inner block closes the file at its end, so the bytes still buffered are on disk
        // before the next tick looks at it.
        QFile file(d.t.path("2014.vis"));
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Starts from the bytes of the first record, so only the two exit fields differ from the
        // card on the screen. Reading moved the file position, which is why it goes back to 0
        // before writing.
        std::copy_n(file.read(now.bytes().size()).constData(), now.bytes().size(), now.data());
        now.setText(F::DataUsc, "19/05/2014");
        now.setText(F::OraUsc, "18:00");
        QVERIFY(file.seek(0));
        file.write(now.bytes());
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(5),
                                 QFileDevice::FileModificationTime));
    }
    if (edited)
        d.edit("Note")->setText("Da richiamare");
    // The change is noticed at this tick, whether or not the card has been edited; the form only
    // tells and waits for the button.
    d.t.ticker.tick();
    QVERIFY(reload->isVisible());
    QCOMPARE(status->text(), QStringLiteral("Attenzione: la scheda è stata modificata in "
                                            "archivio dopo essere stata letta."));
    QCOMPARE(d.edit("OraUsc")->text(), QString()); // never put on the card unasked

    if (answer >= 0)
        d.t.messages.answers.enqueue(Answer(answer));
    d.click("btnRicarica");
    QCOMPARE(d.t.messages.asked,
             edited ? QStringList{"Attenzione: la scheda corrente contiene modifiche non "
                                  "salvate.\n\r\n\rSi vuole visualizzare la scheda così come "
                                  "è ora in archivio? Le modifiche non salvate andranno perse."}
                    : QStringList());
    QCOMPARE(d.edit("Note")->text(), note);
    // The exit time arrives only with the reload. After No the card keeps both the typed note and
    // its empty exit time.
    QCOMPARE(d.edit("OraUsc")->text(), answer == int(Answer::No) ? QString() : "18:00");
    QCOMPARE(d.position(), QStringLiteral("1"));
    // The button stays after No, because the card still differs from the file and can be reloaded
    // later; once reloaded there is nothing left to offer.
    QCOMPARE(reload->isVisible(), answer == int(Answer::No));
}
