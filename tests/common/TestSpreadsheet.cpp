/*
 * Checks the table export, which writes a sheet title, column headings and rows of text as an HTML
 * document under an .xls name, in Windows-1252. Most tests write into a temporary folder and
 * compare bytes, since encoding, escaping and cell styles matter to the program that opens the
 * file. Others cover how an export takes the place of what stood at its name, and how it behaves
 * when stopped. The last tests the row limit of the in-memory table alone.
 */
#include "Files.h"
#include "common/RecordFile.h"
#include "common/Spreadsheet.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

using namespace quarvenda;
using namespace quarvenda::test;

namespace {

// The numbers come out as the `width` of the heading cells, and the accented "Città" puts the
// headings through the encoding too.
const Sheet kSheet{"Prova Città", {{"Nota", 180}, {"Città", 250}}};

} // namespace

class TestSpreadsheet : public QObject {
    Q_OBJECT
private slots:
    void writesTheExpectedBytes();
    void anEmptyTableIsTheHeaderRowAlone();
    void everyExportStartsTheFileAnew();
    void aFileThatCannotBeWrittenThrows();
    void identifierCellsAreMarkedAsText();
    void aSpreadsheetProgramReadsIdentifiersBackWhole();
    void aStoppedExportLeavesTheEarlierFile();
    void anExportReplacesALinkNeverWritesThroughIt();
    void aTableHoldsLongRowsUpTo64KiB();
};

// The third row holds an empty cell and one of blanks only, so the expected file also fixes how
// cells without text are written.
void TestSpreadsheet::writesTheExpectedBytes() {
    TempFolder t;
    // Blanks around values go; "<", ">", "&" and '"' read back as typed; "€" is
    // 0x80, "ì" 0xEC, and what Windows-1252 lacks is "?".
    writeSpreadsheet(t.path("Prova.xls"), kSheet,
                     textTable(2, {{" Riunione <urgente> & rinvio ", "Forlì"},
                                   {"Caffè \"doppio\" €", QStringLiteral("Łódź")},
                                   {"", "  "}}),
                     t.disk());
    const QByteArray written = readBytes(t.path("Prova.xls"));
    QCOMPARE(written, readBytes(QStringLiteral(EXPECTED_DIR "/Prova.xls")));
    QVERIFY(written.contains("Forl\xec</td>"));
    // The document is one unbroken line; a line break anywhere counts as a failure.
    QVERIFY(!written.contains('\n') && !written.contains('\r'));
}

void TestSpreadsheet::anEmptyTableIsTheHeaderRowAlone() {
    TempFolder t;
    writeSpreadsheet(t.path("Vuoto.xls"), kSheet, TextTable(2), t.disk());
    const QByteArray written = readBytes(t.path("Vuoto.xls"));
    QVERIFY(written.endsWith(
        "<table x:str><tr><td style=\"text-align: left; font-weight: bold;\" width=180>Nota</td>"
        "<td style=\"text-align: left; font-weight: bold;\" width=250>Citt\xe0</td></tr>"
        "</table></body></html>"));
    QCOMPARE(written.count("<tr>"), 1);
}

void TestSpreadsheet::everyExportStartsTheFileAnew() {
    TempFolder t;
    // Far longer than a table with headings only, so an export written over the old bytes without
    // cutting them off would leave a tail of x's.
    writeBytes(t.path("Prova.xls"), QByteArray(100000, 'x'));
    writeSpreadsheet(t.path("Prova.xls"), kSheet, TextTable(2), t.disk());
    QVERIFY(readBytes(t.path("Prova.xls")).startsWith("<html xmlns:o="));
    // Three in a row, because a single 'x' also occurs in the markup itself, as in "x:str".
    QVERIFY(!readBytes(t.path("Prova.xls")).contains('x' + QByteArray("xx")));
}

void TestSpreadsheet::aFileThatCannotBeWrittenThrows() {
    TempFolder t;
    // A folder where the file should be: no one can write it, root included.
    QVERIFY(QDir(t.root()).mkdir("Prova.xls"));
    QVERIFY_THROWS_EXCEPTION(IoError,
                             writeSpreadsheet(t.path("Prova.xls"), kSheet, TextTable(2), t.disk()));
}

// Only the column declared as Identifier carries the text format and the `sdnum` attribute. "007"
// in the ordinary column gets the plain cell style, although it has leading zeros as well.
void TestSpreadsheet::identifierCellsAreMarkedAsText() {
    TempFolder t;
    const Sheet sheet{"Prova", {{"Partita IVA", 200, SheetColumn::Identifier}, {"Nota", 180}}};
    writeSpreadsheet(t.path("Prova.xls"), sheet, textTable(2, {{"01543210601", "007"}}), t.disk());
    QVERIFY(readBytes(t.path("Prova.xls"))
                .endsWith("<tr><td style=\"text-align: left; mso-number-format:'\\@';\" "
                          "sdnum=\"1040;0;@\">01543210601</td><td style=\"text-align: left;\">007"
                          "</td></tr></table></body></html>"));
}

// What an operator sees in the spreadsheet program: checked with LibreOffice
// where it is installed.
void TestSpreadsheet::aSpreadsheetProgramReadsIdentifiersBackWhole() {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        QSKIP("no LibreOffice on this machine");
    TempFolder t;
    const Sheet sheet{"Prova", {{"Partita IVA", 200, SheetColumn::Identifier}, {"Nota", 180}}};
    writeSpreadsheet(t.path("Prova.xls"), sheet, textTable(2, {{"01543210601", "007"}}), t.disk());
    QProcess convert;
    convert.setWorkingDirectory(t.root());
    convert.setProcessEnvironment([&] {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), t.root()); // its profile, not the user's
        return env;
    }());
    convert.start(soffice, {"--headless", "--convert-to", "csv", "Prova.xls"});
    // Up to three minutes, well over QProcess's default of 30 seconds.
    QVERIFY(convert.waitForFinished(180000));
    // The two columns prove each other: "007" comes back as 7, so the program does turn digits
    // into numbers, and the identifier keeps its leading zero only because its cell is marked as
    // text.
    QCOMPARE(readBytes(t.path("Prova.csv")), QByteArray("Partita IVA,Nota\n01543210601,7\n"));
}

// A stop is not an error: the call returns false instead of throwing, and yesterday's file keeps
// its bytes. The 20000 rows make the table larger than one chunk, so `done` can be caught strictly
// between zero and the total.
void TestSpreadsheet::aStoppedExportLeavesTheEarlierFile() {
    TempFolder t;
    writeBytes(t.path("Prova.xls"), "l'esportazione di ieri");
    QList<QStringList> rows;
    for (int i = 0; i < 20000; ++i)
        rows.append({QStringLiteral("Riga %1").arg(i), QString(40, u'x')});
    Progress progress;
    progress.stop(); // "Annulla" pressed: the export ends at its first chunk
    QVERIFY(
        !writeSpreadsheet(t.path("Prova.xls"), kSheet, textTable(2, rows), t.disk(), &progress));
    QCOMPARE(readBytes(t.path("Prova.xls")), QByteArray("l'esportazione di ieri"));
    QVERIFY(progress.done() > 0 && progress.done() < 20000);
    QCOMPARE(QDir(t.root()).entryList(QDir::Files),
             QStringList{"Prova.xls"}); // nothing left beside it
    // Not stopped, the same export replaces the file whole.
    Progress going;
    QVERIFY(writeSpreadsheet(t.path("Prova.xls"), kSheet, textTable(2, rows), t.disk(), &going));
    QCOMPARE(going.done(), 20000);
    // The 20000 rows plus the heading row.
    QCOMPARE(readBytes(t.path("Prova.xls")).count("<tr>"), 20001);
}

// A link at the export's name, or at a name like the one it is first written
// under, leads nowhere: the export takes the name, what the link led to stays.
void TestSpreadsheet::anExportReplacesALinkNeverWritesThroughIt() {
    // The link's target lies in a second folder, so the listing of the first one shows just what
    // the export left there.
    TempFolder t, elsewhere;
    writeBytes(elsewhere.path("fuori.txt"), "fuori");
    QVERIFY(QFile::link(elsewhere.path("fuori.txt"), t.path("Prova.xls")));
    QVERIFY(writeSpreadsheet(t.path("Prova.xls"), kSheet, TextTable(2), t.disk()));
    QVERIFY(!QFileInfo(t.path("Prova.xls")).isSymLink());
    QVERIFY(readBytes(t.path("Prova.xls")).startsWith("<html xmlns:o="));
    QCOMPARE(readBytes(elsewhere.path("fuori.txt")), QByteArray("fuori"));
    // Hidden entries are listed too, so a leftover working file would show up even under a dotted
    // name.
    QCOMPARE(QDir(t.root()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"Prova.xls"});
}

// A row here takes 30000 + 4 + 30000 = 60004 bytes, under the 65536 allowed, while five of them
// come to 300020. Cells are added left to right, and a new row begins once three are in.
void TestSpreadsheet::aTableHoldsLongRowsUpTo64KiB() {
    // Many rows together pass 64 KiB; a single row may not.
    TextTable table(3);
    const QByteArray cell(30000, 'x');
    for (int row = 0; row < 5; ++row) {
        table.addCell(cell);
        table.addCell("fine");
        table.addCell(cell);
    }
    QCOMPARE(table.rows(), qsizetype(5));
    // Rows and columns count from 0, so this is the last row, whose cells start past byte 240000.
    // An offset kept in 16 bits for the whole table would read the wrong place.
    QCOMPARE(table.cellBytes(4, 1), QByteArrayView("fine"));
    QCOMPARE(table.cellBytes(4, 2), QByteArrayView(cell));
    table.addCell(cell);
    table.addCell(cell);
    // The sixth row already holds 60000 bytes; a third long cell would bring it to 90000, so it is
    // refused with an exception.
    QVERIFY_THROWS_EXCEPTION(std::length_error, table.addCell(cell));
}

QTEST_APPLESS_MAIN(TestSpreadsheet)
#include "TestSpreadsheet.moc"
