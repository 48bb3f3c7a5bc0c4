/*
 * Drives the window that exports a year of visits to an Excel file, from filling the grid to
 * offering to open the result. A test writes a year file, shows the window, queues the answers to
 * its questions and clicks the export button, then checks the questions asked, the warnings shown,
 * the exported bytes and the files handed to the opener. Tests with SlowShare hold the reading
 * back so that they can act while it is under way, and FailingReads breaks it part way. Several
 * tests put an earlier export in place first, to show when it must survive.
 */
#include "Drive.h"
#include "FailingDisk.h"
#include "Fakes.h"
#include "register/core/TSchedaVisita.h"
#include "register/windows/TfrmExpVisite.h"
#include "widgets/StatusLine.h"

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QTimer>

using namespace quarvenda;
using namespace quarvenda::test;
using F = TSchedaVisita;

namespace {

// An exit time brings the exit date with it; without one both stay blank and the visitor is still
// inside.
QByteArray visit(const QString& surname, const QString& note = {}, const QString& oraUsc = {}) {
    F r;
    r.setText(F::DataEnt, "20/05/2014");
    r.setText(F::OraEnt, "09:00");
    r.setText(F::Cognome, surname);
    r.setText(F::Nome, "Mario");
    r.setText(F::Note, note);
    r.setText(F::DataUsc, oraUsc.isEmpty() ? QString() : QStringLiteral("20/05/2014"));
    r.setText(F::OraUsc, oraUsc);
    return r.bytes();
}

// A year of `count` visits "V001"... in order, numbered to the same width.
QByteArray numberedYear(int count) {
    QByteArray year;
    // The width comes from the count, so 3000 visits start at "V0001" and 20000 at "V00001".
    const int width = int(QString::number(count).size());
    for (int i = 1; i <= count; ++i)
        year += visit(QStringLiteral("V%1").arg(i, width, 10, QChar(u'0')));
    return year;
}

// Asked before anything is written.
const QString kAsk = QStringLiteral(
    "L'esportazione dei dati in Excel può richiedere diversi minuti a seconda del numero di "
    "schede presenti in archivio.\r\n\r\nSi vuole esportare i dati adesso?");
// Asked after a complete export. Tests tell a full success from a partial or failed one by whether
// this question appears.
const QString kDone = QStringLiteral("Le schede in archivio sono state esportate con "
                                     "successo.\r\n\r\nSi vuole aprire il file di Excel?");

// The services are declared before the window so that they outlive it.
struct Export {
    TestServices t;
    std::unique_ptr<TfrmExpVisite> window;

    explicit Export(const QByteArray& visits, const QString& year = "2014") {
        // The file is written first, since opening the window starts reading it.
        writeBytes(t.path(year + ".vis"), visits);
        open(year);
    }
    void open(const QString& year) {
        // The new window is built before the assignment destroys the previous one, so for a moment
        // both exist on the same services.
        window = std::make_unique<TfrmExpVisite>(t.services, nullptr, t.path(year + ".vis"));
        window->show();
    }
    // The answers are queued before the click because the questions come up while the click is
    // being handled.
    void answer(std::initializer_list<Answer> answers) {
        for (Answer a : answers)
            t.messages.answers.enqueue(a);
        clickChild(window.get(), "cmdEsporta");
    }
    // Reads the .xls file; the test of the .xlsx format looks at its own file.
    QByteArray file() const { return readBytes(t.path("Registro_Visite.xls")); }
};

} // namespace

class TestTfrmExpVisite : public QObject {
    Q_OBJECT
private slots:
    void annullaWhileTheReadGoesOnSaysSoAtOnce_data();
    void annullaWhileTheReadGoesOnSaysSoAtOnce();
    void gridShowsEveryVisitWithItsOwnHeaders();
    void noToTheFirstQuestionWritesNothing();
    void yesThenNoWritesAndOpensNothing();
    void yesYesHandsTheFileToTheOpenService();
    void threeVisitsGiveTheirPieces();
    void anotherYearReplacesThePreviousExport();
    void aFileThatCannotBeWrittenSaysSoAndAsksNoMore();
    void helpAndHoverTexts();
    void anExportCutShortIsNeverASuccess();
    void theGridFillsOffTheWindowThread();
    void annullaOnTheGridThenEsportaKeepsTheEarlierFile();
    void closingDuringTheGridOrTheWriteGoesAtOnce_data();
    void closingDuringTheGridOrTheWriteGoesAtOnce();
    void theChosenFormatIsWrittenAndKept();
};

void TestTfrmExpVisite::gridShowsEveryVisitWithItsOwnHeaders() {
    TestServices t;
    writeBytes(t.path("2014.vis"), visit("Rossi") + visit("Verdi", "", "11:15"));
    TfrmExpVisite w(t.services, nullptr, t.path("2014.vis"));
    QCOMPARE(w.windowTitle(), QStringLiteral(" Esporta archivio visite in Microsoft Excel"));
    QCOMPARE(w.size(), QSize(862, 560));
    auto* grid = w.findChild<QTableView*>("grdRecords");
    // Before it is shown the window has read nothing and displays placeholder rows, which must
    // give way to the two real ones.
    QCOMPARE(grid->model()->rowCount(), 10); // empty rows until it is shown
    w.show();
    QAbstractItemModel* m = grid->model();
    QCOMPARE(m->rowCount(), 2);
    // One column for the row number and sixteen for the fields, so a field sits one column further
    // right than its index: the surname, field 3, is column 4.
    QCOMPARE(m->columnCount(), 17);
    QCOMPARE(m->data(m->index(1, 0)).toString(), QStringLiteral("2"));
    QCOMPARE(m->data(m->index(1, 4)).toString(), QStringLiteral("Verdi"));
    QCOMPARE(m->data(m->index(1, 15)).toString(), QStringLiteral("11:15"));
    QCOMPARE(m->headerData(12, Qt::Horizontal).toString(), QStringLiteral("Tel. cellulare"));
    // The column's internal name is kept under UserRole, apart from the title the operator sees.
    QCOMPARE(m->headerData(12, Qt::Horizontal, Qt::UserRole).toString(),
             QStringLiteral("colTelCel"));
    // This internal name differs from that of the field, OperatoreUsc, so neither can be derived
    // from the other.
    QCOMPARE(m->headerData(16, Qt::Horizontal, Qt::UserRole).toString(),
             QStringLiteral("colOperatoreEsc"));
    QCOMPARE(grid->columnWidth(0), 60);
    QCOMPARE(grid->columnWidth(12), 200);
    QCOMPARE(grid->columnWidth(6), 150);
    QCOMPARE(grid->verticalHeader()->defaultSectionSize(), 21);
    QVERIFY(grid->alternatingRowColors());
}

void TestTfrmExpVisite::noToTheFirstQuestionWritesNothing() {
    Export e(visit("Rossi"));
    // Yesterday's file must survive a refusal, not merely fail to be replaced by a good one.
    writeBytes(e.t.path("Registro_Visite.xls"), "esportazione di ieri");
    e.answer({Answer::No});
    QCOMPARE(e.t.messages.asked, QStringList{kAsk});
    QCOMPARE(e.file(), QByteArray("esportazione di ieri"));
    QVERIFY(e.t.opener.opened.isEmpty());
}

void TestTfrmExpVisite::yesThenNoWritesAndOpensNothing() {
    Export e(visit("Rossi"));
    e.answer({Answer::Yes, Answer::No});
    // Both questions appear, so the second No declined the opening and not the export.
    QCOMPARE(e.t.messages.asked, QStringList({kAsk, kDone}));
    QVERIFY(e.file().contains("<td style=\"text-align: left;\">Rossi</td>"));
    QVERIFY(e.t.opener.opened.isEmpty());
}

void TestTfrmExpVisite::yesYesHandsTheFileToTheOpenService() {
    Export e(visit("Rossi"));
    e.answer({Answer::Yes, Answer::Yes});
    // The path handed over is that of the file just written.
    QCOMPARE(e.t.opener.opened, QStringList{e.t.path("Registro_Visite.xls")});
    QVERIFY(e.t.messages.shown.isEmpty());
}

void TestTfrmExpVisite::threeVisitsGiveTheirPieces() {
    // The note holds an accented letter and the three characters HTML needs escaped; of the three
    // visitors just the last has left.
    Export e(visit("Rossi", "Caffè <doppio> & dolce") + visit("Verdi") +
             visit("Bianchi", "", "11:15"));
    e.answer({Answer::Yes, Answer::No});
    const QByteArray file = e.file();
    // The header row and three rows, 16 cells each, on one line.
    QCOMPARE(file.count("<tr>"), 4);
    QCOMPARE(file.count("</tr>"), 4);
    // A header row and three visits of 16 cells: 4 * 16 = 64.
    QCOMPARE(file.count("<td "), 64);
    QVERIFY(!file.contains('\n') && !file.contains('\r'));
    QVERIFY(file.endsWith("</tr></table></body></html>"));
    // The accented letter is one byte in the file, while the angle brackets and the ampersand
    // become entities.
    QVERIFY(file.contains(">Caff\xe8 &lt;doppio&gt; &amp; dolce</td>"));
    // The sheet has its own column titles: the grid calls this one "Tel. cellulare".
    QVERIFY(file.contains("width=180>Cellulare</td>"));
    // Nine fields none of the three has, two notes, and the exit of the two still inside;
    // four of the nine are identifiers (tax code, badge, document, mobile), marked as text.
    QCOMPARE(file.count("<td style=\"text-align: left;\"></td>"), 3 * 5 + 2 + 2 * 2);
    // Of the 48 visit cells 15 are filled: 5 for the first visit, 4 for the second and 6 for the
    // third. The other 33 are the 21 plain empty cells counted above and these 12.
    QCOMPARE(file.count("<td style=\"text-align: left; mso-number-format:'\\@';\" "
                        "sdnum=\"1040;0;@\"></td>"),
             3 * 4);
}

void TestTfrmExpVisite::anotherYearReplacesThePreviousExport() {
    Export e(visit("DelTredici"), "2013");
    e.answer({Answer::Yes, Answer::No});
    // The second year goes to the same export name, so its file has to replace the first one
    // whole, with nothing added to the old content.
    writeBytes(e.t.path("2014.vis"), visit("DelQuattordici"));
    e.open("2014");
    e.answer({Answer::Yes, Answer::No});
    QVERIFY(e.file().contains("DelQuattordici"));
    QVERIFY(!e.file().contains("DelTredici"));
}

void TestTfrmExpVisite::aFileThatCannotBeWrittenSaysSoAndAsksNoMore() {
    Export e(visit("Rossi"));
    // A folder with the name of the export file makes the write fail on whichever system runs the
    // test.
    QVERIFY(QDir(e.t.folder.root()).mkdir("Registro_Visite.xls"));
    // One answer is enough: after the failure the question about opening the file must not come.
    e.answer({Answer::Yes});
    QCOMPARE(e.t.messages.asked, QStringList{kAsk});
    QCOMPARE(e.t.messages.shown,
             QList{Message::plain("Attenzione: il sistema non permette di esportare i "
                                  "dati.\n\r\n\rAccertarsi che il file di Excel non sia già "
                                  "aperto.")});
    QVERIFY(e.t.opener.opened.isEmpty());
}

void TestTfrmExpVisite::helpAndHoverTexts() {
    // The braces are needed: with round brackets this line would declare a function instead of an
    // object.
    Export e{QByteArray()};
    // Once shown, an empty year has no rows at all; the ten blank ones belong to the window before
    // it is shown.
    QCOMPARE(e.window->model()->rowCount(), 0); // an empty year
    QCOMPARE(e.window->findChild<StatusLine*>("panInfo")->text(),
             QStringLiteral("Esportazione archivio in Microsoft Excel."));
    const ShownHelp shown = helpOpenedBy([&] { clickChild(e.window.get(), "cmdGuida"); });
    QCOMPARE(shown.title, QStringLiteral("Esportazione archivio visite in Microsoft Excel."));
    // Splitting at the blank lines compares the help paragraph by paragraph, so the number of
    // paragraphs is checked as well.
    QCOMPARE(
        shown.text.split(QStringLiteral("\n\n")),
        QStringList({"Il pulsante Esporta archivio consente di esportare il registro delle "
                     "visite in un foglio di lavoro di Microsoft Excel, che potrà essere "
                     "aperto con qualsiasi software in grado di gestire i file in formato "
                     ".XLS (ad esempio, Open Office o Microsoft Office).",
                     "Dopo aver aperto la finestra contenente la griglia dei dati, bisogna "
                     "fare clic sull'icona di Excel. Questa operazione crea in tempo reale "
                     "un file in formato .XLS contenente le schede in archivio, che potrà "
                     "essere aperto immediatamente rispondendo affermativamente al "
                     "messaggio di domanda che appare.",
                     "A questo punto è sufficiente salvare il file sul proprio disco fisso "
                     "assegnandogli un nome qualsiasi.",
                     "Il formato del file si sceglie in basso a destra, alla voce Formato: Excel "
                     "97 (.xls), il formato di sempre, oppure Excel (.xlsx), che le versioni "
                     "recenti di Microsoft Excel aprono senza alcun avviso e nel quale le date e "
                     "gli orari sono vere date e veri orari, da ordinare e da filtrare. Il "
                     "programma ricorda la scelta per le esportazioni successive."}));
    clickChild(e.window.get(), "cmdEsci");
    QVERIFY(!e.window->isVisible());
}

void TestTfrmExpVisite::anExportCutShortIsNeverASuccess() {
    TestServices t;
    writeBytes(t.path("2014.vis"), numberedYear(3000));
    // The limit of 1,048,576 bytes falls inside the file's 2,376,000, so some visits are read and
    // the rest are not.
    FailingReads share(t.folder.root(), 1 << 20);
    // Must be in place before the window is built and starts to read.
    t.services.disk = &share;
    TfrmExpVisite window(t.services, nullptr, t.path("2014.vis"));
    window.show();
    // The number is taken from the grid because it depends on how the reading is divided; the
    // warning after the export must name the same one.
    const qsizetype rows = window.model()->table().rows();
    QVERIFY(rows > 0 && rows < 3000);
    // The first warning comes with the grid, before any export is asked for.
    QCOMPARE(t.messages.shown,
             QList{Message::typed(MessageKind::Warning,
                                  "Attenzione: l'elenco è incompleto perché una scheda "
                                  "dell'archivio non può essere letta.\n\r\n\rLe schede "
                                  "elencate sono soltanto quelle lette prima dell'errore.")});
    // The export may go on with the visits that were read, but it ends in a warning in place of
    // the question about opening the file.
    t.messages.answers.enqueue(Answer::Yes);
    clickChild(&window, "cmdEsporta");
    QCOMPARE(t.messages.asked, QStringList{kAsk});
    QCOMPARE(t.messages.last(),
             Message::typed(MessageKind::Warning,
                            QStringLiteral("Attenzione: l'esportazione è incompleta perché una "
                                           "scheda dell'archivio non può essere letta.\n\r\n\r"
                                           "Nel file di Excel sono state esportate soltanto le "
                                           "prime %1 schede.")
                                .arg(rows)));
    QVERIFY(t.opener.opened.isEmpty());
    const QByteArray file = readBytes(t.path("Registro_Visite.xls"));
    // The partial file starts from the first visit and does not reach the last.
    QVERIFY(file.contains("V0001"));
    QVERIFY(!file.contains("V3000"));
}

void TestTfrmExpVisite::theGridFillsOffTheWindowThread() {
    TestServices t;
    writeBytes(t.path("2014.vis"), numberedYear(3000));
    // Holds the reading back until release(), which gives the checks below a moment when the grid
    // is surely still filling.
    SlowShare slow(t);
    auto window = std::make_unique<TfrmExpVisite>(t.services, nullptr, t.path("2014.vis"));
    window->show();
    QTRY_VERIFY(window->findChild<QWidget*>("prgAvanzamento")->isVisible());
    // While the grid is incomplete there is nothing to export, so the button is off.
    QVERIFY(!window->findChild<QWidget*>("cmdEsporta")->isEnabled());
    // The disk reports which thread read from it; were it this one, the window would freeze on a
    // slow share.
    QVERIFY(slow.disk.reader() != QThread::currentThread());
    slow.disk.release();
    // Waits with the event loop running, since the rows arrive from the other thread.
    QTRY_COMPARE(window->model()->table().rows(), 3000);
    QVERIFY(window->findChild<QWidget*>("cmdEsporta")->isEnabled());
    // The export itself runs off the window's thread too, and ends as before.
    t.messages.answers << Answer::Yes << Answer::No;
    clickChild(window.get(), "cmdEsporta");
    QTRY_COMPARE(t.messages.asked, QStringList({kAsk, kDone}));
    // The header row and 3000 visits.
    QCOMPARE(readBytes(t.path("Registro_Visite.xls")).count("<tr>"), 3001);
}

// The grid stopped half-way is no archive: the operator's earlier export stays.
void TestTfrmExpVisite::annullaOnTheGridThenEsportaKeepsTheEarlierFile() {
    TestServices t;
    writeBytes(t.path("2014.vis"), numberedYear(3000));
    const QByteArray earlier("<html>earlier export</html>");
    writeBytes(t.path("Registro_Visite.xls"), earlier);
    SlowShare slow(t);
    TfrmExpVisite window(t.services, nullptr, t.path("2014.vis"));
    window.show();
    QTRY_VERIFY(window.findChild<QWidget*>("btnInterrompi")->isVisible());
    // Pressed while the reading is still held, so the grid cannot have been completed.
    clickChild(&window, "btnInterrompi");
    slow.disk.release();
    // The button is enabled again after the stop, so the refusal has to come from the click
    // itself.
    QVERIFY(window.findChild<QWidget*>("cmdEsporta")->isEnabled());
    // No question is expected. If one came, these answers would let the export run to its end, and
    // the checks below would fail.
    t.messages.answers << Answer::Yes << Answer::Yes;
    clickChild(&window, "cmdEsporta");
    QCOMPARE(t.messages.shown, QList{Message::typed(MessageKind::Warning, kGridNotLoaded)});
    QCOMPARE(kGridNotLoaded,
             QStringLiteral("Attenzione: i dati non sono stati esportati perché la lettura "
                            "dell'archivio è stata interrotta o non è riuscita.\n\r\n\rPer "
                            "esportare i dati chiudere questa finestra e riaprirla."));
    QVERIFY(t.messages.asked.isEmpty());
    // The worker must have finished before the file is compared, or a late write could go
    // unnoticed.
    slow.threads.waitForAll();
    QCOMPARE(readBytes(t.path("Registro_Visite.xls")), earlier);
    QVERIFY(t.opener.opened.isEmpty());
}

void TestTfrmExpVisite::closingDuringTheGridOrTheWriteGoesAtOnce_data() {
    QTest::addColumn<bool>("writing");
    QTest::addColumn<QString>("format"); // as the settings keep it
    // The format makes no difference to this row, as the window closes before any export.
    QTest::newRow("the grid is being read") << false << "xls";
    QTest::newRow("the sheet is being written") << true << "xls";
    QTest::newRow("the workbook is being written") << true << "xlsx";
}

// The write holds the grid's table: it outlives the window it was read for.
void TestTfrmExpVisite::closingDuringTheGridOrTheWriteGoesAtOnce() {
    QFETCH(bool, writing);
    QFETCH(QString, format);
    TestServices t;
    // Stored before the window is built, which starts from the format in the settings.
    t.settings.values.insert("Esportazione/Formato", format);
    const QString path = t.path("Registro_Visite." + format);
    // Large enough for the window to be closed while the write may still be running.
    writeBytes(t.path("2014.vis"), numberedYear(20000));
    const QByteArray earlier("<html>earlier export</html>");
    writeBytes(path, earlier);
    SlowShare slow(t);
    auto window = std::make_unique<TfrmExpVisite>(t.services, nullptr, t.path("2014.vis"));
    // To test the write the grid must first load in full, so the reading is let go at once;
    // otherwise it stays held until the window is gone.
    if (writing)
        slow.disk.release();
    window->show();
    if (writing) {
        QTRY_COMPARE(window->model()->table().rows(), 20000);
        // One answer, for the first question; the window is destroyed before the second could be
        // asked.
        t.messages.answers << Answer::Yes;
        clickChild(window.get(), "cmdEsporta");
    } else {
        QTRY_VERIFY(window->findChild<QWidget*>("btnInterrompi")->isVisible());
    }
    // Destroys the window with its work still under way, and must not wait for the held reading:
    // the release comes on the next line.
    window.reset();
    slow.disk.release();
    slow.threads.waitForAll();
    // Delivers what the worker queued for the window, which no longer exists and must not be
    // reached.
    QCoreApplication::processEvents();
    // Stopped at its next chunk, or ended before it heard: never half a file.
    const QByteArray file = readBytes(path);
    // Two outcomes are allowed: the earlier file untouched, or a complete new one, with 20001 rows
    // for the worksheet or a last cell in row 20000 and column 15 for the workbook.
    if (file != earlier && format == u"xls")
        QCOMPARE(file.count("<tr>"), 20001);
    else if (file != earlier)
        QVERIFY(sheetCells(path).last().startsWith("20000\t15\t"));
    // The question about opening the file must not appear once the window is closed.
    QCOMPARE(t.messages.asked, writing ? QStringList{kAsk} : QStringList());
    QVERIFY(t.messages.shown.isEmpty());
}

// The same year as a workbook: the same cells as the worksheet, the dates
// and times typed where they are ones, the same questions, and the choice
// kept for the next export.
void TestTfrmExpVisite::theChosenFormatIsWrittenAndKept() {
    // Values that look typed but are not: a date that does not exist, a time with a dot, and a tax
    // code whose leading zero would be lost as a number.
    F odd;
    odd.setText(F::DataEnt, "31/02/2014");
    odd.setText(F::OraEnt, "9.30");
    odd.setText(F::Cognome, "Storto");
    odd.setText(F::CodFisc, "0123");
    Export e(visit("Rossi", "Caffè <doppio> & dolce") + odd.bytes() +
             visit("Bianchi", "", "11:15"));
    // The first export uses the default .xls format and leaves the worksheet that the workbook is
    // compared with later.
    e.answer({Answer::Yes, Answer::No});
    auto* format = e.window->findChild<QComboBox*>("cboFormato");
    QCOMPARE(format->currentText(), QStringLiteral("Excel 97 (.xls)"));
    QCOMPARE(format->geometry(), QRect(672, 533, 180, 24));
    format->setFocus();
    // Moving the selection is enough to store the choice, with no export needed.
    QTest::keyClick(format, Qt::Key_Down);
    QCOMPARE(format->currentText(), QStringLiteral("Excel (.xlsx)"));
    QCOMPARE(e.t.settings.values.value("Esportazione/Formato"), QStringLiteral("xlsx"));
    e.answer({Answer::Yes, Answer::Yes});
    QCOMPARE(e.t.messages.asked, (QStringList{kAsk, kDone, kAsk, kDone}));
    QCOMPARE(e.t.opener.opened, QStringList{e.t.path("Registro_Visite.xlsx")});

    const QStringList sheet = sheetCells(e.t.path("Registro_Visite.xlsx"));
    const QStringList worksheet = sheetCells(e.t.path("Registro_Visite.xls"));
    // The filter covers A1:P4: sixteen columns, and a header with three visits. The header row
    // stays frozen.
    QCOMPARE(sheet.mid(0, 3),
             (QStringList{"sheet\tRegistro Visite", "frozen\tA2", "filter\tA1:P4"}));
    // Cell by cell the worksheet's texts, whatever their type.
    QStringList texts;
    // A cell line has four parts divided by three tabs: row, column, type and text. Lines about
    // the sheet itself have fewer and are left out, and the type is rewritten as text because the
    // worksheet has no others.
    for (const QString& line : sheet)
        if (line.count(u'\t') == 3)
            texts << line.section(u'\t', 0, 1) + "\ttext\t" + line.section(u'\t', 3);
    QCOMPARE(texts, worksheet);
    // Rows and columns count from 0 with the header as row 0, so the odd visit is row 2; its date,
    // time and tax code remain text.
    for (const char* typed :
         {"1\t0\tdate\t20/05/2014", "1\t1\ttime\t09:00", "3\t13\tdate\t20/05/2014",
          "3\t14\ttime\t11:15", "2\t0\ttext\t31/02/2014", "2\t1\ttext\t9.30", "2\t5\ttext\t0123",
          "1\t12\ttext\tCaffè <doppio> & dolce"})
        QVERIFY2(sheet.contains(QString::fromUtf8(typed)), typed);

    // The next export window starts from the format chosen.
    e.open("2014");
    QCOMPARE(e.window->findChild<QComboBox*>("cboFormato")->currentText(),
             QStringLiteral("Excel (.xlsx)"));
}

void TestTfrmExpVisite::annullaWhileTheReadGoesOnSaysSoAtOnce_data() {
    QTest::addColumn<QString>("format"); // as the settings keep it
    QTest::newRow("worksheet") << "xls";
    QTest::newRow("workbook") << "xlsx";
}

// On a slow share the stopped read is still under way when the operator,
// free at once, presses the Excel icon of the modal window.
void TestTfrmExpVisite::annullaWhileTheReadGoesOnSaysSoAtOnce() {
    QFETCH(QString, format);
    TestServices t;
    t.settings.values.insert("Esportazione/Formato", format);
    writeBytes(t.path("2014.vis"), numberedYear(3000));
    const QString path = t.path("Registro_Visite." + format);
    const QByteArray earlier("earlier export");
    writeBytes(path, earlier);
    // The reading stays held until after the window has closed, so the click on export surely
    // meets a reading that was stopped but has not ended.
    SlowShare slow(t);
    TfrmExpVisite window(t.services, nullptr, t.path("2014.vis"));
    // Answers to questions that must not come: a wrong export would run through and replace the
    // earlier file.
    t.messages.answers << Answer::Yes << Answer::Yes;
    bool pressed = false;
    // exec() below blocks, so the clicks are scheduled beforehand and run inside its event loop.
    QTimer::singleShot(0, &window, [&] {
        QTRY_VERIFY(window.findChild<QWidget*>("btnInterrompi")->isVisible());
        // A real mouse click, which a disabled button or one blocked by the modal window would not
        // receive.
        QTest::mouseClick(window.findChild<QWidget*>("btnInterrompi"), Qt::LeftButton);
        QVERIFY(window.findChild<QWidget*>("cmdEsporta")->isEnabled());
        QTest::mouseClick(window.findChild<QWidget*>("cmdEsporta"), Qt::LeftButton);
        pressed = true;
        // Ends the event loop of exec() so that the test can go on.
        window.reject();
    });
    window.exec();
    // A check that fails inside the lambda leaves just the lambda, so this confirms that both
    // clicks were made.
    QVERIFY(pressed);
    // The warning was shown while the reading was still held, so it did not wait for the reading
    // to end.
    QCOMPARE(t.messages.shown, QList{Message::typed(MessageKind::Warning, kGridNotLoaded)});
    QVERIFY(t.messages.asked.isEmpty());
    slow.disk.release();
    // Lets the stopped reading finish, so that a late write would show in the comparison below.
    slow.threads.waitForAll();
    QCOMPARE(readBytes(path), earlier);
    QVERIFY(t.opener.opened.isEmpty());
}

QTEST_MAIN(TestTfrmExpVisite)
#include "TestTfrmExpVisite.moc"
