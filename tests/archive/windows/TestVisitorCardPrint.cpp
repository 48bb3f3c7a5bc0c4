/*
 * Checks the printed visitor card at two levels, and the form's e-mail button. One test builds the
 * page document straight from a map of texts and looks up boxes, lines and the logo by name, with
 * positions in millimetres. Another types into the real form, presses the print button and reads
 * the text back out of the PDF, which covers the whole way from widget to paper. Fake services
 * record what reached the printer, the link opener and the message boxes.
 */
#include "Drive.h"
#include "Fakes.h"
#include "archive/windows/TfrmAnagrafica.h"
#include "archive/windows/VisitorCardReport.h"

#include <QLineEdit>
#include <QTest>

using namespace quarvenda;
using namespace quarvenda::test;
using A = TSchedaAnagrafica;

class TestVisitorCardPrint : public QObject {
    Q_OBJECT
private slots:
    void boxesByNameAndMillimetres();
    void theFormPrintsWhatIsOnScreenOnA4();
    void emailOpensAMessageToTheAddress();
};

void TestVisitorCardPrint::boxesByNameAndMillimetres() {
    VisitorTexts v;
    v[A::Cognome] = "Rossi";
    v[A::Note] = "cliente storico";
    const PageDocument doc = visitorCardReport(v, "piede");
    QCOMPARE(doc.layout.orientation(), QPageLayout::Portrait);
    const Page& page = doc.pages.front();
    QCOMPARE(page.box("txtTitolo")->text, QStringLiteral("SCHEDA INFORMATIVA DEL VISITATORE"));
    QCOMPARE(page.box("txtTitolo")->mm, QRectF(23, 3, 165, 9));
    QCOMPARE(page.box("txtTitolo")->fill, QColor(0xff, 0x8c, 0x00));
    QCOMPARE(page.box("txtTitolo")->color, QColor(Qt::white));
    QCOMPARE(page.box("txtTitolo")->font.pointSizeF(), 16.0);
    QCOMPARE(page.box("titCampo01")->text, QStringLiteral("Cognome e nome:"));
    QCOMPARE(page.box("titCampo01")->mm, QRectF(3, 24, 52, 6));
    QCOMPARE(page.box("titCampo01")->fill, QColor(0x00, 0x80, 0x80));
    // Surname and first name share one box, joined by a blank. With no first name set the blank
    // stays, so the text is "Rossi " with a trailing space.
    QCOMPARE(page.box("txtCampo01")->text, QStringLiteral("Rossi "));
    QCOMPARE(page.box("txtCampo24")->text, QStringLiteral("cliente storico"));
    // x 60 plus width 128 gives 188, the right edge that the title (23 + 165), the footer (3 +
    // 185) and the first rule also end on.
    QCOMPARE(page.box("txtCampo24")->mm, QRectF(60, 254, 128, 6));
    QCOMPARE(page.box("txtCampo24")->font.pointSizeF(), 10.0);
    QCOMPARE(page.box("txtCalce")->mm, QRectF(3, 269, 185, 6));
    QCOMPARE(page.box("txtCalce")->text, QStringLiteral("piede"));
    QCOMPARE(page.line("linSepara01")->from, QPointF(23, 16));
    QCOMPARE(page.line("linSepara01")->to, QPointF(188, 16));
    QCOMPARE(page.line("linSepara02")->from, QPointF(3, 265));
    QCOMPARE(page.pictures.front().name, QStringLiteral("imgLogo"));
    QCOMPARE(page.pictures.front().mm, QRectF(3, 3, 17, 13));
}

void TestVisitorCardPrint::theFormPrintsWhatIsOnScreenOnA4() {
    TestServices t;
    RecordingRouter router;
    TfrmAnagrafica form(t.services, router);
    form.present();
    form.findChild<QLineEdit*>("txtCognome")->setText("Rossi");
    form.findChild<QLineEdit*>("txtNome")->setText("Mario");
    form.findChild<QLineEdit*>("txtTelCel")->setText("3331234567");
    clickChild(&form, "cmdStampa");
    QCOMPARE(t.printer.printed.size(), 1);
    QVERIFY(!QFile::exists(t.path("Visitatori.pro"))); // printing saves nothing
    const QString pdf = t.printer.printed.first();
    QVERIFY(pdfPageSize(pdf).endsWith(QStringLiteral("(A4)")));
    const QStringList pages = pdfPages(pdf);
    QCOMPARE(pages.size(), 1);
    // Runs of whitespace are collapsed so that the comparisons depend on the order of labels and
    // values, not on how the PDF text extraction spaces the boxes.
    const QString text = pages.first().simplified();
    QVERIFY(text.startsWith(QStringLiteral("SCHEDA INFORMATIVA DEL VISITATORE Cognome e nome: "
                                           "Rossi Mario Data di nascita:")));
    QVERIFY(text.contains(QStringLiteral("Tel. cellulare: 3331234567 Fax:")));
    QVERIFY(text.contains(QStringLiteral("Acquisto rateale Importo rata: € 0,00")));
    QVERIFY(text.endsWith(QStringLiteral("Stampa eseguita in data 20/05/2014 alle ore 09:05:30")));
}

void TestVisitorCardPrint::emailOpensAMessageToTheAddress() {
    TestServices t;
    RecordingRouter router;
    TfrmAnagrafica form(t.services, router);
    form.present();
    clickChild(&form, "btnEmail");
    // The characters ?, = and / must come out percent-encoded: left raw, the ? would end the
    // address and begin the header fields of the mailto link. The earlier click, on an empty
    // field, opens a message without a recipient.
    form.findChild<QLineEdit*>("txtEmail")->setText("a@b.it?attach=/etc/passwd");
    clickChild(&form, "btnEmail");
    QCOMPARE(t.opener.opened, QStringList({"mailto:", "mailto:a@b.it%3Fattach%3D%2Fetc%2Fpasswd"}));
    QVERIFY(t.messages.shown.isEmpty());
}

QTEST_MAIN(TestVisitorCardPrint)
#include "TestVisitorCardPrint.moc"
