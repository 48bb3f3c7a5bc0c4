/*
 * Works the four code windows as an operator does: it types into the edit, presses the buttons,
 * then looks at the messages, the focus and whether the window is still open. Rows carry the
 * window and edit names as text, and make() turns the first into a window. TestServices collects
 * the messages in a list, so no box has to be answered. It is declared before the window in each
 * test and is therefore destroyed after it.
 */
#include "Fakes.h"
#include "validators/windows/TfrmCarta.h"
#include "validators/windows/TfrmCodFisc.h"
#include "validators/windows/TfrmIban.h"
#include "validators/windows/TfrmPartitaIva.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <memory>

using namespace quarvenda;
using namespace quarvenda::test;

namespace {

// An unknown name falls through to TfrmIban, so a misspelt row would open the wrong window;
// operatorTypesAndChecks compares objectName to catch that. The windows have no parent, which
// leaves the pointer as their sole owner.
std::unique_ptr<CodeCheckWindow> make(const QString& kind, const Services& s) {
    if (kind == u"TfrmCodFisc")
        return std::make_unique<TfrmCodFisc>(s, nullptr);
    if (kind == u"TfrmPartitaIva")
        return std::make_unique<TfrmPartitaIva>(s, nullptr);
    if (kind == u"TfrmCarta")
        return std::make_unique<TfrmCarta>(s, nullptr);
    return std::make_unique<TfrmIban>(s, nullptr);
}

} // namespace

class TestCodeCheckWindows : public QObject {
    Q_OBJECT
private slots:
    void operatorTypesAndChecks_data();
    void operatorTypesAndChecks();
    void returnMovesToControllaWithoutChecking();
    void chiudiClosesSilently();
    void typingStopsAtTheLengthOfTheCode_data();
    void typingStopsAtTheLengthOfTheCode();
    void aHandedOverCodeArrivesWhole_data();
    void aHandedOverCodeArrivesWhole();
    void theLongestCodeFitsItsEdit_data();
    void theLongestCodeFitsItsEdit();
    void escAndTheWindowManagerLeaveItOpen();
};

void TestCodeCheckWindows::operatorTypesAndChecks_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // the edit's text after typing
    QTest::addColumn<int>("kind");      // -1: no message at all
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("closed");

    // Kinds travel as int so that -1 can mean that no message is expected.
    const int warn = int(MessageKind::Warning), info = int(MessageKind::Information);
    // Small letters come out as capitals, and the trailing blank, a seventeenth key, is not kept.
    QTest::newRow("tax code in small letters")
        << "TfrmCodFisc"
        << "txtCodFisc"
        << "rssmra80a01h501u "
        << "RSSMRA80A01H501U" << info << "Il codice fiscale digitato è VALIDO." << true;
    QTest::newRow("tax code with the wrong letter")
        << "TfrmCodFisc"
        << "txtCodFisc"
        << "RSSMRA80A01H501V"
        << "RSSMRA80A01H501V" << warn << "Attenzione: il codice fiscale digitato è ERRATO." << true;
    // A wrong length leaves the window open for correction, while a code of the right length that
    // fails the check closes it.
    QTest::newRow("tax code of 15 characters")
        << "TfrmCodFisc"
        << "txtCodFisc"
        << "RSSMRA80A01H501"
        << "RSSMRA80A01H501" << warn
        << "Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici."
        << false;
    QTest::newRow("16 digits in the tax code window")
        << "TfrmCodFisc"
        << "txtCodFisc"
        << "1234567890123456"
        << "1234567890123456" << warn << "Attenzione: il codice fiscale digitato è ERRATO." << true;
    // The accented letter is accepted by the edit and counts towards the sixteen, so the message
    // is about a wrong code and not its length.
    QTest::newRow("accented letter in the tax code")
        << "TfrmCodFisc"
        << "txtCodFisc" << QStringLiteral("RSSMRÀ80A01H501U") << QStringLiteral("RSSMRÀ80A01H501U")
        << warn << "Attenzione: il codice fiscale digitato è ERRATO." << true;
    // The edit drops the "a" and the "x" while typing, and the eleven digits left hold office 001.
    QTest::newRow("VAT number of Torino, letters filtered")
        << "TfrmPartitaIva"
        << "txtPartitaIva"
        << "12a345670017x"
        << "12345670017" << info
        << "Il numero di partita IVA digitato risulta VALIDO.\r\n\r\nE' stato rilasciato "
           "dall'Ufficio IVA del Comune di Torino."
        << true;
    QTest::newRow("VAT number of office 120")
        << "TfrmPartitaIva"
        << "txtPartitaIva"
        << "01234561205"
        << "01234561205" << info
        << "Il numero di partita IVA digitato risulta VALIDO.\r\n\r\nE' stato rilasciato "
           "dall'Ufficio IVA del Comune di Bologna 2."
        << true;
    // Digits 8 to 10 are 999. The check digit is right (9 + 9 + 9 = 27, and 3 makes 30), so the
    // number is valid and only the office name is replaced by a fixed text.
    QTest::newRow("VAT number of an office not in the table")
        << "TfrmPartitaIva"
        << "txtPartitaIva"
        << "00000009993"
        << "00000009993" << info
        << "Il numero di partita IVA digitato risulta VALIDO.\r\n\r\nE' stato rilasciato "
           "dall'Ufficio IVA del Comune di (ufficio non censito)."
        << true;
    QTest::newRow("VAT number with a wrong digit")
        << "TfrmPartitaIva"
        << "txtPartitaIva"
        << "12345670018"
        << "12345670018" << warn
        << "Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\nNon è quindi "
           "possibile fornire informazioni relative all'Ufficio IVA che lo ha rilasciato."
        << true;
    QTest::newRow("VAT number of ten digits")
        << "TfrmPartitaIva"
        << "txtPartitaIva"
        << "1234567001"
        << "1234567001" << warn
        << "Attenzione: la partita IVA deve essere composta da 11 caratteri numerici." << false;
    // The "x" is dropped on typing, so sixteen digits remain from seventeen keys.
    QTest::newRow("Visa card")
        << "TfrmCarta"
        << "txtNumero"
        << "4111x111111111111"
        << "4111111111111111" << info
        << "Il numero di carta di credito 4111111111111111 risulta valido.\r\n\r\nLa carta di "
           "credito è del tipo Visa."
        << true;
    // A first digit of 3 covers several families, and the name is settled by the digits after it,
    // here 36.
    QTest::newRow("Diners card")
        << "TfrmCarta"
        << "txtNumero"
        << "36227206271667"
        << "36227206271667" << info
        << "Il numero di carta di credito 36227206271667 risulta valido.\r\n\r\nLa carta di "
           "credito è del tipo Diner's Club / Carte Blanche."
        << true;
    // CheckCarta accepts the number, but family3x has no name for 39. Neither the valid nor the
    // wrong message appears, and the window closes all the same.
    QTest::newRow("card starting with 39: no message") << "TfrmCarta"
                                                       << "txtNumero"
                                                       << "3930111333300006"
                                                       << "3930111333300006" << -1 << "" << true;
    // CheckCarta gives 0 here as it does for a failed sum, so the operator reads that the number
    // is wrong.
    QTest::newRow("Luhn-valid card starting with 2")
        << "TfrmCarta"
        << "txtNumero"
        << "2223000048400011"
        << "2223000048400011" << warn
        << "Attenzione: il numero digitato risulta ERRATO!\r\n\r\nNon è quindi possibile fornire "
           "informazioni relative al tipo di carta di credito."
        << true;
    // Nothing was entered, so the window asks for a number and stays open instead of judging.
    QTest::newRow("empty card number")
        << "TfrmCarta"
        << "txtNumero"
        << ""
        << "" << warn
        << "Attenzione: immettere il numero di carta di credito prima di premere il pulsante di "
           "controllo."
        << false;
    QTest::newRow("IBAN in small letters")
        << "TfrmIban"
        << "txtIban"
        << "it60x0542811101000000123456"
        << "IT60X0542811101000000123456" << info << "L'IBAN digitato è VALIDO." << true;
    QTest::newRow("IBAN with two digits swapped")
        << "TfrmIban"
        << "txtIban"
        << "IT60X0542811101000000123465"
        << "IT60X0542811101000000123465" << warn << "Attenzione: l'IBAN digitato è ERRATO!" << true;
    // With the hyphen the text is exactly 27 characters, so it gets past the length rule and fails
    // on the check itself.
    QTest::newRow("IBAN with a hyphen")
        << "TfrmIban"
        << "txtIban"
        << "IT60X0542811101000000-12345"
        << "IT60X0542811101000000-12345" << warn << "Attenzione: l'IBAN digitato è ERRATO!" << true;
    // German IBANs have 22 characters; the window takes the Italian length of 27 and refuses
    // others before the check digits matter.
    QTest::newRow("IBAN of 22 characters")
        << "TfrmIban"
        << "txtIban"
        << "DE89370400440532013000"
        << "DE89370400440532013000" << warn
        << "Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici." << false;
}

void TestCodeCheckWindows::operatorTypesAndChecks() {
    QFETCH(QString, window);
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, kind);
    QFETCH(QString, message);
    QFETCH(bool, closed);

    TestServices t;
    auto w = make(window, t.services);
    QCOMPARE(w->objectName(), window);
    w->show();
    w->activateWindow();
    // Focus is given only to an active window, so the checks on focusWidget and the typed keys
    // have to wait for this.
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    auto* field = w->findChild<QLineEdit*>(edit);
    QVERIFY(field);
    // The edit has the focus as soon as the window opens, and the operator can type without a
    // click.
    QCOMPARE(w->focusWidget(), field);
    typeText(field, typed);
    // Compared before the button is pressed, so a fault in the typing filter is not mistaken for a
    // wrong verdict.
    QCOMPARE(field->text(), shown);

    QTest::mouseClick(w->findChild<QPushButton*>("btnControlla"), Qt::LeftButton);
    if (kind < 0) {
        QVERIFY(t.messages.shown.isEmpty());
    } else {
        QCOMPARE(t.messages.shown.size(), 1);
        // The cast is valid only because the negative value was handled above. Style, kind and
        // text are compared together.
        QCOMPARE(t.messages.last(), Message::typed(MessageKind(kind), message));
    }
    QCOMPARE(!w->isVisible(), closed);
    // A window left open gives the focus back to the edit, ready for the correction.
    if (!closed)
        QCOMPARE(w->focusWidget(), field);
}

void TestCodeCheckWindows::returnMovesToControllaWithoutChecking() {
    TestServices t;
    TfrmIban w(t.services, nullptr);
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto* field = w.findChild<QLineEdit*>("txtIban");
    // Return moves on to the button without pressing it; a check of the empty edit would show up
    // as a message.
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(w.focusWidget(), w.findChild<QPushButton*>("btnControlla"));
    QVERIFY(t.messages.shown.isEmpty());
    QVERIFY(w.isVisible());
}

void TestCodeCheckWindows::chiudiClosesSilently() {
    TestServices t;
    TfrmCarta w(t.services, nullptr);
    // A valid number would bring up a message if btnChiudi ran the check, so the empty list below
    // proves that it does not.
    w.setEntry("4111111111111111");
    w.show();
    QTest::mouseClick(w.findChild<QPushButton*>("btnChiudi"), Qt::LeftButton);
    QVERIFY(!w.isVisible());
    QVERIFY(t.messages.shown.isEmpty());
}

void TestCodeCheckWindows::typingStopsAtTheLengthOfTheCode_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("length");
    QTest::newRow("tax code") << "TfrmCodFisc"
                              << "txtCodFisc" << 16;
    QTest::newRow("VAT number") << "TfrmPartitaIva"
                                << "txtPartitaIva" << 11;
    // More than the 20 characters that count for the check, so a number with extra digits can
    // still be typed.
    QTest::newRow("card") << "TfrmCarta"
                          << "txtNumero" << 30;
    QTest::newRow("IBAN") << "TfrmIban"
                          << "txtIban" << 27;
}

void TestCodeCheckWindows::typingStopsAtTheLengthOfTheCode() {
    QFETCH(QString, window);
    QFETCH(QString, edit);
    QFETCH(int, length);
    TestServices t;
    auto w = make(window, t.services);
    w->show();
    auto* field = w->findChild<QLineEdit*>(edit);
    // The window is not activated in this test, so the edit is given the focus by hand.
    field->setFocus();
    // A 7 is accepted by all four edits and has no capital form. The tax code edit gets 21 of them
    // and must keep 16.
    typeText(field, QString(length + 5, u'7'));
    QCOMPARE(field->text(), QString(length, u'7'));
}

void TestCodeCheckWindows::aHandedOverCodeArrivesWhole_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("handed");
    QTest::addColumn<QString>("message");
    // The first eleven digits, 12345670017, are a valid number. If the edit cut the text, the
    // window would call it valid instead of complaining about the length.
    QTest::newRow("16 digits to the VAT window")
        << "TfrmPartitaIva"
        << "txtPartitaIva"
        << "1234567001799999"
        << "Attenzione: la partita IVA deve essere composta da 11 caratteri numerici.";
    // Here too the code without its last character is valid, so a cut would hide the mistake; the
    // IBAN row below is built the same way.
    QTest::newRow("17 characters to the tax code window")
        << "TfrmCodFisc"
        << "txtCodFisc"
        << "RSSMRA80A01H501UX"
        << "Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici.";
    QTest::newRow("28 characters to the IBAN window")
        << "TfrmIban"
        << "txtIban"
        << "IT60X0542811101000000123456X"
        << "Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici.";
    // A card is judged on the digits among its first 20 characters, whatever follows.
    QTest::newRow("35 characters to the card window")
        << "TfrmCarta"
        << "txtNumero"
        << "4111111111111111    99999999999999"
        << "Il numero di carta di credito 4111111111111111    99999999999999 risulta "
           "valido.\r\n\r\nLa carta di credito è del tipo Visa.";
}

void TestCodeCheckWindows::aHandedOverCodeArrivesWhole() {
    QFETCH(QString, window);
    QFETCH(QString, edit);
    QFETCH(QString, handed);
    QFETCH(QString, message);
    TestServices t;
    auto w = make(window, t.services);
    // setEntry is not bound by the limit on typing: the whole text must reach the edit, and the
    // check must judge all of it.
    w->setEntry(handed);
    w->show();
    QCOMPARE(w->findChild<QLineEdit*>(edit)->text(), handed);
    QTest::mouseClick(w->findChild<QPushButton*>("btnControlla"), Qt::LeftButton);
    QCOMPARE(t.messages.last().text, message);
}

// The sizes are exact: a change of layout or font that alters a window shows up here and needs a
// new value in its row.
void TestCodeCheckWindows::theLongestCodeFitsItsEdit_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("code"); // the longest real code of its kind
    QTest::addColumn<QSize>("size");
    QTest::newRow("tax code") << "TfrmCodFisc"
                              << "txtCodFisc"
                              << "RSSMRA80A01H501U" << QSize(478, 254);
    QTest::newRow("VAT number") << "TfrmPartitaIva"
                                << "txtPartitaIva"
                                << "01543210601" << QSize(480, 254);
    QTest::newRow("card of 19 digits") << "TfrmCarta"
                                       << "txtNumero"
                                       << "6011000990139424000" << QSize(519, 254);
    // 27 characters of Courier New 20 bold need more than the designed 608.
    QTest::newRow("IBAN") << "TfrmIban"
                          << "txtIban"
                          << "IT60X0542811101000000123456" << QSize(625, 270);
}

void TestCodeCheckWindows::theLongestCodeFitsItsEdit() {
    QFETCH(QString, window);
    QFETCH(QString, edit);
    QFETCH(QString, code);
    QFETCH(QSize, size);
    TestServices t;
    auto w = make(window, t.services);
    w->show();
    QCOMPARE(w->size(), size);
    auto* field = w->findChild<QLineEdit*>(edit);
    field->setText(code);
    // Measured in the edit's own font, with 8 pixels to spare, so that the code is readable
    // without scrolling.
    const int text = field->fontMetrics().horizontalAdvance(code);
    QVERIFY2(text + 8 <= field->width(), qPrintable(QString::number(field->width())));
    // An edit widened for its text could pass the test above and still stick out of the window;
    // this compares its right edge with the window's.
    QVERIFY(field->mapTo(w.get(), QPoint(field->width(), 0)).x() <= w->width());
    // The picture strip runs from one edge of the panel to the other.
    auto* panel = w->findChild<QWidget*>("panContainer");
    auto* strip = w->findChild<QWidget*>("imgStriscia");
    // Coordinates are relative to the panel: the strip starts in its top left corner and is 50
    // pixels high.
    QCOMPARE(strip->geometry(), QRect(0, 0, panel->width(), 50));
    const QImage shot = w->grab().toImage();
    // The geometry alone does not show that the picture is drawn to the end. This point is just
    // inside the panel's right edge and 40 pixels down, within the strip, and must look blue.
    // Window coordinates match the image only at a device pixel ratio of 1.
    const QColor end = shot.pixelColor(panel->geometry().right() - 2, panel->geometry().top() + 40);
    QVERIFY2(end.blue() > 150 && end.red() < 140, qPrintable(end.name()));
}

void TestCodeCheckWindows::escAndTheWindowManagerLeaveItOpen() {
    TestServices t;
    TfrmIban w(t.services, nullptr);
    w.show();
    // The platform window used further down exists only once the window has been shown.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* field = w.findChild<QLineEdit*>("txtIban");
    // Some text is needed to notice an Esc that clears the edit instead of closing the window.
    field->setText("IT60");
    QTest::keyClick(field, Qt::Key_Escape);
    QVERIFY(w.isVisible());
    QCOMPARE(field->text(), QStringLiteral("IT60"));
    // The platform window's close is what the window manager's close button does.
    QVERIFY(!w.windowHandle()->close());
    // close() returned false because the window refused the event, so it must still be on screen.
    QVERIFY(w.isVisible());
    // The title bar is not to offer a close button either, which leaves btnChiudi and a finished
    // check as the ways out tested here.
    QVERIFY(!w.windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

// Widgets need a full QApplication, which this macro creates, unlike the ones used for the core
// tests.
QTEST_MAIN(TestCodeCheckWindows)
#include "TestCodeCheckWindows.moc"
