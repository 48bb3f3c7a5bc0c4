/*
 * Drives the period menu, the summary window and the statistics window as a user would, finding
 * their controls by object name, and also checks the chart drawing pixel by pixel. Each window
 * test makes its own TestServices, which supplies the data folder, records messages and questions,
 * and plays back scripted answers and print outcomes. Year files and answers must therefore be in
 * place before the click that needs them. A click that opens a modal window returns only once that
 * window closes, so its handler has to be registered first.
 */
#include "../VisitFixture.h"
#include "Drive.h"
#include "FailingDisk.h"
#include "Fakes.h"
#include "common/FormMessages.h"
#include "register/core/TSchedaVisita.h"
#include "reports/core/ReportTexts.h"
#include "reports/windows/TfrmMenuRiepilogo.h"
#include "reports/windows/TfrmRiepilogo.h"
#include "reports/windows/TfrmStatistiche.h"
#include "reports/windows/VisitChart.h"
#include "reports/windows/VisitChartView.h"

#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <QTimer>

using namespace quarvenda;
using namespace quarvenda::test;
using F = TSchedaVisita;

namespace {

// findText() gives -1 for an item that is not in the list, which leaves nothing selected; a
// misspelt item thus shows up as an empty field. The list name must exist, since the pointer is
// used unchecked.
void pick(QWidget* w, const char* list, const QString& item) {
    auto* combo = w->findChild<QComboBox*>(list);
    combo->setCurrentIndex(combo->findText(item));
}

QString labelText(QWidget* w, const char* name) {
    return w->findChild<QLabel*>(name)->text();
}

} // namespace

class TestReportWindows : public QObject {
    Q_OBJECT
private slots:
    void periodSelectionAsItOpens();
    void aWrongPeriodSaysWhyAndHidesTheNotice();
    void dayAndMonthAreOnlyPicked();
    void anUnreachableYearSaysSoAndHidesTheNotice();
    void theSummaryListsThePeriod();
    void summaryPrintWithItsClosingLines();
    void anUnreadableRecordMakesAnIncompleteSummary();
    void statisticsCountTheYear();
    void statisticsOfAnUnreadableYearSaySo();
    void copiesAnswers_data();
    void copiesAnswers();
    void theChartDrawsItsColours();
    void theChartPageStaysInsideItsMargins_data();
    void theChartPageStaysInsideItsMargins();
    void thePieKeepsItsMarksApart();
    void theSummaryOpensMaximisedAndItsListGrows();
    void aPastedYearShowsInTheLabelsAsTheFieldHoldsIt();
    void aSummaryOnASlowShareKeepsTheWindowAlive();
};

void TestReportWindows::periodSelectionAsItOpens() {
    TestServices t;
    RecordingRouter router;
    TfrmMenuRiepilogo menu(t.services, router);
    menu.present();
    QCOMPARE(menu.windowTitle(), QStringLiteral(" Quarvenda - Riepilogo Visite"));
    QCOMPARE(menu.findChild<QLineEdit*>("txtAnno")->text(), QStringLiteral("2014"));
    QCOMPARE(labelText(&menu, "lblAnnoInizio"), QStringLiteral("2014"));
    QCOMPARE(menu.findChild<QComboBox*>("txtMeseFine")->count(), 12);
    // Index 30 holds "31", so the day list has no blank entry in front; an unset day is a combo
    // without a selection.
    QCOMPARE(menu.findChild<QComboBox*>("txtGiornoInizio")->itemText(30), QStringLiteral("31"));
    QCOMPARE(menu.focusWidget(), menu.findChild<QLineEdit*>("txtTipologia"));
    // Hiding and presenting the menu again keeps the reason typed but clears the day picked.
    menu.findChild<QLineEdit*>("txtTipologia")->setText("conv");
    pick(&menu, "txtGiornoInizio", "05");
    menu.hide();
    menu.present();
    QCOMPARE(menu.findChild<QLineEdit*>("txtTipologia")->text(), QStringLiteral("conv"));
    QCOMPARE(menu.findChild<QComboBox*>("txtGiornoInizio")->currentText(), QString());
    clickChild(&menu, "btnEsci");
    QCOMPARE(router.shown, QList{Resident::Avvio});
}

void TestReportWindows::aWrongPeriodSaysWhyAndHidesTheNotice() {
    TestServices t;
    RecordingRouter router;
    TfrmMenuRiepilogo menu(t.services, router);
    menu.present();
    // 2015 is not a leap year, so 29 February has to be refused. Every other field is valid, which
    // leaves the start date as the only cause.
    menu.findChild<QLineEdit*>("txtAnno")->setText("2015");
    pick(&menu, "txtGiornoInizio", "29");
    pick(&menu, "txtMeseInizio", "Febbraio");
    pick(&menu, "txtGiornoFine", "01");
    pick(&menu, "txtMeseFine", "Marzo");
    clickChild(&menu, "btnVisualizza");
    // The whole list is compared, so a second message would fail the test too.
    QCOMPARE(t.messages.shown,
             QList{Message::plain("Attenzione: la data 29/02/2015 di inizio intervallo non "
                                  "esiste.\n\r\n\rPer poter visualizzare il riepilogo è "
                                  "necessario indicare una data valida.")});
    QCOMPARE(menu.focusWidget(), menu.findChild<QComboBox*>("txtGiornoInizio"));
    QVERIFY(!menu.findChild<QLabel*>("lblAttendere")->isVisible());
    // The label still shows the date that was refused, built from the fields and not from an
    // accepted period.
    QCOMPARE(labelText(&menu, "lblDataInizio"), QStringLiteral("29/02/2015"));
}

void TestReportWindows::dayAndMonthAreOnlyPicked() {
    TestServices t;
    RecordingRouter router;
    TfrmMenuRiepilogo menu(t.services, router);
    menu.present();
    // Focus events reach the fields only in an active window, and the check made on leaving a
    // field depends on them.
    menu.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&menu));
    auto* day = menu.findChild<QComboBox*>("txtGiornoInizio");
    day->setFocus();
    // Typed keys must have no effect on the day, even though the combo has a line edit.
    typeText(day->lineEdit(), "12");
    QCOMPARE(day->currentText(), QString());
    day->setEditText("4"); // as if pasted: not one of the days
    menu.findChild<QLineEdit*>("txtTipologia")->setFocus();
    QCOMPARE(day->currentText(), QString());
    auto* month = menu.findChild<QComboBox*>("txtMeseInizio");
    // Text set this way passes by the key handling, so it is judged only when the focus leaves the
    // field. The month must therefore get the focus first and then lose it. The odd blank and
    // capitals are kept as written, not replaced by the list's spelling.
    month->setEditText(" MARZO");
    month->setFocus();
    menu.findChild<QLineEdit*>("txtTipologia")->setFocus();
    QCOMPARE(month->currentText(), QStringLiteral(" MARZO")); // a month name stays
    // Return in the reason field moves on to the first day.
    QTest::keyClick(menu.findChild<QLineEdit*>("txtTipologia"), Qt::Key_Return);
    QCOMPARE(menu.focusWidget(), day);
}

void TestReportWindows::anUnreachableYearSaysSoAndHidesTheNotice() {
    TestServices t;
    RecordingRouter router;
    QVERIFY(QDir(t.folder.root()).mkdir("2014.vis")); // no file can be read there
    TfrmMenuRiepilogo menu(t.services, router);
    menu.present();
    pick(&menu, "txtGiornoInizio", "01");
    pick(&menu, "txtMeseInizio", "Marzo");
    pick(&menu, "txtGiornoFine", "31");
    pick(&menu, "txtMeseFine", "Marzo");
    clickChild(&menu, "btnVisualizza");
    QCOMPARE(t.messages.shown,
             QList{Message::plain("Attenzione: il file di archivio non risulta accessibile.")});
    QVERIFY(!menu.findChild<QLabel*>("lblAttendere")->isVisible());
    // The failure must be reported without leaving a summary window open.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void TestReportWindows::theSummaryListsThePeriod() {
    TestServices t;
    RecordingRouter router;
    // Two separate conditions cut the list to Rossi: Prima matches the reason but is a day too
    // early, and Verdi is in the period but came for another reason.
    writeBytes(t.path("2014.vis"), visit("Prima", "28/02/2014", "Convegno") +
                                       visit("Rossi", "01/03/2014", "Convegno") +
                                       visit("Verdi", "31/03/2014", "Consegna"));
    TfrmMenuRiepilogo menu(t.services, router);
    menu.present();
    menu.findChild<QLineEdit*>("txtTipologia")->setText("CONV");
    pick(&menu, "txtGiornoInizio", "01");
    pick(&menu, "txtMeseInizio", "Marzo");
    pick(&menu, "txtGiornoFine", "31");
    pick(&menu, "txtMeseFine", "Marzo");
    QStringList lines;
    QString reason, total, period;
    // The summary runs modally inside the click on btnVisualizza, so this handler must be set
    // beforehand. It copies what the window shows into the locals above while the window exists,
    // then closes it with btnEsci; without that the click would not return.
    onNextModal([&](QWidget* w) {
        auto* summary = static_cast<TfrmRiepilogo*>(w);
        lines = summary->lines().toStringList();
        reason = labelText(w, "titTipologia");
        total = labelText(w, "lblTotCosti");
        period = labelText(w, "lblIntervallo");
        QVERIFY(!w->findChild<QLabel*>("lblDoppioClic")->isVisible());
        clickChild(w, "btnEsci");
    });
    clickChild(&menu, "btnVisualizza");
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.first().startsWith(QStringLiteral("Rossi N.")));
    QCOMPARE(reason, QStringLiteral("CONV"));
    QCOMPARE(total, QStringLiteral("1"));
    QCOMPARE(period, QStringLiteral("Dal   01/03/2014   al   31/03/2014"));
    // The menu shows which year file was read, and by now its waiting notice is gone again.
    QCOMPARE(labelText(&menu, "lblFile"), t.path("2014.vis"));
    QVERIFY(!menu.findChild<QLabel*>("lblAttendere")->isVisible());
}

void TestReportWindows::summaryPrintWithItsClosingLines() {
    TestServices t;
    writeBytes(t.path("2014.vis"), visit("Zeta", "02/03/2014") + visit("Alfa", "03/03/2014"));
    // The empty reason stands for no filter, which the printed page spells out as "Tutti i
    // motivi".
    TfrmRiepilogo summary(t.services, nullptr,
                          {t.path("2014.vis"), "01/03/2014", "31/03/2014", ""});
    summary.show();
    QCOMPARE(summary.lines().first().left(4), QStringLiteral("Zeta")); // file order
    QCOMPARE(summary.focusWidget(), summary.findChild<QLineEdit*>("txtTrova"));
    QTest::keyClick(summary.findChild<QLineEdit*>("txtTrova"), Qt::Key_Return); // does nothing
    QCOMPARE(summary.focusWidget(), summary.findChild<QLineEdit*>("txtTrova"));
    // Each answer is queued just before the click that uses it. The first print is refused and
    // must leave the printer untouched; the second goes through.
    t.messages.answers << Answer::No;
    clickChild(&summary, "btnStampa");
    QVERIFY(t.printer.printed.isEmpty());
    t.messages.answers << Answer::Yes;
    clickChild(&summary, "btnStampa");
    QCOMPARE(t.messages.asked.last(), QStringLiteral("Si vuole stampare il presente riepilogo?"));
    // simplified() folds the column padding and line breaks into single blanks, so the comparison
    // depends on the words and their order but not on the layout.
    const QString page = pdfPages(t.printer.printed.first()).first().simplified();
    QVERIFY(page.startsWith(QStringLiteral("Visite dovute al seguente motivo: Tutti i motivi "
                                           "Zeta N.")));
    QVERIFY(page.contains(QStringLiteral("- - - - - - - - - - - - - - - - INTERVALLO "
                                         "SELEZIONATO: Dal 01/03/2014 al 31/03/2014 TOTALE "
                                         "VISITE: 2 Stampa eseguita in data 20/05/2014")));

    // New services give empty message and question lists, so the checks below see only what the
    // second window does. Its year file does not exist yet, which makes an empty summary. Printing
    // that must warn at once, without asking for confirmation first.
    TestServices none;
    TfrmRiepilogo empty(none.services, nullptr,
                        {none.path("2014.vis"), "01/03/2014", "31/03/2014", ""});
    empty.show();
    clickChild(&empty, "btnStampa");
    QCOMPARE(none.messages.shown,
             QList{Message::typed(MessageKind::Warning, "Operazione di stampa non applicabile: il "
                                                        "riepilogo non contiene nessuna voce.")});
    QVERIFY(none.messages.asked.isEmpty());
}

void TestReportWindows::anUnreadableRecordMakesAnIncompleteSummary() {
    TestServices t;
    // 32 March cannot be read, so the summary stops there and keeps Prima.
    writeBytes(t.path("2014.vis"), visit("Prima", "02/03/2014") + visit("Rotta", "32/03/2014"));
    TfrmRiepilogo summary(t.services, nullptr,
                          {t.path("2014.vis"), "01/03/2014", "31/03/2014", ""});
    summary.show();
    QCOMPARE(summary.lines().size(), 1);
    // The total stays at 0 and the interval at its opening text although one line is listed: both
    // are filled in only for a complete summary.
    QCOMPARE(labelText(&summary, "lblTotCosti"), QStringLiteral("0"));
    QCOMPARE(labelText(&summary, "lblIntervallo"), QStringLiteral("Dal gg/mm/aaaa al gg/mm/aaaa"));
    QCOMPARE(t.messages.last(), Message::typed(MessageKind::Warning, kSummaryIncomplete));
}

void TestReportWindows::statisticsCountTheYear() {
    TestServices t;
    RecordingRouter router;
    // D is dated 2013 and must not add to December.
    writeBytes(t.path("2014.vis"), visit("A", "02/01/2014") + visit("B", "05/01/2014") +
                                       visit("C", "10/12/2014") + visit("D", "10/12/2013"));
    TfrmStatistiche stats(t.services, router);
    stats.present();
    QVERIFY(stats.findChild<QWidget*>("panAvvio")->isVisible());
    QVERIFY(!stats.findChild<QWidget*>("panContainer")->isVisible());
    // A three-digit year is refused with a warning; only the valid year below brings up the chart
    // panel.
    stats.findChild<QLineEdit*>("txtAnno")->setText("201");
    clickChild(&stats, "btnApri");
    QCOMPARE(t.messages.last(),
             Message::typed(MessageKind::Warning,
                            "Attenzione: indicare l'anno solare utilizzando quattro cifre."));
    stats.findChild<QLineEdit*>("txtAnno")->setText("2014");
    clickChild(&stats, "btnApri");
    QVERIFY(stats.findChild<QWidget*>("panContainer")->isVisible());
    // Index 0 is January and index 11 December.
    QCOMPARE(stats.chart()->counts(), (std::array<int, 12>{2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
    QCOMPARE(labelText(&stats, "lblTitolo"),
             QStringLiteral("Rappresentazione grafica delle visite registrate nell'anno 2014."));
    clickChild(&stats, "btnTorta");
    QCOMPARE(stats.chart()->kind(), ChartKind::Pie);
    stats.hide();
    stats.present(); // the kind chosen stays for the next year
    QCOMPARE(stats.chart()->kind(), ChartKind::Pie);
    clickChild(&stats, "btnApri");
    clickChild(&stats, "btnBarre");
    QCOMPARE(stats.chart()->kind(), ChartKind::Bars);
}

void TestReportWindows::statisticsOfAnUnreadableYearSaySo() {
    TestServices t;
    RecordingRouter router;
    QVERIFY(QDir(t.folder.root()).mkdir("2014.vis"));
    TfrmStatistiche stats(t.services, router);
    stats.present();
    // No year is typed here: the field opens with 2014, the very name the directory above takes.
    clickChild(&stats, "btnApri");
    // The message names the data folder, so the expected text is built from this test's own
    // folder.
    QCOMPARE(t.messages.last(),
             Message::typed(MessageKind::Warning, namingDataFolder(kCountFailed, t.folder.root())));
    QVERIFY(stats.findChild<QWidget*>("panAvvio")->isVisible());
}

// Rows for the copies box. Anything that is not a number, blanks included, means one copy; a
// number outside 1 to 99 is refused with a message; a cancelled box ends the print silently.
void TestReportWindows::copiesAnswers_data() {
    QTest::addColumn<QString>("answer"); // "!" for a cancelled box
    QTest::addColumn<int>("outcome");    // the print's scripted outcome
    QTest::addColumn<int>("copies");     // -1: nothing printed
    QTest::addColumn<QString>("message");
    const int printed = int(PrintOutcome::Printed), cancelled = int(PrintOutcome::Cancelled);
    QTest::newRow("letters") << "tre" << printed << 1 << "";
    QTest::newRow("empty") << " " << printed << 1 << "";
    QTest::newRow("three") << "3" << printed << 3 << "";
    QTest::newRow("box cancelled") << "!" << printed << -1 << "";
    // The document reaches the printer with its two copies, but nothing comes out and no message
    // appears.
    QTest::newRow("print dialog cancelled") << "2" << cancelled << 2 << "";
    // Zero has its own wording, different from that of the other numbers out of range.
    QTest::newRow("zero") << "0" << printed << -1
                          << "Attenzione: il numero di copie indicato è zero, quindi non viene "
                             "stampato nulla.";
    // Too large for a 32-bit int. It must still be treated as a number out of range and not fall
    // back to one copy as letters do.
    QTest::newRow("too many for any number")
        << "99999999999" << printed << -1
        << "Attenzione: indicare un numero di copie compreso fra 1 e 99.";
    // The first value above the limit.
    QTest::newRow("a hundred") << "100" << printed << -1
                               << "Attenzione: indicare un numero di copie compreso fra 1 e 99.";
}

void TestReportWindows::copiesAnswers() {
    QFETCH(QString, answer);
    QFETCH(int, outcome);
    QFETCH(int, copies);
    QFETCH(QString, message);
    TestServices t;
    RecordingRouter router;
    writeBytes(t.path("2014.vis"), visit("A", "02/01/2014"));
    TfrmStatistiche stats(t.services, router);
    stats.present();
    clickChild(&stats, "btnApri");
    // Everything the print will ask for is queued before the click: the confirmation, then the
    // number of copies, then the printer's outcome.
    t.messages.answers << Answer::Yes;
    // An empty optional plays the cancelled box, which differs from an empty text: that one still
    // prints a single copy.
    t.messages.inputs << (answer == u"!" ? std::nullopt : std::optional(answer));
    t.printer.outcomes << PrintOutcome(outcome);
    clickChild(&stats, "btnStampa");
    QCOMPARE(t.messages.asked.first(),
             QStringLiteral("Si vuole stampare il presente grafico statistico?"));
    // The copies box is recorded among the questions, second after the confirmation, so both must
    // have come up in this order in every row.
    QCOMPARE(t.messages.asked.at(1), QStringLiteral("Numero copie da stampare|Copie:"));
    // With -1 the print must stop before any document is made. In the other rows a document is
    // handed over even if the print dialog is then cancelled, so documents and options are checked
    // separately from the printed pages.
    if (copies < 0) {
        QVERIFY(t.printer.documents.isEmpty());
    } else {
        QCOMPARE(t.printer.options.size(), 1);
        QCOMPARE(t.printer.options.first().copies, copies);
        QCOMPARE(t.printer.options.first().dialog, PrintOptions::AskFirst);
        QCOMPARE(t.printer.documents.first().layout.orientation(), QPageLayout::Landscape);
        QCOMPARE(t.printer.printed.size(), outcome == int(PrintOutcome::Printed) ? 1 : 0);
    }
    if (message.isEmpty())
        QVERIFY(t.messages.shown.isEmpty());
    else
        QCOMPARE(t.messages.shown, QList{Message::typed(MessageKind::Warning, message)});
}

void TestReportWindows::theChartDrawsItsColours() {
    const QRectF area(0, 0, 900, 560);
    // Draws on a transparent image of exactly the size of the area, so area coordinates can be
    // used directly as pixel positions.
    auto render = [&](const std::array<int, 12>& counts, ChartKind kind) {
        QImage image(area.size().toSize(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        drawVisitChart(p, area, counts, kind);
        return image;
    };
    const std::array<int, 12> counts{5, 9, 3, 7, 2, 8, 4, 6, 1, 10, 0, 12};
    const QImage bars = render(counts, ChartKind::Bars);
    for (int m = 0; m < 12; ++m) {
        // A month without visits has no bar face whose centre could show its colour.
        if (counts[size_t(m)] == 0)
            continue;
        const QRectF face = barFace(area, counts, m);
        // The middle of the face is compared with some tolerance, as the bar need not carry the
        // plain month colour.
        const QColor seen = bars.pixelColor(face.center().toPoint());
        const QColor month = kMonthColors[size_t(m)];
        QVERIFY2(std::abs(seen.red() - month.red()) < 40 &&
                     std::abs(seen.green() - month.green()) < 40 &&
                     std::abs(seen.blue() - month.blue()) < 40,
                 qPrintable(QStringLiteral("month %1: %2").arg(m + 1).arg(seen.name())));
    }
    // The painted height of a month's bar, read off the picture down its middle.
    auto painted = [&](int m) {
        // Counts the rows in one pixel column that come close to the month's colour. The column
        // runs the full height of the picture, so the result is what was really painted and not
        // what barFace() claims.
        const int x = int(barFace(area, counts, m).center().x());
        const QColor month = kMonthColors[size_t(m)];
        int rows = 0;
        for (int y = 0; y < bars.height(); ++y) {
            const QColor seen = bars.pixelColor(x, y);
            rows += std::abs(seen.red() - month.red()) < 24 &&
                    std::abs(seen.green() - month.green()) < 24 &&
                    std::abs(seen.blue() - month.blue()) < 24;
        }
        return double(rows);
    };
    // Heights grow with the counts: from March (3) to December (12) a bar
    // gains 9/7 of what it gains from March to October (10). November, with
    // none, has no bar to speak of.
    const double ratio = (painted(11) - painted(2)) / (painted(9) - painted(2));
    // Taking March away on both sides removes any height that all bars share, so only growth by
    // count is compared. The tolerance accepts ratios from about 1.24 to 1.34, because heights are
    // measured in whole rows.
    QVERIFY2(std::abs(ratio - 9.0 / 7.0) < 0.05, qPrintable(QString::number(ratio)));
    QVERIFY2(painted(10) < 0.05 * painted(11), qPrintable(QString::number(painted(10))));

    // Looked for inside the disc only: the legend shows every colour anyway.
    const QRect disc = pieDisc(area).toRect();
    // Looks for an exact colour on every second pixel across and down, and stops at the first hit.
    // Exact matching keeps blended edge pixels from passing for a slice.
    auto holds = [&disc](const QImage& image, const QColor& colour) {
        for (int y = disc.top(); y <= disc.bottom(); y += 2)
            for (int x = disc.left(); x <= disc.right(); x += 2)
                if (image.pixelColor(x, y) == colour)
                    return true;
        return false;
    };
    const QImage pie = render(counts, ChartKind::Pie);
    // With a tiny disc, holds() would find no colours, and the check for an empty year further
    // down would pass for the wrong reason.
    QVERIFY(pieDisc(area).width() > 100);
    for (int m : {0, 1, 3, 9, 11})
        QVERIFY2(holds(pie, kMonthColors[size_t(m)]), qPrintable(QString::number(m + 1)));

    const QImage zeros = render({}, ChartKind::Pie); // nothing to divide by
    // No slice of any month (silver is left out: the grey disc's own edge makes it).
    for (const QColor& colour : kMonthColors)
        if (colour != QColor(0xc0, 0xc0, 0xc0))
            QVERIFY2(!holds(zeros, colour), qPrintable(colour.name()));
    // Bars for a year without visits must also draw to the end, although there is no highest count
    // to scale them by.
    QCOMPARE(render({}, ChartKind::Bars).size(), area.size().toSize());
    // With no visits at all the pie becomes a plain light grey disc.
    QCOMPARE(zeros.pixelColor(pieDisc(area).center().toPoint()), QColor(0xee, 0xee, 0xee));
}

// Both kinds of chart go through the same print check; the pie needs one more click before
// printing.
void TestReportWindows::theChartPageStaysInsideItsMargins_data() {
    QTest::addColumn<bool>("pie");
    QTest::newRow("bars") << false;
    QTest::newRow("pie") << true;
}

void TestReportWindows::theChartPageStaysInsideItsMargins() {
    QFETCH(bool, pie);
    TestServices t;
    RecordingRouter router;
    writeBytes(t.path("2014.vis"), visit("A", "02/01/2014") + visit("B", "05/07/2014"));
    TfrmStatistiche stats(t.services, router);
    stats.present();
    clickChild(&stats, "btnApri");
    if (pie)
        clickChild(&stats, "btnTorta");
    t.messages.answers << Answer::Yes;
    // A cancelled box or a number out of range would print nothing, so a plain "1" is scripted.
    t.messages.inputs << std::optional<QString>("1");
    clickChild(&stats, "btnStampa");
    QCOMPARE(t.printer.printed.size(), 1);
    const QList<PdfWord> words = pdfWords(t.printer.printed.first());
    // 25.4 mm to the inch and 72 points to the inch make this about 28.35 points.
    const double margin = 10 / 25.4 * 72; // 10 mm in points
    QStringList text;
    for (const PdfWord& w : words) {
        // Every word must be on the first page, so the chart and its texts may not spill onto a
        // second one.
        QCOMPARE(w.page, 0);
        QCOMPARE(w.pageSize.toSize(), QSize(842, 595)); // A4 landscape
        // The allowed area is half a point larger on each side, so rounding in the PDF does not
        // count as leaving the margin.
        const QRectF inside(margin - 0.5, margin - 0.5, w.pageSize.width() - 2 * margin + 1,
                            w.pageSize.height() - 2 * margin + 1);
        QVERIFY2(inside.contains(w.box), qPrintable(QStringLiteral("\"%1\" at %2,%3-%4,%5")
                                                        .arg(w.text)
                                                        .arg(w.box.left())
                                                        .arg(w.box.top())
                                                        .arg(w.box.right())
                                                        .arg(w.box.bottom())));
        text.append(w.text);
    }
    // The text comes back word by word and a sentence may wrap, so the words are joined by blanks
    // before looking for whole sentences.
    const QString all = text.join(u' ');
    QVERIFY(all.contains(QStringLiteral("Statistiche visite mensili")));
    QVERIFY(
        all.contains(QStringLiteral("Le statistiche si basano sugli ingressi effettivamente "
                                    "registrati senza considerare l'identità dei visitatori.")));
}

void TestReportWindows::thePieKeepsItsMarksApart() {
    const QRectF area(0, 0, 900, 560);
    QImage device(area.size().toSize(), QImage::Format_ARGB32);
    // One month above all: the others are thin slices side by side at the top.
    const std::array<int, 12> counts{5000, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    const std::vector<PieMark> marks = pieMarks(&device, area, counts);
    QPainterPath disc;
    disc.addEllipse(pieDisc(area));
    QCOMPARE(marks.size(), size_t(12));
    // Marks come in month order with zero-based months. Each must lie inside the area and off the
    // disc, and starting j at i + 1 compares every pair of marks once.
    for (size_t i = 0; i < marks.size(); ++i) {
        QCOMPARE(marks[i].month, int(i));
        QVERIFY(area.contains(marks[i].box));
        QVERIFY2(!disc.intersects(marks[i].box), qPrintable(QString::number(i + 1)));
        for (size_t j = i + 1; j < marks.size(); ++j)
            QVERIFY2(!marks[i].box.intersects(marks[j].box),
                     qPrintable(QStringLiteral("months %1 and %2").arg(i + 1).arg(j + 1)));
    }
    // An empty month has no mark.
    const std::array<int, 12> two{0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 6, 0};
    const std::vector<PieMark> few = pieMarks(&device, area, two);
    QCOMPARE(few.size(), size_t(2));
    QCOMPARE(few[0].month, 2);
    QCOMPARE(few[1].month, 10);
}

void TestReportWindows::theSummaryOpensMaximisedAndItsListGrows() {
    TestServices t;
    writeBytes(t.path("2014.vis"), visit("Rossi", "01/03/2014", "Convegno"));
    TfrmRiepilogo summary(t.services, nullptr,
                          {t.path("2014.vis"), "01/03/2014", "31/03/2014", QString()});
    // The maximised state is already set by the constructor, before the window is shown.
    QVERIFY(summary.windowState() & Qt::WindowMaximized);
    summary.show();
    // The window goes back to its normal state first, so that the size set next takes effect; the
    // events are then processed before any geometry is read.
    summary.setWindowState(Qt::WindowNoState);
    summary.resize(1262, 860);
    QCoreApplication::processEvents();
    auto* list = summary.findChild<QWidget*>("lstRecords");
    // The expected values are written as the base size plus the growth: 400 wider and 300 taller
    // than a window of 862 by 560.
    QCOMPARE(list->size(), QSize(809 + 400, 320 + 300));
    // The controls under the list and on its right follow its edges.
    QCOMPARE(summary.findChild<QWidget*>("btnStampa")->geometry(),
             QRect(681 + 400, 486 + 300, 140, 32));
    // btnEsci only moves down and btnTrova only moves right, while btnStampa and the total do
    // both. None of them changes size.
    QCOMPARE(summary.findChild<QWidget*>("btnEsci")->geometry(), QRect(12, 486 + 300, 140, 32));
    QCOMPARE(summary.findChild<QWidget*>("lblTotCosti")->geometry(),
             QRect(676 + 400, 458 + 300, 145, 20));
    QCOMPARE(summary.findChild<QWidget*>("btnTrova")->geometry(), QRect(662 + 400, 96, 159, 30));
}

void TestReportWindows::aPastedYearShowsInTheLabelsAsTheFieldHoldsIt() {
    TestServices t;
    RecordingRouter router;
    TfrmMenuRiepilogo menu(t.services, router);
    menu.present();
    auto* year = menu.findChild<QLineEdit*>("txtAnno");
    // The field opens with a year in it, and pasted text would be added to that.
    year->clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("ab12"));
    // The letters are dropped and the digits stay. The labels must follow the text left in the
    // field, "12", and not what was pasted.
    year->paste(); // as the context menu's "Incolla" does
    QCOMPARE(year->text(), QStringLiteral("12"));
    QCOMPARE(labelText(&menu, "lblAnnoInizio"), QStringLiteral("12"));
    QCOMPARE(labelText(&menu, "lblAnnoFine"), QStringLiteral("12"));
}

void TestReportWindows::aSummaryOnASlowShareKeepsTheWindowAlive() {
    TestServices t;
    QByteArray year;
    // Odd numbers fall on 1 March and even ones on 1 April, so exactly half of the 3000 visits
    // belong to the period: the 1500 expected below.
    for (int i = 0; i < 3000; ++i)
        year +=
            visit(QStringLiteral("V%1").arg(i), i % 2 ? "01/03/2014" : "01/04/2014", "Convegno");
    writeBytes(t.path("2014.vis"), year);
    // Set up before the window so that reading is held from the start. Being declared first, it is
    // also destroyed after the window.
    SlowShare slow(t);
    auto summary = std::make_unique<TfrmRiepilogo>(
        t.services, nullptr, SummaryRequest{t.path("2014.vis"), "01/03/2014", "31/03/2014", {}});
    summary->show();
    bool ticked = false;
    // The timer can fire only if show() has returned and events are being handled while the
    // reading is still held. The window is its context object, so the timer dies with it.
    QTimer::singleShot(20, summary.get(), [&] { ticked = true; });
    QTRY_VERIFY(ticked);
    // While reading goes on, progress and the button to interrupt are visible and printing is
    // disabled, since the list is not complete yet.
    QTRY_VERIFY(summary->findChild<QWidget*>("prgAvanzamento")->isVisible());
    QVERIFY(summary->findChild<QWidget*>("btnInterrompi")->isVisible());
    QVERIFY(!summary->findChild<QWidget*>("btnStampa")->isEnabled());
    // The reading must happen off the thread that runs the windows.
    QVERIFY(slow.disk.reader() != QThread::currentThread());
    // Everything about the running state has to be checked before this line; from here the reading
    // can finish at any moment, so the result is awaited with QTRY_COMPARE.
    slow.disk.release();
    QTRY_COMPARE(labelText(summary.get(), "lblTotCosti"), QStringLiteral("1500"));
    QCOMPARE(summary->lines().size(), 1500);
    // Once the total is in, printing is enabled again and the progress bar is gone.
    QVERIFY(summary->findChild<QWidget*>("btnStampa")->isEnabled());
    QVERIFY(!summary->findChild<QWidget*>("prgAvanzamento")->isVisible());
}

// These tests create widgets and so need the full application object that QTEST_MAIN sets up.
QTEST_MAIN(TestReportWindows)
#include "TestReportWindows.moc"
