/*
 * Drives the form of the visitors' archive as an operator would, by clicking its buttons and
 * typing into its fields, and compares the screen, the messages and the bytes of Visitatori.pro. A
 * Desk holds the test services, a recording router and the form, which arrives with a new card;
 * lblPosizione is blank until a card is saved or loaded and then gives its record number. Records
 * are 4043 bytes long, each field a length byte followed by its text, so record n starts at (n -
 * 1) * 4043. Answers and file choices are queued before the click that needs them.
 */
#include "Fakes.h"
#include "RandomRecords.h"
#include "archive/core/EraseVisitor.h"
#include "archive/windows/TfrmAnagrafica.h"
#include "common/FormMessages.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

using namespace quarvenda;
using namespace quarvenda::test;
using A = TSchedaAnagrafica;

namespace {

const QString kAmountTooLongText =
    QStringLiteral("Attenzione: l'importo indicato è troppo grande. Sono ammesse al massimo 12 "
                   "cifre prima della virgola.");

struct Desk {
    // The form is given references to the services and the router, so they have to be built before
    // it and outlive it; the order of these members sees to that.
    TestServices t;
    RecordingRouter router;
    TfrmAnagrafica form{t.services, router};

    Desk() { form.present(); }
    // Focus moves and key presses reach the fields reliably only in an active window, so tests
    // that depend on them call this first.
    void activate() {
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }
    // Gives the line edit behind a field. For the province lists the name belongs to the combo
    // box, so its inner edit is returned; for the other fields the edit itself carries the name.
    QLineEdit* edit(const char* field) const {
        const QString name = QStringLiteral("txt") + field;
        if (auto* list = form.findChild<QComboBox*>(name))
            return list->lineEdit();
        return form.findChild<QLineEdit*>(name);
    }
    // Gives the widget that takes the focus, which for a province list is the combo box and not
    // its inner edit. Use this to set or compare the focus, and edit() to read or set the text.
    QWidget* control(const char* field) const {
        return form.findChild<QWidget*>(QStringLiteral("txt") + field);
    }
    QLabel* label(const char* name) const { return form.findChild<QLabel*>(name); }
    QString position() const { return label("lblPosizione")->text(); }
    // An unknown name fails the test and puts that name in the log, and no click is sent to a null
    // widget.
    void click(const char* name) {
        QWidget* w = form.findChild<QWidget*>(name);
        QVERIFY2(w, name);
        QTest::mouseClick(w, Qt::LeftButton);
    }
    QString file() const { return t.path("Visitatori.pro"); }
    void type(QWidget* target, const QString& text) { typeText(target, text); }
};

// Builds the bytes of a record without going through the form. The notice of 5 days differs from
// the 0 of a new card, so a test can tell a loaded card from a fresh one.
QByteArray recordOf(const QString& surname, const QString& name = "N.") {
    A r;
    r.setText(A::Cognome, surname);
    r.setText(A::Nome, name);
    r.setText(A::Decorrenza, "01/01/2014");
    r.setText(A::Scadenza, "01/06/2014");
    r.setText(A::Preavviso, "5");
    return r.bytes();
}

QByteArray field(const QByteArray& record, int f) {
    // The offset is that of the length byte, so the text starts one further on. The length is read
    // as quint8 because a plain char may be signed: 250 would come out as -6.
    const int at = A::layout().offset(f);
    return record.mid(at + 1, quint8(record.at(at)));
}

} // namespace

// Qt Test runs the private slots in the order they are declared here and calls a slot whose name
// ends in _data first, to get the rows for the slot of the same name.
class TestTfrmAnagrafica : public QObject {
    Q_OBJECT
private slots:
    void aScannedTaxCodeFindsTheCardOrStartsOne_data();
    void aScannedTaxCodeFindsTheCardOrStartsOne();
    void arrivalPreparesANewCard();
    void aCardErasedElsewhereIsNotWrittenBack();
    void amountsPastedThroughTheContextMenu_data();
    void amountsPastedThroughTheContextMenu();
    void anAmountTooBigStopsTheSaveOnce();
    void recordSavedAfterNuovoHoldsTheStartValues();
    void saveTwiceAppendsOnceThenReplacesOnlyItsRecord();
    void failedChecksShowTheirBoxAndFocus_data();
    void failedChecksShowTheirBoxAndFocus();
    void browsingAnEmptyArchive();
    void browsingAndHiddenFilesComeBack();
    void keyRules_data();
    void keyRules();
    void keyRulesInTheMiddleAndOnPaste();
    void amountsAreNormalisedOnLeaving();
    void damagedArchiveStaysReadableAndIntact();
    void unreachableArchiveGivesTheAccessError();
    void linkedFolderNeedsAStoredRecord();
    void checkButtonsAskForTheirCheck_data();
    void checkButtonsAskForTheirCheck();
    void exitHandsBackToTheStartMenu();
    void helpShowsItsParagraphs();
    void everyEditShowsTheBeginningOfALoadedText();
    void savingLoadedCardsUnchangedRewritesTheSameBytes();
    void esportaOpensTheArchiveExport();
};

// Another desk erased the person on request while this one had the card
// open: saving it would bring the data back.
void TestTfrmAnagrafica::aCardErasedElsewhereIsNotWrittenBack() {
    Desk d;
    writeBytes(d.file(), recordOf("Verdi", "Ugo") + recordOf("Bianchi", "Ada"));
    d.click("cmdPrimo");
    QCOMPARE(d.edit("Cognome")->text(), QStringLiteral("Verdi"));
    // Works on the file directly, so the form still holds the card as it was read before.
    eraseVisitor(d.file(), 1, d.t.services.folder.path(), d.t.disk);
    // Taken after the erasure: this is the state that must survive the attempt to save.
    const QByteArray erased = readBytes(d.file());
    d.edit("Nome")->setText("Ugo Maria");
    // The form notices that the record on disk is no longer the one it loaded and asks before
    // writing. With No it writes nothing and keeps the operator's card on screen, still as record
    // 1.
    d.t.messages.answers.enqueue(Answer::No);
    d.click("cmdSalva");
    QCOMPARE(d.t.messages.asked, QStringList{kRecordChanged});
    QCOMPARE(readBytes(d.file()), erased);
    QCOMPARE(d.position(), QStringLiteral("1"));
    QCOMPARE(d.edit("Cognome")->text(), QStringLiteral("Verdi"));
}

void TestTfrmAnagrafica::arrivalPreparesANewCard() {
    Desk d;
    QCOMPARE(d.form.windowTitle(), QStringLiteral(" Quarvenda - Archivio Anagrafico"));
    QCOMPARE(d.label("panInfo")->text(), QStringLiteral("Pronto per salvare una nuova scheda..."));
    // The expected day is fixed, so today's date has to come from the services handed to the form
    // and not from the computer's clock. Start and due date both begin with it.
    QCOMPARE(d.edit("Decorrenza")->text(), QStringLiteral("20/05/2014"));
    QCOMPARE(d.edit("Scadenza")->text(), QStringLiteral("20/05/2014"));
    QCOMPARE(d.edit("Preavviso")->text(), QStringLiteral("0"));
    QCOMPARE(d.edit("Totale")->text(), QStringLiteral("0,00"));
    QCOMPARE(d.edit("Rata")->text(), QStringLiteral("0,00"));
    QCOMPARE(d.edit("Pagamento")->maxLength(), 120);
    QCOMPARE(d.form.focusWidget(), d.control("Cognome"));
    // A blank position marks a card that is not in the archive yet.
    QCOMPARE(d.position(), QString());

    auto* prov = d.form.findChild<QComboBox*>("txtProvRes");
    QCOMPARE(prov->count(), 112);
    QCOMPARE(prov->itemText(0), QStringLiteral("AG"));
    QCOMPARE(prov->itemText(111), QStringLiteral("VV"));
    // No province is preselected; otherwise a card saved without touching the list would get the
    // first one, AG.
    QCOMPARE(prov->currentIndex(), -1);
    QVERIFY(d.label("lblFile01") && !d.label("lblFile01")->isVisible());
    QVERIFY(d.label("lblDesc03"));
    // Opening the form must not create the archive; other tests rely on this when they check that
    // a refused save left no file.
    QVERIFY(!QFile::exists(d.file()));

    // The Return chain runs through all 45 fields and back.
    d.activate();
    QWidget* at = d.control("Cognome");
    QStringList visited;
    // Each step starts from the widget the last one led to, so a wrong link in the chain shows in
    // the list at the place where it occurs. The 45th step has to come back to the surname.
    for (int i = 0; i < A::kVisibleFields; ++i) {
        at->setFocus();
        QTest::keyClick(at, Qt::Key_Return);
        at = d.form.focusWidget();
        visited.append(at->objectName());
    }
    const QStringList order{
        "txtNome",        "txtCodFisc",  "txtSesso",         "txtDataNasc",   "txtComuneNasc",
        "txtProvNasc",    "txtIva",      "txtIndirizzo",     "txtCap",        "txtComuneRes",
        "txtProvRes",     "txtStato",    "txtFamiliari",     "txtRecapito",   "txtTelCasa",
        "txtTelCel",      "txtTelUff",   "txtFax",           "txtEmail",      "txtQualifiche",
        "txtProfessione", "txtIban",     "txtIntestatario",  "txtBanca",      "txtCarta",
        "txtScadeCarta",  "txtProdotti", "txtPagamento",     "txtNote",       "txtTipoDoc",
        "txtNumDoc",      "txtEnteRil",  "txtDataRil",       "txtDataSca",    "txtCodice",
        "txtCategoria",   "txtZona",     "txtAcquisto",      "txtDecorrenza", "txtScadenza",
        "txtPreavviso",   "txtTotale",   "txtFrazionamento", "txtRata",       "txtCognome"};
    QCOMPARE(visited, order);

    // A screen reader names each field by its label, the province lists too.
    auto spoken = [&](const char* name) {
        QWidget* control = d.form.findChild<QWidget*>(QString::fromLatin1(name));
        QAccessibleInterface* said = QAccessible::queryAccessibleInterface(control);
        // A widget without an accessible interface gives an empty name, so the comparison fails
        // instead of following a null pointer.
        return said ? said->text(QAccessible::Name) : QString();
    };
    QCOMPARE(spoken("txtCodFisc"), QStringLiteral("Codice fiscale:"));
    QCOMPARE(spoken("txtProvNasc"), QStringLiteral("Prov."));
    QCOMPARE(spoken("txtRata"), QStringLiteral("Importo rata: €"));
    QCOMPARE(spoken("btnCodFisc"), QStringLiteral("Controlla il codice fiscale."));
}

void TestTfrmAnagrafica::recordSavedAfterNuovoHoldsTheStartValues() {
    Desk d;
    // Typed before cmdNuovo and therefore dropped: the loop at the end finds the length byte of
    // the notes at zero.
    d.edit("Note")->setText("da cancellare");
    d.click("cmdNuovo");
    d.edit("Cognome")->setText("  Rossi ");
    d.edit("Nome")->setText("Mario");
    d.click("cmdSalva");
    QCOMPARE(d.t.messages.shown, QList{Message::typed(MessageKind::Information, kRecordInserted)});
    QCOMPARE(d.position(), QStringLiteral("1"));

    const QByteArray bytes = readBytes(d.file());
    // One record and nothing else, neither a header before it nor a byte after it.
    QCOMPARE(bytes.size(), 4043);
    // The surname is at 0, its length 5 because the blanks around it were cut. The field takes 50
    // characters and the length byte, so the name starts at 51.
    QCOMPARE(bytes.mid(0, 6), QByteArray("\x05Rossi"));
    QCOMPARE(bytes.mid(51, 6), QByteArray("\x05Mario"));
    // A date takes 11 bytes, the length 0x0a and ten characters, so the due date follows at 2404
    // and the notice at 2415. The literals are split because the digit after the escape would be
    // read as part of it.
    QCOMPARE(bytes.mid(2393, 11), QByteArray("\x0a"
                                             "20/05/2014"));
    QCOMPARE(bytes.mid(2404, 11), QByteArray("\x0a"
                                             "20/05/2014"));
    QCOMPARE(bytes.mid(2415, 2), QByteArray("\x01"
                                            "0"));
    QCOMPARE(bytes.mid(2419, 5), QByteArray("\x04"
                                            "0,00"));
    QCOMPARE(bytes.mid(2486, 5), QByteArray("\x04"
                                            "0,00"));
    // For the fields left blank it is enough to look at the length byte, since a zero there means
    // an empty text whatever the bytes after it hold.
    for (int f = 0; f < A::FieldCount; ++f) {
        const bool filled = f == A::Cognome || f == A::Nome || f == A::Decorrenza ||
                            f == A::Scadenza || f == A::Preavviso || f == A::Totale || f == A::Rata;
        if (!filled)
            QVERIFY2(bytes.at(A::layout().offset(f)) == 0, qPrintable(A::layout().name(f)));
    }
}

void TestTfrmAnagrafica::saveTwiceAppendsOnceThenReplacesOnlyItsRecord() {
    Desk d;
    // Three records are there already, so the new card has to become the fourth, and later the
    // second can be replaced between two neighbours.
    writeBytes(d.file(), recordOf("Primo") + recordOf("Secondo") + recordOf("Terzo"));
    const QByteArray before = readBytes(d.file());

    d.edit("Cognome")->setText("Quarto");
    d.edit("Nome")->setText("Ugo");
    d.click("cmdSalva");
    // The first save gave the card its number, so this one finds a record to replace: the box
    // changes from inserted to updated and the archive stays at four records.
    d.click("cmdSalva");
    QCOMPARE(d.t.messages.shown, (QList{Message::typed(MessageKind::Information, kRecordInserted),
                                        Message::typed(MessageKind::Information, kRecordUpdated)}));
    QCOMPARE(d.position(), QStringLiteral("4"));
    QCOMPARE(readBytes(d.file()).size(), 4 * 4043);

    d.click("cmdPrimo");
    d.click("cmdAvanti");
    QCOMPARE(d.edit("Cognome")->text(), QStringLiteral("Secondo"));
    d.edit("Professione")->setText("Geometra");
    d.click("cmdSalva");
    const QByteArray after = readBytes(d.file());
    // Neighbours on both sides must keep their bytes. The third record is cut out with a length
    // because the file now has a fourth one after it, which the copy made before lacks.
    QCOMPARE(after.left(4043), before.left(4043));
    QCOMPARE(after.mid(2 * 4043, 4043), before.mid(2 * 4043));
    QCOMPARE(field(after.mid(4043, 4043), A::Professione), QByteArray("Geometra"));
    QCOMPARE(field(after.mid(4043, 4043), A::Cognome), QByteArray("Secondo"));
}

// In each row one field is spoiled on a card that is otherwise ready to be saved, so the message
// shown belongs to that field. The texts are compared by their beginning.
void TestTfrmAnagrafica::failedChecksShowTheirBoxAndFocus_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("startOfText");
    QTest::addColumn<QString>("focus");
    QTest::newRow("surname of blanks")
        << "Cognome"
        << "   "
        << "Attenzione: per salvare la scheda è necessario indicare il cognome"
        << "txtCognome";
    QTest::newRow("31/02/2014 due") << "Scadenza"
                                    << "31/02/2014"
                                    << "Attenzione: la data di scadenza 31/02/2014 non esiste."
                                    << "txtScadenza";
    // The start date is the 20/05/2014 of a new card, so a due date one day earlier exists but
    // comes too soon. The focus is expected on the surname here, not on the due date.
    QTest::newRow("due before start")
        << "Scadenza"
        << "19/05/2014"
        << "Attenzione: la data di scadenza della prossima rata (19/05/2014)"
        << "txtCognome";
    // A new card holds 0 here, which is accepted; it is the emptied field that is refused.
    QTest::newRow("no notice")
        << "Preavviso"
        << ""
        << "Attenzione: per salvare la scheda è necessario indicare i giorni di preavviso."
        << "txtPreavviso";
}

void TestTfrmAnagrafica::failedChecksShowTheirBoxAndFocus() {
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, startOfText);
    QFETCH(QString, focus);
    Desk d;
    d.edit("Cognome")->setText("Rossi");
    d.edit("Nome")->setText("Mario");
    d.edit(field.toLatin1())->setText(value);
    d.click("cmdSalva");
    // A single box: the save stops at the check that fails.
    QCOMPARE(d.t.messages.shown.size(), 1);
    QVERIFY2(d.t.messages.last().text.startsWith(startOfText),
             qPrintable(d.t.messages.last().text));
    QCOMPARE(d.form.focusWidget()->objectName(), focus);
    // The checks come before the archive is touched, so a refused card does not even create the
    // file.
    QVERIFY(!QFile::exists(d.file()));
}

void TestTfrmAnagrafica::browsingAnEmptyArchive() {
    Desk d;
    d.edit("Cognome")->setText("Rossi");
    d.edit("Nome")->setText("Mario");
    d.click("cmdSalva");
    // The form still believes it is on record 1 while the file has none, which is what the arrows
    // have to cope with.
    writeBytes(d.file(), QByteArray()); // emptied from outside
    d.t.messages.shown.clear();

    d.click("cmdIndietro"); // on record 1 previous does nothing, not even a message
    QVERIFY(d.t.messages.shown.isEmpty());
    // First and last look into the file, find it empty, say so and leave the position alone.
    for (const char* arrow : {"cmdPrimo", "cmdUltimo"}) {
        d.click(arrow);
        QCOMPARE(d.position(), QStringLiteral("1"));
    }
    // Next has no record to go to either, but here the position is given up and the card on screen
    // becomes a new one.
    d.click("cmdAvanti");
    QCOMPARE(d.position(), QString());
    d.click("cmdIndietro"); // now on a new card: the message again
    // One box each for first, last, next and the second previous. The previous pressed on record 1
    // added none.
    QCOMPARE(d.t.messages.shown.size(), 4);
    for (const Message& m : d.t.messages.shown)
        QCOMPARE(m, Message::typed(MessageKind::Information, kEmptyArchive));
    // None of the arrows has emptied the fields, so what the operator typed is still there.
    QCOMPARE(d.edit("Cognome")->text(), QStringLiteral("Rossi"));
}

void TestTfrmAnagrafica::browsingAndHiddenFilesComeBack() {
    Desk d;
    writeBytes(d.file(), recordOf("Primo") + recordOf("Secondo"));
    d.edit("Cognome")->setText("Terzo");
    d.edit("Nome")->setText("Ada");
    // Armed before cmdFile is clicked below, since that click opens a modal window and waits for
    // it.
    onNextModal([&](QWidget* attach) {
        d.t.files.choices.enqueue({FileChoice::Chosen, "/home/reception/contratto.pdf"});
        QTest::mouseClick(attach->findChild<QWidget*>("btnSfoglia01"), Qt::LeftButton);
        attach->findChild<QLineEdit*>("txtDesc03")->setText("Contratto firmato");
        QTest::mouseClick(attach->findChild<QWidget*>("btnApplica"), Qt::LeftButton);
    });
    d.click("cmdFile");
    QCOMPARE(d.label("lblFile01")->text(), QStringLiteral("/home/reception/contratto.pdf"));
    d.click("cmdSalva");
    QCOMPARE(d.position(), QStringLiteral("3"));
    // The new card is the third record, so everything from 2 * 4043 on belongs to it.
    const QByteArray third = readBytes(d.file()).mid(2 * 4043);
    QCOMPARE(field(third, A::File01), QByteArray("/home/reception/contratto.pdf"));
    QCOMPARE(field(third, A::Desc03), QByteArray("Contratto firmato"));

    d.click("cmdNuovo");
    // The hidden labels are part of the card: if cmdNuovo left them filled, the next card saved
    // would get the attachments of this one.
    QCOMPARE(d.label("lblFile01")->text(), QString());
    d.click("cmdIndietro"); // from a new card: the first
    QCOMPARE(d.edit("Cognome")->text(), QStringLiteral("Primo"));
    // The 5 comes from the record; a new card would show 0.
    QCOMPARE(d.edit("Preavviso")->text(), QStringLiteral("5"));
    d.click("cmdIndietro");
    QCOMPARE(d.position(), QStringLiteral("1"));
    d.click("cmdUltimo");
    QCOMPARE(d.position(), QStringLiteral("3"));
    QCOMPARE(d.label("lblFile01")->text(), QStringLiteral("/home/reception/contratto.pdf"));
    QCOMPARE(d.label("lblDesc03")->text(), QStringLiteral("Contratto firmato"));
    // Already on the last record, so the arrow does nothing, as previous does on the first.
    d.click("cmdAvanti");
    QCOMPARE(d.position(), QStringLiteral("3"));
    // The one box is that of the save. Running into either end of an archive that has records
    // gives no message.
    QCOMPARE(d.t.messages.shown.size(), 1);
}

// Each row gives the keys pressed and the text that must be left. Characters a field does not take
// are dropped and the rest is kept, so a wrong key in the middle does not stop the typing.
void TestTfrmAnagrafica::keyRules_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("tax code: upper case, no blanks") << "CodFisc"
                                                     << "rss mra "
                                                     << "RSSMRA";
    // The third letter is refused because the field holds two, so mil gives MI.
    QTest::newRow("province list: two letters") << "ProvNasc"
                                                << "mil"
                                                << "MI";
    QTest::newRow("province of residence") << "ProvRes"
                                           << "rM"
                                           << "RM";
    QTest::newRow("IBAN") << "Iban"
                          << "it60x"
                          << "IT60X";
    QTest::newRow("sex") << "Sesso"
                         << "f"
                         << "F";
    QTest::newRow("e-mail trimmed") << "Email"
                                    << " mario@example.it "
                                    << "mario@example.it";
    QTest::newRow("VAT: digits") << "Iva"
                                 << "12a3.4"
                                 << "1234";
    QTest::newRow("card: digits") << "Carta"
                                  << "4111-1111"
                                  << "41111111";
    // The comma goes too, since the notice is a whole number of days: 1,5x leaves 15.
    QTest::newRow("notice: digits") << "Preavviso"
                                    << "1,5x"
                                    << "15";
    // The comma is the decimal sign and stays, while the point is dropped and does not become a
    // comma: 1a2.3,5 gives 123,5.
    QTest::newRow("amount: digits and comma") << "Totale"
                                              << "1a2.3,5"
                                              << "123,5";
    QTest::newRow("name as typed") << "Nome"
                                   << "anna maria"
                                   << "anna maria";
    // Nineteen keys are pressed and the first 15 digits stay; the comma comes after the limit and
    // is lost with the rest.
    QTest::newRow("instalment: 15 typed at most") << "Rata"
                                                  << "12345678901234567,5"
                                                  << "123456789012345";
}

void TestTfrmAnagrafica::keyRules() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Desk d;
    d.activate();
    const QByteArray name = field.toLatin1();
    QWidget* c = d.control(name.constData());
    c->setFocus();
    // Some fields start with a value, such as 0 or 0,00, and the keys would be added to it.
    d.edit(name.constData())->clear();
    d.type(c, typed);
    QCOMPARE(d.edit(name.constData())->text(), shown);
    auto* prov = d.form.findChild<QComboBox*>("txtProvNasc");
    QCOMPARE(prov->count(), 112); // typing never adds to the list
}

void TestTfrmAnagrafica::keyRulesInTheMiddleAndOnPaste() {
    Desk d;
    d.activate();

    // Editing in the middle keeps the cursor where the operator put it.
    QLineEdit* iban = d.edit("Iban");
    iban->clear();
    d.type(iban, "it60x");
    QTest::keyClick(iban, Qt::Key_Home);
    QTest::keyClick(iban, Qt::Key_Right);
    QTest::keyClick(iban, Qt::Key_Right);
    // The cursor stands after IT. If changing a to A sent it to the end of the text, the b would
    // land there and give ITA60XB.
    d.type(iban, "ab");
    QCOMPARE(iban->text(), QStringLiteral("ITAB60X"));
    d.edit("ProvRes")->clear();
    d.type(d.control("ProvRes"), "m");
    QTest::keyClick(d.control("ProvRes"), Qt::Key_Home);
    // In a province list the text goes through the inner edit of the combo box, and the cursor has
    // to stay put there as well: r typed before M gives RM.
    d.type(d.control("ProvRes"), "r");
    QCOMPARE(d.edit("ProvRes")->text(), QStringLiteral("RM"));

    // Pasted text obeys the same rules as typed text.
    QGuiApplication::clipboard()->setText(QStringLiteral("IT 12345670017"));
    d.edit("Iva")->clear();
    d.edit("Iva")->paste();
    // The two letters and the blank are dropped and all eleven digits are kept, so the characters
    // to discard must not use up room in the field.
    QCOMPARE(d.edit("Iva")->text(), QStringLiteral("12345670017"));
    QGuiApplication::clipboard()->setText(QStringLiteral("1a"));
    d.edit("Preavviso")->clear();
    d.edit("Preavviso")->paste();
    QCOMPARE(d.edit("Preavviso")->text(), QStringLiteral("1"));
    QGuiApplication::clipboard()->setText(QStringLiteral(" bnclra80a41h501x"));
    d.edit("CodFisc")->clear();
    d.edit("CodFisc")->paste();
    // The blank in front goes and the letters are raised, leaving the 16 characters of the code.
    QCOMPARE(d.edit("CodFisc")->text(), QStringLiteral("BNCLRA80A41H501X"));
}

void TestTfrmAnagrafica::everyEditShowsTheBeginningOfALoadedText() {
    Desk d;
    A r;
    // Fills each field to its full capacity with a letter of its own, repeating after 26 fields,
    // so a text cut short or shown in a neighbouring field is noticed.
    for (int f = 0; f < A::FieldCount; ++f)
        r.setText(f, QString(A::layout().capacity(f), QChar(u'a' + f % 26)));
    writeBytes(d.file(), r.bytes());
    // The notes have the focus while the card is loaded, so the cursor check covers a focused
    // field too.
    d.control("Note")->setFocus();
    d.click("cmdUltimo");
    for (int f = 0; f < A::kVisibleFields; ++f) {
        QLineEdit* edit = d.edit(A::layout().name(f).toLatin1());
        // Loaded text does not pass through the typing rules: the fields for digits show their
        // letters too. Filtering it here would change an old record the next time it is saved.
        QCOMPARE(edit->text(), QString(A::layout().capacity(f), QChar(u'a' + f % 26)));
        // Setting a text leaves the cursor at its end, and a long one would then show its tail.
        // The form has to move the cursor back to 0 after loading.
        QCOMPARE(edit->cursorPosition(), 0);
    }
}

void TestTfrmAnagrafica::amountsAreNormalisedOnLeaving() {
    Desk d;
    d.activate();
    QWidget* rata = d.control("Rata");
    rata->setFocus();
    // Leaving the field rounds to four decimals: 3,14159 becomes 3,1416. Fewer than two are filled
    // up, and an empty amount becomes 0,00.
    d.edit("Rata")->setText("3,14159");
    d.control("Cognome")->setFocus();
    QCOMPARE(d.edit("Rata")->text(), QStringLiteral("3,1416"));
    QVERIFY(!d.form.findChild<QWidget*>("effRata")->isVisible());

    rata->setFocus();
    d.edit("Rata")->clear();
    d.control("Nome")->setFocus();
    QCOMPARE(d.edit("Rata")->text(), QStringLiteral("0,00"));

    d.control("Totale")->setFocus();
    // Thirteen digits before the comma, one more than allowed. The warning appears when the field
    // is left, and the text stays as typed so the operator can correct it.
    d.edit("Totale")->setText("1234567890123");
    d.control("Nome")->setFocus();
    QCOMPARE(d.edit("Totale")->text(), QStringLiteral("1234567890123"));
    QCOMPARE(d.t.messages.shown, QList{Message::typed(MessageKind::Warning, kAmountTooLongText)});
}

void TestTfrmAnagrafica::amountsPastedThroughTheContextMenu_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("afterPaste");
    QTest::addColumn<QString>("afterLeaving");
    // If opening the menu counted as leaving, 150 would become 150,00 before the paste and the 5
    // would land after the decimals.
    QTest::newRow("digits after an amount") << "150"
                                            << "5"
                                            << "1505"
                                            << "1505,00";
    // Here a premature leaving would put 0,00 into the empty field, and the paste would be added
    // to that.
    QTest::newRow("into an empty field") << ""
                                         << "12,5"
                                         << "12,5"
                                         << "12,50";
    QTest::newRow("letters dropped") << ""
                                     << "€ 7,25"
                                     << "7,25"
                                     << "7,25";
}

// Opening the context menu takes the focus for a moment: that is no leaving
// of the field, and the paste lands on the text as it stood.
void TestTfrmAnagrafica::amountsPastedThroughTheContextMenu() {
    QFETCH(QString, before);
    QFETCH(QString, pasted);
    QFETCH(QString, afterPaste);
    QFETCH(QString, afterLeaving);
    Desk d;
    d.activate();
    QLineEdit* totale = d.edit("Totale");
    totale->setFocus();
    totale->setText(before);
    // Puts the cursor at the end without selecting, so the paste adds to the text instead of
    // replacing it.
    totale->end(false);
    QFocusEvent menuOpens(QEvent::FocusOut, Qt::PopupFocusReason);
    // Sent directly, the event is handled before this call returns. The popup reason is what tells
    // an opening menu from a real change of field.
    QCoreApplication::sendEvent(totale, &menuOpens);
    QGuiApplication::clipboard()->setText(pasted);
    totale->paste();
    QFocusEvent menuCloses(QEvent::FocusIn, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(totale, &menuCloses);
    QCOMPARE(totale->text(), afterPaste);
    // A real move to another field, and the first moment at which the amount may be brought into
    // its final form.
    d.control("Nome")->setFocus();
    QCOMPARE(totale->text(), afterLeaving);
    QVERIFY(d.t.messages.shown.isEmpty());
}

void TestTfrmAnagrafica::anAmountTooBigStopsTheSaveOnce() {
    Desk d;
    d.activate();
    d.edit("Cognome")->setText("Rossi");
    d.edit("Nome")->setText("Mario");
    QLineEdit* totale = d.edit("Totale");
    totale->setFocus();
    totale->setText("1234567890123");
    // As the field is not left, its own check has not run, so the save has to check the amount
    // itself, and the operator must see one box, not two.
    d.click("cmdSalva"); // a picture button: the amount keeps the focus
    QCOMPARE(d.t.messages.shown, QList{Message::typed(MessageKind::Warning, kAmountTooLongText)});
    // Counts a missing file and an empty one alike: what matters is that no record was written.
    QCOMPARE(readBytes(d.file()).size(), 0);
    QCOMPARE(QApplication::focusWidget(), d.control("Totale"));
    QCOMPARE(d.position(), QString());
    // A window opening over the form is no leaving of the field either.
    QFocusEvent otherWindow(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    // The warning box is itself a window that opens over the form. If losing the focus to it
    // counted as leaving, the box would bring up another one.
    QCoreApplication::sendEvent(totale, &otherWindow);
    QCOMPARE(d.t.messages.shown.size(), 1);
    // With the amount corrected the same card is saved, so the refusal left the form in working
    // order.
    totale->setText("123,5");
    d.click("cmdSalva");
    QCOMPARE(d.t.messages.last(), Message::typed(MessageKind::Information, kRecordInserted));
    QCOMPARE(readBytes(d.file()).size(), 4043);
}

void TestTfrmAnagrafica::damagedArchiveStaysReadableAndIntact() {
    Desk d;
    QByteArray first = recordOf("Primo");
    first[A::layout().offset(A::Cognome)] = char(200); // length beyond the 50 of the field
    // Two whole records and 100 bytes of a third. The archive counts whole records, so it holds
    // two.
    const QByteArray damaged = first + recordOf("Secondo") + QByteArray(100, 'x');
    writeBytes(d.file(), damaged);

    d.click("cmdPrimo");
    QCOMPARE(d.position(), QStringLiteral("1"));
    // A length of 200 would reach into the fields that follow. The text shown still begins with
    // the right surname, but stops at the 50 characters of the field.
    QVERIFY(d.edit("Cognome")->text().startsWith(QStringLiteral("Primo")));
    QVERIFY(d.edit("Cognome")->text().size() <= 50);
    // The last whole record is the second one; the 100 bytes at the end are not taken for a card.
    d.click("cmdUltimo");
    QCOMPARE(d.edit("Cognome")->text(), QStringLiteral("Secondo"));

    d.click("cmdNuovo");
    d.edit("Cognome")->setText("Terzo");
    d.edit("Nome")->setText("Ada");
    d.click("cmdSalva");
    QCOMPARE(d.position(), QStringLiteral("3"));
    const QByteArray after = readBytes(d.file());
    // The new record is written at 2 * 4043, over the incomplete tail. Added after it, it would be
    // out of step by 100 bytes and could not be read as record 3.
    QCOMPARE(after.size(), 3 * 4043);
    // Saving another card repairs nothing on the way: the wrong length byte in the first record
    // stays as it was.
    QCOMPARE(after.left(2 * 4043), damaged.left(2 * 4043));
}

void TestTfrmAnagrafica::unreachableArchiveGivesTheAccessError() {
    Desk d;
    // A folder under the archive's name cannot be opened as a file by any user, so the error does
    // not depend on the rights the test runs with.
    QVERIFY(QDir(d.t.folder.root()).mkdir("Visitatori.pro"));
    d.edit("Cognome")->setText("Rossi");
    d.edit("Nome")->setText("Mario");
    d.click("cmdSalva");
    d.click("cmdAvanti");
    const QString accessError = namingDataFolder(kAccessError, d.t.folder.root());
    // One error for the save and one for the arrow. Neither gives the card a number or empties its
    // fields.
    QCOMPARE(d.t.messages.shown, (QList{Message::typed(MessageKind::Error, accessError),
                                        Message::typed(MessageKind::Error, accessError)}));
    QCOMPARE(d.position(), QString());
    QCOMPARE(d.edit("Cognome")->text(), QStringLiteral("Rossi"));
}

void TestTfrmAnagrafica::linkedFolderNeedsAStoredRecord() {
    Desk d;
    d.click("cmdCartella");
    QCOMPARE(d.t.messages.shown,
             QList{Message::typed(MessageKind::Warning,
                                  "Attenzione: l'abbinamento di una cartella ad un Visitatore può "
                                  "avvenire soltanto dopo che la scheda è stata inserita in "
                                  "archivio.")});
}

void TestTfrmAnagrafica::checkButtonsAskForTheirCheck_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("button");
    QTest::addColumn<CodeCheck>("check");
    QTest::newRow("tax code") << "CodFisc"
                              << "RSSMRA80A01H501U"
                              << "btnCodFisc" << CodeCheck::TaxCode;
    // An empty field is handed over as it is: the form does not stop the check beforehand.
    QTest::newRow("empty tax code") << "CodFisc"
                                    << ""
                                    << "btnCodFisc" << CodeCheck::TaxCode;
    QTest::newRow("VAT number") << "Iva"
                                << "12345670017"
                                << "btnIva" << CodeCheck::VatNumber;
    QTest::newRow("IBAN") << "Iban"
                          << "IT60X0542811101000000123456"
                          << "btnIban" << CodeCheck::Iban;
    QTest::newRow("card") << "Carta"
                          << "4111111111111111"
                          << "btnCarta" << CodeCheck::CreditCard;
}

void TestTfrmAnagrafica::checkButtonsAskForTheirCheck() {
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, button);
    QFETCH(CodeCheck, check);
    Desk d;
    d.edit(field.toLatin1())->setText(value);
    d.click(button.toLatin1());
    // One request is recorded, with the kind of check that belongs to the button and the text
    // exactly as it stands in the field.
    QCOMPARE(d.t.links.checks, (QList<RecordingLinks::Check>{{check, value}}));
    QCOMPARE(d.edit(field.toLatin1())->text(), value);
}

void TestTfrmAnagrafica::exitHandsBackToTheStartMenu() {
    Desk d;
    d.click("cmdEsci");
    // The form does not open the start menu itself: it asks the router for it and hides.
    QCOMPARE(d.router.shown, QList{Resident::Avvio});
    QVERIFY(!d.form.isVisible());
}

void TestTfrmAnagrafica::helpShowsItsParagraphs() {
    Desk d;
    const ShownHelp shown = helpOpenedBy([&] { d.click("cmdGuida"); });
    QCOMPARE(shown.title, QStringLiteral("Archivio Anagrafico."));
    QCOMPARE(shown.area, QStringLiteral("Archivio Anagrafico · Visitatori e contatti"));
    // Eight paragraphs. Only the commas at the end of a paragraph separate them; neighbouring
    // literals are joined, so a comma lost here would merge two paragraphs into one.
    const QStringList paragraphs{
        "L'Archivio Anagrafico è utile per la compilazione veloce delle schede delle visite "
        "grazie alla possibilità di importare i dati, ma può essere usato anche come una "
        "completa rubrica elettronica dotata di funzioni avanzate quali l'invio di e-mail al "
        "Visitatore, il controllo della validità del codice fiscale, della partita IVA, del "
        "numero di carta di credito e del codice IBAN. Questo ambiente può inoltre essere usato "
        "per salvare i dati del personale addetto alla registrazione degli ingressi e delle "
        "uscite sempre al fine di velocizzare la compilazione delle schede delle visite.",
        "Nell'Archivio Anagrafico è possibile annotare il codice identificativo del Visitatore "
        "o Cliente, la categoria, l'indirizzo di residenza, la zona di appartenenza, i recapiti "
        "telefonici di casa, ufficio, cellulare e fax, l'indirizzo e-mail, il recapito "
        "preferenziale dove il Visitatore desidera essere contattato, il codice fiscale, il "
        "numero di partita IVA, gli estremi di un documento di riconoscimento, il numero di "
        "carta di credito con relativa data di scadenza, l'IBAN bancario, i prodotti e servizi "
        "di interesse nonché le modalità di pagamento. Il campo Note può essere sfruttato per "
        "memorizzare ulteriori informazioni di qualsiasi genere relative al Visitatore.",
        "La scheda del Visitatore consente, inoltre, di registrare i dati relativi ad un "
        "eventuale acquisto rateale indicando la data in cui deve essere pagata la prossima "
        "rata per poter avvisare il Cliente all'approssimarsi della scadenza. Si può tenere "
        "traccia dell'importo totale dovuto e dell'ammontare della singola rata, nonché "
        "specificare il tipo di frazionamento che è stato applicato, la data di decorrenza dei "
        "pagamenti e con quanti giorni di anticipo si desidera essere avvisati. Con un solo "
        "clic si potrà visualizzare e stampare l'elenco di tutte le rate in scadenza o già "
        "scadute.",
        "E' possibile abbinare una cartella a ciascuna scheda in cui conservare un numero "
        "illimitato di documenti riferiti al Visitatore. Esiste anche la funzione Allega file "
        "che consente di associare alla scheda tre file esterni descrivendone il contenuto in "
        "apposite caselle.",
        "Per inserire una nuova scheda, è sufficiente fare clic sul pulsante Nuovo, compilare i "
        "campi di testo che interessano e premere Salva. Si tenga presente che alcuni campi "
        "sono a compilazione obbligatoria. Per aggiornare una scheda esistente, bisogna "
        "richiamarla nella finestra di lavoro, apportare le modifiche e premere Salva. Una "
        "scheda già registrata può essere richiamata utilizzando la funzione di ricerca o le "
        "frecce di scorrimento, le quali consentono di visualizzare il record precedente o "
        "quello successivo, oppure di posizionarsi in testa o in coda all'archivio.",
        "Appositi pulsanti consentono di controllare la validità del codice fiscale del "
        "Visitatore, del numero di carta di credito, dell'IBAN bancario e del numero di partita "
        "IVA. Se il numero di partita IVA è esatto, il software indicherà quale Ufficio "
        "provinciale lo ha rilasciato. Il campo E-mail è affiancato da un pulsante che permette "
        "di lanciare l'applicazione presente sul proprio computer per la gestione della posta "
        "elettronica compilando in automatico la casella dell'indirizzo del destinatario.",
        "Il pulsante Trova consente di effettuare ricerche avanzate in archivio funzionanti "
        "anche con chiave parziale, ossia indicando una o più parole consecutive contenute nei "
        "campi di testo. Per ogni ricerca è possibile utilizzare uno o più filtri "
        "contemporaneamente. Ciò consente, ad esempio, di ottenere l'elenco di tutti i "
        "Visitatori a cui sono state abbinate determinate note oppure dei Visitatori che sono "
        "interessati ad un certo prodotto o servizio. I risultati di ciascuna ricerca possono "
        "essere stampati. L'intero archivio dei Visitatori è esportabile in Excel, mentre la "
        "singola scheda anagrafica può essere stampata su carta.",
        "Lettura della tessera sanitaria. Se si legge con uno scanner il codice a barre sul "
        "retro della tessera sanitaria mentre è aperta questa finestra, il programma mostra la "
        "scheda del Visitatore con quel codice fiscale; se ce n'è più d'una, si sceglie quella "
        "giusta nella finestra di ricerca, che si apre già filtrata sul codice. Se il codice non "
        "è in archivio, si apre una nuova scheda con il codice fiscale, il sesso e la data di "
        "nascita ricavati dal codice; gli altri dati, compreso il comune di nascita, si "
        "completano a mano. Se la scheda sullo schermo ha modifiche non salvate, il programma "
        "chiede prima se lasciarla. Anche nella finestra di ricerca dei Visitatori il codice "
        "letto riempie il campo del codice fiscale e avvia la ricerca."};
    // The help text comes as one string with a blank line between paragraphs, so a paragraph must
    // not contain one itself.
    QCOMPARE(shown.text.split(QStringLiteral("\n\n")), paragraphs);
}

void TestTfrmAnagrafica::savingLoadedCardsUnchangedRewritesTheSameBytes() {
    Desk d;
    const int count = 40;
    // The given texts include accented letters as single bytes, 0xe8 for è and 0xc8 for È, and a
    // notice of 9x9 that could not be typed. Each has to come back from the form as the same
    // bytes.
    const QByteArray before =
        randomRecords(A::layout(), count, 20141216,
                      {{A::Cognome, "Dell'Abbondanza Brambilla \xe8 Sant'Ambrogio Villa"},
                       {A::Nome, "Maria Antonietta Ludovica Beatrice Carlotta \xc8lena"},
                       {A::Decorrenza, "01/02/2014"},
                       {A::Scadenza, "15/03/2014"},
                       {A::Preavviso, "9x9"}});
    writeBytes(d.file(), before);
    resaveEveryRecord(&d.form, count, "cmdSalva", d.t.messages);
    const QByteArray after = readBytes(d.file());
    QCOMPARE(after.size(), before.size());
    // Compared field by field first, so a failure names the record, counted from 1, and the field.
    for (int i = 0; i < count; ++i)
        for (int f = 0; f < A::FieldCount; ++f)
            QVERIFY2(
                field(after.mid(i * 4043, 4043), f) == field(before.mid(i * 4043, 4043), f),
                qPrintable(QStringLiteral("record %1, %2").arg(i + 1).arg(A::layout().name(f))));
    // The whole archive is compared as well, which includes the bytes behind the end of each text
    // that the loop above does not look at.
    QCOMPARE(after, before);
}

void TestTfrmAnagrafica::esportaOpensTheArchiveExport() {
    Desk d;
    writeBytes(d.file(), recordOf("Rossi") + recordOf("Verdi"));
    const OpenedGrid seen = gridOpenedBy([&] { d.click("cmdEsporta"); });
    QCOMPARE(seen.window, QStringLiteral("TfrmExpClienti"));
    // One row for each of the two records; the new card on screen is not in the archive and does
    // not count.
    QCOMPARE(seen.rows, 2);
}

// The two functions defined after this point are run like the others, because they are declared as
// slots in the class above.
QTEST_MAIN(TestTfrmAnagrafica)
#include "TestTfrmAnagrafica.moc"

void TestTfrmAnagrafica::aScannedTaxCodeFindsTheCardOrStartsOne_data() {
    QTest::addColumn<QString>("code");
    // Rows are counted from 0, so 1 is the second line of the search result.
    QTest::addColumn<int>("chosen"); // the row picked in the search; -1: none opens
    QTest::addColumn<QString>("position");
    QTest::addColumn<QStringList>("card"); // Cognome Nome CodFisc Sesso DataNasc ComuneNasc
    QTest::newRow("one card") << "RSSMRA80A01H501U" << -1 << "1"
                              << QStringList{"Rossi", "Mario",      "RSSMRA80A01H501U",
                                             "M",     "01/01/1980", "Roma"};
    // The two matching cards are records 2 and 3, so the second row leads to position 3. The code
    // appears in small letters because a loaded text is not changed, and the blank stored before
    // it is cut.
    QTest::newRow("two cards: the one chosen in the search")
        << "BNCLRA85T52F205E" << 1 << "3"
        << QStringList{"Bianchi", "Laura", "bnclra85t52f205e", "", "", ""};
    QTest::newRow("not in the archive: what the code tells")
        << "VRDGPP12R10B293O" << -1 << ""
        << QStringList{"", "", "VRDGPP12R10B293O", "M", "10/10/2012", ""};
}

void TestTfrmAnagrafica::aScannedTaxCodeFindsTheCardOrStartsOne() {
    QFETCH(QString, code);
    QFETCH(int, chosen);
    QFETCH(QString, position);
    QFETCH(QStringList, card);
    Desk d;
    A mario;
    mario.setText(A::Cognome, "Rossi");
    mario.setText(A::Nome, "Mario");
    mario.setText(A::CodFisc, "RSSMRA80A01H501U");
    mario.setText(A::Sesso, "M");
    mario.setText(A::DataNasc, "01/01/1980");
    mario.setText(A::ComuneNasc, "Roma");
    // Both of Laura's cards carry her code, the second in small letters.
    const auto laura = [](const char* taxCode) {
        A r;
        r.setText(A::Cognome, "Bianchi");
        r.setText(A::Nome, "Laura");
        r.setText(A::CodFisc, taxCode);
        return r.bytes();
    };
    // The blank and the small letters in the last record must not keep it from matching; otherwise
    // a single card would be found and the search would not open.
    writeBytes(d.file(), mario.bytes() + laura("BNCLRA85T52F205E") + laura(" bnclra85t52f205e"));
    d.edit("Cognome")->setText("Neri"); // a new card, nothing saved: asked
    // The surname just typed is an unsaved change, so the form asks before it gives up the card.
    // The answer is queued because the question comes up during the call below.
    d.t.messages.answers.enqueue(Answer::Yes);
    if (chosen >= 0)
        onNextModal([&](QWidget* search) {
            QCOMPARE(search->objectName(), QStringLiteral("TfrmTrovaClienti"));
            QCOMPARE(search->findChild<QLineEdit*>("txtCodFisc")->text(), code);
            // The search is filtered by the code alone; the surname left on the abandoned card
            // must not narrow it.
            QCOMPARE(search->findChild<QLineEdit*>("txtCognome")->text(), QString());
            doubleClickRow(search, chosen);
        });
    // Sex and date of birth arrive already worked out, here taken from the expected card. In the
    // row with two cards they are empty, which gives an invalid date, and the stored card is shown
    // without them.
    d.form.takeTaxCode(
        {.code = code, .sex = card[3], .born = QDate::fromString(card[4], "dd/MM/yyyy")});
    QCOMPARE(d.t.messages.asked.size(), 1);
    QCOMPARE(d.position(), position);
    QStringList shown;
    for (const char* f : {"Cognome", "Nome", "CodFisc", "Sesso", "DataNasc", "ComuneNasc"})
        shown << d.edit(f)->text();
    QCOMPARE(shown, card);
    // The new card is to be completed by hand, so the cursor waits in its first field.
    if (position.isEmpty())
        QCOMPARE(d.form.focusWidget(), d.control("Cognome"));
}
