/*
 * Checks the printed visit card at three levels: the page model that visitCardReport builds from a
 * VisitTexts, the PDF the test printer makes of it, and the windows that ask for the print. Boxes
 * are looked up by name, where the endings _A and _B tell the upper copy from the lower one. Tests
 * that need a printer, a clock or a window make a TestServices of their own, so no state passes
 * from one test to the next.
 */
#include "Drive.h"
#include "Fakes.h"
#include "register/windows/TfrmRegistro.h"
#include "register/windows/TfrmStampaVisita.h"
#include "register/windows/VisitCardReport.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace quarvenda;
using namespace quarvenda::test;
using F = TSchedaVisita;

namespace {

// A visitor who has come in but not gone out: the exit fields are left unset, so a test can ask
// that they print empty. The blanks around the operator's name let it see that the card prints the
// name trimmed.
VisitTexts rossiInside() {
    VisitTexts t;
    t[F::DataEnt] = "20/05/2014";
    t[F::OraEnt] = "09:05";
    t[F::OperatoreEnt] = " Bianchi Laura ";
    t[F::Cognome] = "Rossi";
    t[F::Nome] = "Mario";
    t[F::Motivo] = "Riunione";
    t[F::Note] = "Auto AB123CD";
    return t;
}

// A missing box gives a marker, so it cannot pass for a box with empty text. The marker carries
// the name, so two missing copies do not compare equal either: "<missing txtNome_A>" differs from
// "<missing txtNome_B>".
QString textOf(const Page& page, const QString& name) {
    const PageBox* box = page.box(name);
    return box ? box->text : QStringLiteral("<missing %1>").arg(name);
}

} // namespace

class TestVisitCardPrint : public QObject {
    Q_OBJECT
private slots:
    void bothCopiesShowTheCard();
    void aBlankCardPrintsItsLabelsOnly();
    void boxesStandAtTheirMillimetres();
    void thePageReadsBackInOrderOnA4();
    void printWindowPrintsOrCancels();
    void theFormPrintsWhatIsOnScreen();
    void eachCopyCarriesTheVisitsCode();
    void aSavedCardPrintsItsCodeAndANewOneNone();
};

void TestVisitCardPrint::bothCopiesShowTheCard() {
    const PageDocument doc = visitCardReport(rossiInside(), "piede");
    QCOMPARE(doc.pages.size(), size_t(1));
    const Page& page = doc.pages.front();
    // Names come from the record's layout, so a field added there must get a box in both copies
    // for this to pass.
    for (int f = 0; f < F::FieldCount; ++f) {
        const QString name = QStringLiteral("txt") + F::layout().name(f);
        QCOMPARE(textOf(page, name + "_A"), textOf(page, name + "_B"));
    }
    QCOMPARE(textOf(page, "txtOperatoreEnt_A"), QStringLiteral("Bianchi Laura"));
    QCOMPARE(textOf(page, "txtCognome_B"), QStringLiteral("Rossi"));
    QCOMPARE(textOf(page, "txtDataUsc_A"), QString()); // still inside
    QCOMPARE(textOf(page, "txtOraUsc_B"), QString());
    QCOMPARE(textOf(page, "titRiga01_A"), QStringLiteral("Data ingresso:"));
    QCOMPARE(textOf(page, "titRiga16_B"), QStringLiteral("Registrato da:"));
    QCOMPARE(textOf(page, "titArcataSup"),
             QStringLiteral("SCHEDA RIEPILOGATIVA INGRESSO E USCITA VISITATORE"));
    QCOMPARE(textOf(page, "titArcataInf"), textOf(page, "titArcataSup"));
    QCOMPARE(textOf(page, "txtCopia_A"), QStringLiteral("COPIA PER VISITATORE"));
    QCOMPARE(textOf(page, "txtCopia_B"), QStringLiteral("COPIA PER ENTE"));
    QCOMPARE(textOf(page, "txtCalce"), QStringLiteral("piede"));
}

void TestVisitCardPrint::aBlankCardPrintsItsLabelsOnly() {
    const Page page = visitCardReport(VisitTexts{}, "piede").pages.front();
    // The labels follow the order of the record's fields, which the loop relies on. "Registrato
    // da:" comes twice: row 3 is for the entry, row 16 for the exit.
    const QStringList labels{"Data ingresso:",
                             "Ora ingresso:",
                             "Registrato da:",
                             "Cognome Visitatore:",
                             "Nome Visitatore:",
                             "Codice fiscale:",
                             "Motivo della visita:",
                             "Numero tessera:",
                             "Tipo documento:",
                             "Numero documento:",
                             "Ente di rilascio:",
                             "Cellulare:",
                             "Note:",
                             "Data uscita:",
                             "Ora uscita:",
                             "Registrato da:"};
    // Rows count from 1 with two digits while fields count from 0: r = 4 gives the label titRiga04
    // and field 3, whose box is txtCognome_A.
    for (int r = 1; r <= 16; ++r) {
        const QString n = QStringLiteral("%1").arg(r, 2, 10, QChar(u'0'));
        QCOMPARE(textOf(page, "titRiga" + n + "_A"), labels[r - 1]);
        QCOMPARE(textOf(page, "titRiga" + n + "_B"), labels[r - 1]);
        QCOMPARE(textOf(page, "txt" + F::layout().name(r - 1) + "_A"), QString());
    }
}

// The numbers hang together. Rows are 5 mm apart, so row 16 stands at 7 + 15 x 5 = 82; the lower
// copy repeats the upper one 108 mm further down, so 82 becomes 190 and 89 becomes 197.
void TestVisitCardPrint::boxesStandAtTheirMillimetres() {
    const Page page = visitCardReport(rossiInside(), "piede").pages.front();
    QCOMPARE(page.box("shpArcata_A")->mm, QRectF(1, 1, 188, 5.8));
    QCOMPARE(page.box("shpArcata_A")->fill, QColor(0xb0, 0xc4, 0xde));
    QCOMPARE(page.box("titArcataSup")->mm, QRectF(2, 2, 185.8, 4.2));
    QCOMPARE(page.box("shpRiga01_A")->mm, QRectF(1, 7, 188, 4.6));
    QCOMPARE(page.box("shpRiga16_A")->mm, QRectF(1, 82, 188, 4.6));
    QCOMPARE(page.box("titRiga01_A")->mm, QRectF(2, 7.5, 37.8, 3.5));
    QCOMPARE(page.box("txtDataEnt_A")->mm, QRectF(44, 7.5, 144, 3.5));
    QCOMPARE(page.box("txtDataEnt_A")->font.pointSizeF(), 7.0);
    QCOMPARE(page.box("txtCopia_A")->mm, QRectF(109, 89, 80, 5.8));
    QCOMPARE(page.box("shpArcata_B")->mm, QRectF(1, 109, 188, 5.8));
    QCOMPARE(page.box("shpRiga01_B")->mm, QRectF(1, 115, 188, 4.6));
    QCOMPARE(page.box("shpRiga16_B")->mm, QRectF(1, 190, 188, 4.6));
    QCOMPARE(page.box("txtCopia_B")->mm, QRectF(109, 197, 80, 5.8));
    QCOMPARE(page.line("linColonna_A")->from, QPointF(42, 7));
    QCOMPARE(page.line("linColonna_A")->to, QPointF(42, 86.6));
    QCOMPARE(page.line("linColonna_B")->from, QPointF(42, 115));
    // The cut must fall between the copies: the last upper box checked here ends at 89 + 5.8 =
    // 94.8, and the lower copy starts at 109.
    const PageLine* cut = page.line("linTaglio");
    QCOMPARE(cut->from, QPointF(0, 102));
    QCOMPARE(cut->to, QPointF(190, 102));
    QVERIFY(cut->arrowAtStart && cut->arrowAtEnd);
    QCOMPARE(page.box("shpCalce")->mm, QRectF(1, 270, 188, 5.8));
    QCOMPARE(page.box("shpCalce")->fill, QColor(0xff, 0xd7, 0x00));
    QCOMPARE(page.box("txtCalce")->mm, QRectF(2, 271, 185.8, 4.2));
    QCOMPARE(page.box("txtCalce")->font.pointSizeF(), 8.0);
}

void TestVisitCardPrint::thePageReadsBackInOrderOnA4() {
    TestServices t;
    VisitTexts card = rossiInside();
    // The last word of the note is a marker. Finding the start of the note in the PDF but not this
    // word tells a cut text from one left out or shown whole.
    card[F::Note] = QStringLiteral("Consegna del materiale per il convegno di primavera, con "
                                   "allestimento della sala grande e del guardaroba, ritiro dei "
                                   "cartellini e delle chiavi al termine della giornata, "
                                   "accompagnato dal responsabile FINEDELTESTO");
    t.printer.print(nullptr, visitCardReport(card, "Stampa eseguita in data 20/05/2014 alle ore "
                                                   "09:05:30"));
    const QString pdf = t.printer.printed.first();
    QVERIFY(pdfPageSize(pdf).endsWith(QStringLiteral("(A4)")));
    // A4 is 210 mm wide, which is 210 / 25.4 x 72 = 595.3 points.
    QVERIFY(pdfPageSize(pdf).startsWith(QStringLiteral("595")));
    const QStringList pages = pdfPages(pdf);
    QCOMPARE(pages.size(), 1);
    // Line ends and runs of blanks become single blanks, so a label and the value beside it can be
    // found as one phrase.
    const QString text = pages.first().simplified();
    QCOMPARE(text.count(QStringLiteral("SCHEDA RIEPILOGATIVA INGRESSO E USCITA VISITATORE")), 2);
    QVERIFY(text.indexOf("COPIA PER VISITATORE") < text.indexOf("COPIA PER ENTE"));
    QVERIFY(text.indexOf("Cognome Visitatore: Rossi") < text.indexOf("Note: Consegna"));
    QVERIFY(text.endsWith(QStringLiteral("Stampa eseguita in data 20/05/2014 alle ore 09:05:30")));
    // The note is cut at the edge of its box, not wrapped onto another line.
    QVERIFY(!text.contains(QStringLiteral("FINEDELTESTO")));
    QVERIFY(text.contains(QStringLiteral("Note: Consegna del materiale per il convegno")));
}

void TestVisitCardPrint::printWindowPrintsOrCancels() {
    TestServices t;
    {
        // The first window has its own block and is gone before the second is made. Cancelling
        // must close it without a document reaching the printer.
        TfrmStampaVisita w(t.services, nullptr, rossiInside());
        QCOMPARE(w.windowTitle(), QStringLiteral("Stampa scheda corrente"));
        QCOMPARE(w.size(), QSize(364, 287));
        QCOMPARE(w.findChild<QLabel*>("lblTitolo")->text(),
                 QStringLiteral("Stampa scheda corrente"));
        w.show();
        clickChild(&w, "btnAnnulla");
        QVERIFY(!w.isVisible());
    }
    QVERIFY(t.printer.documents.isEmpty());
    TfrmStampaVisita w(t.services, nullptr, rossiInside());
    w.show();
    clickChild(&w, "btnStampa");
    QVERIFY(!w.isVisible());
    QCOMPARE(t.printer.documents.size(), 1);
    QCOMPARE(t.printer.documents.first().layout.orientation(), QPageLayout::Portrait);
    QCOMPARE(t.printer.documents.first().pages.front().box("txtCalce")->text,
             QStringLiteral("Stampa eseguita in data 20/05/2014 alle ore 09:05:30"));
    QVERIFY(t.messages.shown.isEmpty());
}

void TestVisitCardPrint::theFormPrintsWhatIsOnScreen() {
    TestServices t;
    RecordingRouter router;
    TfrmRegistro form(t.services, router);
    form.setYearFile(t.path("2014.vis"), " Quarvenda - Archivio Visite anno 2014");
    form.present();
    form.findChild<QLineEdit*>("txtCognome")->setText("Verdi"); // never saved
    // Has to be set before the click below, which opens the print window and comes back once it is
    // closed. That is why the document can be checked right after the click.
    onNextModal([](QWidget* modal) {
        QCOMPARE(modal->objectName(), QStringLiteral("TfrmStampaVisita"));
        clickChild(modal, "btnStampa");
    });
    clickChild(&form, "btnStampa");
    QCOMPARE(t.printer.documents.size(), 1);
    QCOMPARE(t.printer.documents.first().pages.front().box("txtCognome_B")->text,
             QStringLiteral("Verdi"));
    // Neither showing the form nor printing may write the year file.
    QVERIFY(!QFile::exists(t.path("2014.vis")));
}

void TestVisitCardPrint::eachCopyCarriesTheVisitsCode() {
    TestServices t;
    t.printer.print(nullptr, visitCardReport(rossiInside(), "piede", "QV-2014-000123"));
    const QString pdf = t.printer.printed.first();
    // The text beneath each QR code, and nothing the card held before moved.
    const QString text = pdfPages(pdf).first();
    QCOMPARE(text.count(QStringLiteral("QV-2014-000123")), 2);
    // Each copy on its own, as it is cut: the card stands 10 mm inside the sheet.
    const auto upper = qrCodesIn(pdf, QRectF(0, 0, 210, 10 + 105));
    // Sheet positions are 10 mm more than card positions: the cut is at 102 + 10 = 112 and the
    // lower copy starts at 109 + 10 = 119, so a split at 115 keeps the two codes apart. This area
    // is 297 - 115 = 182 mm high and ends at the foot of the sheet.
    const auto lower = qrCodesIn(pdf, QRectF(0, 10 + 105, 210, 297 - 115));
    if (!upper || !lower)
        QSKIP("zbarimg is missing: install zbar-tools to read the QR codes back");
    QCOMPARE(*upper, QStringList{"QV-2014-000123"});
    QCOMPARE(*lower, QStringList{"QV-2014-000123"});
    const Page page = visitCardReport(rossiInside(), "piede", "QV-2014-000123").pages.front();
    QCOMPARE(textOf(page, "txtCodice_A"), QStringLiteral("QV-2014-000123"));
    QCOMPARE(page.box("txtCodice_B")->mm, QRectF(3, 205.8, 40, 2.6));
}

void TestVisitCardPrint::aSavedCardPrintsItsCodeAndANewOneNone() {
    TestServices t;
    RecordingRouter router;
    TfrmRegistro form(t.services, router);
    form.setYearFile(t.path("2014.vis"), " Quarvenda - Archivio Visite anno 2014");
    form.present();
    // A card loaded with a position counts as saved. Its code joins the year and that position,
    // filled to six digits: 2014 and 7 give QV-2014-000007.
    form.loadCard(rossiInside(), 7);
    const auto print = [&] {
        onNextModal([](QWidget* modal) { clickChild(modal, "btnStampa"); });
        clickChild(&form, "btnStampa");
    };
    print();
    QCOMPARE(textOf(t.printer.documents.last().pages.front(), "txtCodice_B"),
             QStringLiteral("QV-2014-000007"));
    QCOMPARE(t.printer.documents.last().pages.front().drawings.size(), size_t(2));
    clickChild(&form, "btnNuovo");
    print();
    // A new card has no position yet, so the box itself must be absent, not merely empty.
    QCOMPARE(t.printer.documents.last().pages.front().box("txtCodice_A"), nullptr);
    QVERIFY(t.printer.documents.last().pages.front().drawings.empty());
    QVERIFY(t.messages.shown.isEmpty());
}

// QTEST_MAIN creates the QApplication the windows need. The .moc include after it is required
// because the class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(TestVisitCardPrint)
#include "TestVisitCardPrint.moc"
