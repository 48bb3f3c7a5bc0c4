/*
 * Follows a report from its page description to the finished file: the boxes listReport lays out,
 * how they are drawn, and what SystemPrintService does with no printer, when the pages become a
 * PDF under Stampe. The layout tests read the boxes, a rendered image or the pages kept by the
 * test printer. Tests that print through the real service skip themselves where a printer is
 * installed. The last two run the print as a job on another thread, with two semaphores holding
 * the drawing at its first page while the test looks at the window.
 */
#include "Fakes.h"
#include "widgets/JobRunner.h"
#include "widgets/ListReport.h"
#include "widgets/Printing.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QSemaphore>
#include <QTest>
#include <QThread>

using namespace quarvenda;
using namespace quarvenda::test;

class TestPrinting : public QObject {
    Q_OBJECT
private slots:
    void listReportBoxesByName();
    void listReportRunsOverAsManyPagesAsNeeded();
    void emptyListPrintsTitleAndFooterOnOnePage();
    void boxesAreDrawnAtTheirMillimetres();
    void aLongTextIsCutAtTheBoxEdge();
    void withoutAPrinterThePagesGoToStampe();
    void aPrintThatCannotBeWrittenFails_data();
    void aPrintThatCannotBeWrittenFails();
    void aLongPrintIsDrawnOffTheWindowThread();
    void annullaDuringAPrintLeavesNothingInStampe();
};

namespace {

// A window printing a long list through the system's service, with no
// printer: the first page waits at a gate while it is drawn, so a test can
// look at the window, or stop the print, in the middle of it.
struct HeldPrintDesk {
    // Members are built in this order and destroyed in reverse. The service is built from parts of
    // t, so t comes first and goes last.
    TestServices t;
    SystemPrintService service{t.services.folder, t.clock, t.opener, t.messages, t.disk};
    // Before the executor, which waits for the drawing that waits on them.
    QSemaphore reached, gate;
    // Written by the thread that draws and read by the test's thread, hence atomic; null until the
    // first page reaches the gate.
    std::atomic<QThread*> drawer{nullptr};
    PageDocument document;
    ThreadExecutor threads;
    QWidget window;
    QPushButton* stampa = new QPushButton(QStringLiteral("Stampa"), &window);
    // Held by pointer so that a test can destroy the runner early and wait there for the drawing
    // to end.
    std::unique_ptr<JobRunner> jobs = std::make_unique<JobRunner>(
        threads, t.messages, &window, QRect(10, 200, 500, 34), QList<QWidget*>{stampa});

    HeldPrintDesk() {
        // Puts the real service in place of the test printer, so that printInJob writes a file.
        t.services.printer = &service;
        window.resize(600, 400);
        window.show();
        LineList lines;
        // 3 × 51 = 153 lines fill exactly three pages, and the last line reads "Visitatore 153".
        for (int i = 1; i <= 3 * listLinesPerPage(); ++i)
            lines.append(QStringLiteral("Visitatore %1").arg(i));
        document = listReport("Elenco dei presenti", lines, "20/05/2014");
        // The first page, when it is drawn, waits at the gate.
        document.makePage = [this, made = document.makePage](qsizetype i) {
            // made is a copy of the page maker taken before the assignment; calling
            // document.makePage here would call this same lambda again without end.
            Page page = made(i);
            if (i == 0)
                page.drawings.push_back(
                    {"attesa", QRectF(0, 0, 1, 1), [this](QPainter&, const QRectF&) {
                         // The thread is stored before reached is released, so a test that got
                         // past tryAcquire finds it set. The gate starts at 0, so acquire() then
                         // blocks until someone releases it.
                         drawer = QThread::currentThread();
                         reached.release();
                         gate.acquire();
                     }});
            return page;
        };
    }
    // This body runs before the members are destroyed, so the executor's wait can end. If a test
    // has already released the gate, the extra permit does no harm.
    ~HeldPrintDesk() { gate.release(); } // whatever a test did, the drawing may end
    // Starts the print; true once its first page is being drawn.
    bool printUntilHeld() {
        printInJob(t.services, *jobs, &window, document.title, [this] { return document; });
        // Waits up to 10 seconds and then gives false, so a print that never starts fails the test
        // instead of hanging it.
        return reached.tryAcquire(1, 10000);
    }
    QPushButton* annulla() const { return window.findChild<QPushButton*>("btnInterrompi"); }
};

// Hidden and system files are listed too, so that a leftover partial file would show. A folder
// that doesn't exist gives an empty list.
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

void TestPrinting::listReportBoxesByName() {
    const PageDocument report =
        listReport("Visitatori non ancora usciti", {"Rossi Mario", "Verdi Ugo"}, "20/05/2014");
    QCOMPARE(report.title, QStringLiteral("Visitatori non ancora usciti"));
    QCOMPARE(report.layout.orientation(), QPageLayout::Landscape);
    QCOMPARE(report.layout.pageSize().id(), QPageSize::A4);
    QCOMPARE(report.layout.margins(QPageLayout::Millimeter), QMarginsF(10, 10, 10, 10));
    QCOMPARE(report.pageCount(), qsizetype(1));
    const Page page = report.page(0);
    const PageBox* title = page.box("txtTitolo");
    QVERIFY(title);
    QCOMPARE(title->text, QStringLiteral("Visitatori non ancora usciti"));
    // Positions count from inside the margins. A4 landscape less 10 mm a side leaves 277 × 190 mm,
    // so the title ends at 2 + 273 = 275 and the foot at 183.5 + 5 = 188.5.
    QCOMPARE(title->mm, QRectF(2, 1.5, 273, 5));
    QCOMPARE(title->fill, QColor(0x70, 0x80, 0x90));
    QCOMPARE(title->color, QColor(Qt::white));
    QCOMPARE(title->font.family(), QStringLiteral("Verdana"));
    QCOMPARE(title->font.pointSizeF(), 9.0);
    QVERIFY(title->font.bold());
    QCOMPARE(page.box("txtPagina")->text, QStringLiteral("Stampa eseguita in data 20/05/2014"));
    QCOMPARE(page.box("txtPagina")->mm, QRectF(2, 183.5, 273, 5));
    // Each line of the list is a box of its own under this same name; box() finds the first.
    const PageBox* first = page.box("txtRiepilogo");
    QCOMPARE(first->text, QStringLiteral("Rossi Mario"));
    QCOMPARE(first->mm.topLeft(), QPointF(3, 8));
    QCOMPARE(first->font.family(), QStringLiteral("Courier New"));
    QCOMPARE(first->font.pointSizeF(), 8.0);
}

void TestPrinting::listReportRunsOverAsManyPagesAsNeeded() {
    const int perPage = listLinesPerPage();
    // 174 / 3.39 is about 51.3, and a line that doesn't fit whole goes to the next page.
    QCOMPARE(perPage, 51); // 174 mm between the bands, 3.39 mm a line
    QStringList lines;
    // One line more than a page holds: 1 to 51 stay on the first page and "riga 52" goes alone to
    // the second.
    for (int i = 0; i < perPage + 1; ++i)
        lines << QStringLiteral("riga %1").arg(i + 1);
    const PageDocument report = listReport("Elenco", lines, "20/05/2014");
    QCOMPARE(report.pageCount(), qsizetype(2));
    const Page second = report.page(1);
    QCOMPARE(second.boxes.size(), size_t(3)); // title, the last line, foot
    QCOMPARE(second.box("txtRiepilogo")->text, QStringLiteral("riga 52"));
    QCOMPARE(second.box("txtTitolo")->text, QStringLiteral("Elenco"));
}

void TestPrinting::emptyListPrintsTitleAndFooterOnOnePage() {
    TestServices t;
    t.printer.print(nullptr, listReport("Visitatori non ancora usciti", {}, "20/05/2014"));
    QCOMPARE(t.printer.printed.size(), 1);
    const QStringList pages = pdfPages(t.printer.printed.first());
    QCOMPARE(pages.size(), 1);
    // simplified() folds line breaks and runs of blanks into single spaces, so the text compares
    // whatever its layout.
    QCOMPARE(pages.first().simplified(),
             QStringLiteral("Visitatori non ancora usciti Stampa eseguita in data 20/05/2014"));
}

void TestPrinting::boxesAreDrawnAtTheirMillimetres() {
    Page page;
    page.boxes.push_back(
        {"txtBlu", QString(), QRectF(10, 20, 30, 10), QFont(), Qt::black, QColor(0, 0, 255)});
    page.lines.push_back({"linTaglio", QPointF(0, 50), QPointF(100, 50), QColor(255, 0, 0), 2.0,
                          Qt::SolidLine, true, true});
    // The last two flags choose the ends: true, false gives an arrowhead at the start point, x =
    // 0, and none at x = 100.
    page.lines.push_back({"linFreccia", QPointF(0, 80), QPointF(100, 80), QColor(255, 0, 0), 0.5,
                          Qt::SolidLine, true, false});
    const PageDocument document{"Prova", a4(QPageLayout::Portrait), {page}};
    // An inch is 25.4 mm, so at this resolution an A4 page is 210 × 297 pixels and millimetres can
    // be read as pixel positions.
    const QImage image = renderPage(document, 0, 25.4); // one dot a millimetre
    QCOMPARE(image.size(), QSize(210, 297));
    // The margins move everything 10 mm right and down.
    QCOMPARE(image.pixelColor(20 + 15, 30 + 5), QColor(0, 0, 255));
    // The box runs from y = 30 to 40 on the paper, so 42 is just below it.
    QCOMPARE(image.pixelColor(20 + 15, 30 + 12), QColor(Qt::white));
    QCOMPARE(image.pixelColor(10 + 50, 10 + 50), QColor(255, 0, 0));
    // The line is 2 mm thick around y = 60 and covers 59 to 61; 58 is just outside.
    QCOMPARE(image.pixelColor(10 + 50, 10 + 48), QColor(Qt::white));
    // An arrowhead is wider than its line, and only where it was asked for.
    QCOMPARE(image.pixelColor(10 + 2, 10 + 79), QColor(255, 0, 0));
    // A 0.5 mm line around y = 90 covers about a quarter of pixel row 89. Blended with white, its
    // green is near 191, so the check asks for "mostly white" and not for pure white.
    QVERIFY(image.pixelColor(10 + 50, 10 + 79).green() > 150);
    QVERIFY(image.pixelColor(10 + 97, 10 + 79).green() > 150);
}

void TestPrinting::aLongTextIsCutAtTheBoxEdge() {
    TestServices t;
    Page page;
    const QString note = QStringLiteral("Riunione con il consiglio di amministrazione per il "
                                        "bilancio preventivo e la nomina dei revisori");
    page.boxes.push_back({"txtNote", note, QRectF(0, 0, 60, 6), QFont("Arial", 10)});
    // Starts 1 mm below the note's box. Had the note wrapped, its second line would come before
    // "Sotto" in the page's text.
    page.boxes.push_back({"txtSotto", "Sotto", QRectF(0, 7, 60, 6), QFont("Arial", 10)});
    t.printer.print(nullptr, {"Nota", a4(QPageLayout::Portrait), {page}});
    const QStringList lines = pdfPages(t.printer.printed.first()).first().split(u'\n');
    QVERIFY(lines.first().trimmed().startsWith(QStringLiteral("Riunione con il")));
    // "revisori" is the note's last word, so its absence shows that the text was cut.
    QVERIFY(!lines.first().contains(QStringLiteral("revisori")));
    QCOMPARE(lines.at(1).trimmed(), QStringLiteral("Sotto"));
}

void TestPrinting::withoutAPrinterThePagesGoToStampe() {
    if (!QPrinterInfo::availablePrinters().isEmpty())
        QSKIP("this machine has a printer: the report would really be printed");
    TestServices t;
    SystemPrintService service(t.services.folder, t.clock, t.opener, t.messages, t.disk);
    const QStringList lines{"Rossi Mario", "Verdi Ugo"};
    // The slashes of the date can't stand in a file name and become hyphens. As the title already
    // holds today's date, just the time is added.
    const PageDocument report = listReport("Visitatori entrati in data 20/05/2014", lines, "x");
    QCOMPARE(service.print(nullptr, report), PrintOutcome::Printed);
    // The test clock shows the same second for both prints, so the second wants a name already
    // taken and gets " (2)" instead of replacing the first.
    QCOMPARE(service.print(nullptr, report), PrintOutcome::Printed);
    QCOMPARE(
        t.opener.opened,
        QStringList({t.path("Stampe/Visitatori entrati in data 20-05-2014 09.05.30.pdf"),
                     t.path("Stampe/Visitatori entrati in data 20-05-2014 09.05.30 (2).pdf")}));
    QVERIFY(pdfPages(t.opener.opened.first()).first().contains(QStringLiteral("Verdi Ugo")));
    // A viewer showed each: nothing more to say.
    QVERIFY(t.messages.shown.isEmpty());

    // A title without today's date gets it; no viewer: the operator learns where the file is.
    t.opener.viewerExists = false;
    // The 3 is the number of copies: a two-line list fills one page, so the file holds three pages
    // with the same text.
    QCOMPARE(service.print(nullptr, listReport("Riepilogo visite", lines, "x"), {3}),
             PrintOutcome::Printed);
    const QString kept = t.path("Stampe/Riepilogo visite 20-05-2014 09.05.30.pdf");
    QCOMPARE(t.opener.opened.last(), kept);
    QCOMPARE(t.messages.shown,
             QList{Message::typed(MessageKind::Information,
                                  "Nessuna stampante è disponibile: il documento è stato salvato "
                                  "nel file\n\r\n\r" +
                                      kept)});
    // The copies asked for are in the file, as a printer would have delivered them.
    const QStringList pages = pdfPages(kept);
    QCOMPARE(pages.size(), 3);
    for (const QString& page : pages)
        QVERIFY(page.contains(QStringLiteral("Verdi Ugo")));
}

void TestPrinting::aPrintThatCannotBeWrittenFails_data() {
    QTest::addColumn<bool>("link");
    QTest::newRow("a file where the folder goes") << false;
    // Never written where a link leads, outside the data folder.
    QTest::newRow("a link to a folder elsewhere") << true;
}

void TestPrinting::aPrintThatCannotBeWrittenFails() {
    QFETCH(bool, link);
    if (!QPrinterInfo::availablePrinters().isEmpty())
        QSKIP("this machine has a printer: the report would really be printed");
    TestServices t;
    TempFolder elsewhere;
    // Whatever stands in the way is put there before the service prints, under the name the folder
    // would have.
    if (link)
        QVERIFY(QFile::link(elsewhere.root(), t.path("Stampe")));
    else
        writeBytes(t.path("Stampe"), "un file, non una cartella");
    SystemPrintService service(t.services.folder, t.clock, t.opener, t.messages, t.disk);
    QCOMPARE(service.print(nullptr, listReport("Elenco", {"Rossi Mario"}, "20/05/2014")),
             PrintOutcome::Failed);
    QVERIFY(t.opener.opened.isEmpty());
    // Failing is not enough: the link's target must still be empty, or the file in the way must
    // keep its bytes.
    if (link)
        QCOMPARE(QDir(elsewhere.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
    else
        QCOMPARE(readBytes(t.path("Stampe")), QByteArray("un file, non una cartella"));
    QCOMPARE(kPrintFailed,
             QStringLiteral("Attenzione: non è stato possibile stampare il documento.\n\r\n\r"
                            "Accertarsi di possedere i privilegi di scrittura nella cartella di "
                            "installazione del programma."));
}

void TestPrinting::aLongPrintIsDrawnOffTheWindowThread() {
    if (!QPrinterInfo::availablePrinters().isEmpty())
        QSKIP("this machine has a printer: the report would really be printed");
    HeldPrintDesk desk;
    QVERIFY(desk.printUntilHeld());
    QVERIFY(desk.drawer != nullptr && desk.drawer != QThread::currentThread());
    QVERIFY(!desk.stampa->isEnabled());
    // The window's thread was blocked in tryAcquire until now. QTRY_VERIFY lets it handle events
    // while it waits, so the bar gets the chance to appear.
    QTRY_VERIFY(desk.window.findChild<QProgressBar*>("prgAvanzamento")->isVisible());
    QVERIFY(desk.annulla()->isVisible());
    const QString pdf = desk.t.path("Stampe/Elenco dei presenti 20-05-2014 09.05.30.pdf");
    QVERIFY(!QFileInfo::exists(pdf)); // written aside until it is whole
    desk.gate.release();
    // Waits with the event loop running, so that the end of the job can reach the window and
    // enable the button again.
    QTRY_VERIFY(desk.stampa->isEnabled());
    QCOMPARE(desk.t.opener.opened, QStringList{pdf});
    // Comparing the whole folder also shows that the file written aside is gone.
    QCOMPARE(filesIn(desk.t.path("Stampe")),
             QStringList{"Elenco dei presenti 20-05-2014 09.05.30.pdf"});
    const QStringList pages = pdfPages(pdf);
    QCOMPARE(pages.size(), 3);
    QVERIFY(pages.last().contains(QStringLiteral("Visitatore 153")));
    QVERIFY(desk.t.messages.shown.isEmpty());
}

void TestPrinting::annullaDuringAPrintLeavesNothingInStampe() {
    if (!QPrinterInfo::availablePrinters().isEmpty())
        QSKIP("this machine has a printer: the report would really be printed");
    HeldPrintDesk desk;
    QVERIFY(desk.printUntilHeld());
    QTRY_VERIFY(desk.annulla()->isVisible());
    QTest::mouseClick(desk.annulla(), Qt::LeftButton);
    // The button is back at once, while the drawing still stands at the gate: stopping a print
    // doesn't wait for its thread.
    QVERIFY(desk.stampa->isEnabled());
    // Has to come before the reset, which would otherwise wait forever for a drawing that is still
    // held. With the drawing ended, no file can turn up after the checks.
    desk.gate.release();
    desk.jobs.reset(); // waits for the drawing to end
    QCOMPARE(filesIn(desk.t.path("Stampe")), QStringList());
    QVERIFY(desk.t.opener.opened.isEmpty());
    QVERIFY(desk.t.messages.shown.isEmpty());
}

QTEST_MAIN(TestPrinting)
#include "TestPrinting.moc"
