/*
 * Writes workbooks into temporary folders and reads them back to check cell types, compression and
 * what survives an interrupted export. The tests share one four-column sheet description; each
 * builds its own rows, passes them to writeWorkbook with a disk and an optional progress, and
 * inspects the resulting file. Compression is checked on the raw zip bytes, located by hand so
 * that they can be compared with zlib's own output. One test runs LibreOffice on a workbook and on
 * a worksheet of the same rows and compares the two CSV files.
 */
#include "Deflated.h"
#include "FailingDisk.h"
#include "Files.h"
#include "common/Spreadsheet.h"
#include "common/Workbook.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <zlib.h>

using namespace quarvenda;
using namespace quarvenda::test;

namespace {

// A small sheet with a column of each kind.
const Sheet& sampleSheet() {
    // The order of the columns is the order of the cells in the rows the tests build. Città names
    // no kind and so takes the default; its cells are expected as text.
    static const Sheet sheet{"Registro Visite",
                             {{.title = "Data ingresso", .width = 180, .kind = SheetColumn::Date},
                              {.title = "Ora ingresso", .width = 180, .kind = SheetColumn::Time},
                              {.title = "Codice", .width = 145, .kind = SheetColumn::Identifier},
                              {.title = "Città", .width = 250}}};
    return sheet;
}

// Reads a little-endian number of up to 4 bytes, highest byte first: the bytes 34 12 (hex) give
// 0x12, then 0x12 << 8 | 0x34 = 0x1234. The bytes from at to at + size must exist, as nothing is
// checked here.
quint32 little(const QByteArray& bytes, qsizetype at, int size) {
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | quint8(bytes.at(at + i));
    return value;
}

// An entry's bytes as the zip holds them (deflated), found through its
// central directory; empty when it is not there or not deflated.
QByteArray deflatedEntry(const QByteArray& zip, const QByteArray& name) {
    // The end record closes a zip, so the search runs from the back; the same four bytes might
    // also turn up earlier, inside compressed data.
    const qsizetype end = zip.lastIndexOf("PK\x05\x06");
    if (end < 0)
        return {};
    // The end record holds the directory's offset at 16 and its number of entries at 10.
    qsizetype at = little(zip, end + 16, 4);
    for (quint32 left = little(zip, end + 10, 2); left > 0; --left) {
        const quint32 method = little(zip, at + 10, 2);
        const quint32 size = little(zip, at + 20, 4);
        const quint32 nameLength = little(zip, at + 28, 2);
        const quint32 local = little(zip, at + 42, 4);
        if (zip.mid(at + 46, nameLength) == name && method == Z_DEFLATED) {
            // The local header has its own extra field, whose length may differ from the
            // directory's. The data therefore starts after 30 fixed bytes plus the two lengths
            // read from the local header.
            const qsizetype data =
                local + 30 + little(zip, local + 26, 2) + little(zip, local + 28, 2);
            return zip.mid(data, size);
        }
        // A directory entry is 46 fixed bytes followed by name, extra field and comment; leaving
        // one out would put the next read in the middle of an entry.
        at += 46 + nameLength + little(zip, at + 30, 2) + little(zip, at + 32, 2);
    }
    return {};
}

} // namespace

class TestWorkbook : public QObject {
    Q_OBJECT
private slots:
    void cellsAreTypedByTheirColumn();
    void aSpreadsheetProgramShowsWhatTheWorksheetShows();
    void theSheetIsDeflatedAtTheFastestLevel();
    void aStoppedOrFailedWorkbookLeavesTheEarlierFile_data();
    void aStoppedOrFailedWorkbookLeavesTheEarlierFile();
};

void TestWorkbook::cellsAreTypedByTheirColumn() {
    TempFolder t;
    const QString path = t.path("Registro_Visite.xlsx");
    // The second row has an impossible date and time, the third a date before 1900 and characters
    // that XML must escape. The fourth is blank: it yields no cells, yet the filter still reaches
    // D5, the header plus four rows.
    const TextTable rows = textTable(4, {
                                            {"20/05/2014", "08:40", "01543210601", " Forlì "},
                                            {"31/02/2014", "25:70", "007", ""},
                                            {"12/05/1899", " 9:05", "A&B <1>", "Sant'Angelo"},
                                            {"", "", "", ""},
                                        });
    QVERIFY(writeWorkbook(path, sampleSheet(), rows, t.disk(), nullptr));
    // Each width is the pixel count divided by 7, to two decimals: 180 / 7 = 25.71. Empty cells,
    // such as the last one of the second row, are not listed.
    QCOMPARE(sheetCells(path), (QStringList{
                                   "sheet\tRegistro Visite",
                                   "frozen\tA2",
                                   "filter\tA1:D5",
                                   // 180, 145 and 250 pixels, as Excel keeps them.
                                   "width\tA\t25.71",
                                   "width\tB\t25.71",
                                   "width\tC\t20.71",
                                   "width\tD\t35.71",
                                   "0\t0\ttext+bold\tData ingresso",
                                   "0\t1\ttext+bold\tOra ingresso",
                                   "0\t2\ttext+bold\tCodice",
                                   "0\t3\ttext+bold\tCittà",
                                   "1\t0\tdate\t20/05/2014",
                                   "1\t1\ttime\t08:40",
                                   "1\t2\ttext\t01543210601",
                                   "1\t3\ttext\tForlì",
                                   // Never a wrong date or time: what is no date stays text.
                                   "2\t0\ttext\t31/02/2014",
                                   "2\t1\ttext\t25:70",
                                   "2\t2\ttext\t007",
                                   "3\t0\ttext\t12/05/1899",
                                   "3\t1\ttext\t9:05",
                                   "3\t2\ttext\tA&B <1>",
                                   "3\t3\ttext\tSant'Angelo",
                               }));
}

// LibreOffice, where it is installed, shows the workbook as it shows the
// worksheet: the same CSV from both.
void TestWorkbook::aSpreadsheetProgramShowsWhatTheWorksheetShows() {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        QSKIP("no LibreOffice on this machine");
    TempFolder t;
    const TextTable rows = textTable(4, {
                                            {"20/05/2014", "08:40", "01543210601", "Forlì"},
                                            {"31/02/2014", "25:70", "007", "Sant'Angelo"},
                                            {"01/01/2015", "23:59", "", "A&B <1>"},
                                        });
    QVERIFY(writeSpreadsheet(t.path("Prova.xls"), sampleSheet(), rows, t.disk()));
    QVERIFY(writeWorkbook(t.path("Prova.xlsx"), sampleSheet(), rows, t.disk(), nullptr));
    QProcess convert;
    convert.setWorkingDirectory(t.root());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), t.root()); // its profile, not the user's
    convert.setProcessEnvironment(env);
    const auto csvOf = [&](const QString& name) {
        // Both conversions write Prova.csv. Without this removal a failed second run would leave
        // the first run's file to be read, and the comparison would pass.
        QDir(t.root()).remove(QStringLiteral("Prova.csv"));
        // As the operator sees the cells ("as shown"), in the system's own characters.
        convert.start(soffice,
                      {"--headless", "--convert-to",
                       "csv:Text - txt - csv (StarCalc):44,34,ANSI,1,,0,false,true,true", name});
        // A run longer than three minutes gives empty bytes, which match neither the expected text
        // nor the first CSV.
        if (!convert.waitForFinished(180000))
            return QByteArray();
        return readBytes(t.path("Prova.csv"));
    };
    const QByteArray worksheet = csvOf(QStringLiteral("Prova.xls"));
    // Compared with fixed bytes first, so that two equally wrong conversions cannot agree
    // unnoticed. The bytes e0 and ec are à and ì in Windows-1252.
    QCOMPARE(worksheet, QByteArray("Data ingresso,Ora ingresso,Codice,Citt\xe0\n"
                                   "20/05/2014,08:40,01543210601,Forl\xec\n"
                                   "31/02/2014,25:70,007,Sant'Angelo\n"
                                   "01/01/2015,23:59,,A&B <1>\n"));
    QCOMPARE(csvOf(QStringLiteral("Prova.xlsx")), worksheet);
}

// The library that makes the zip is opened when the first workbook is
// written, after the program's own deflate set-up is in place: its sheet
// still comes out as zlib's fastest level makes it.
void TestWorkbook::theSheetIsDeflatedAtTheFastestLevel() {
    TempFolder t;
    const QString path = t.path("Registro_Visite.xlsx");
    QList<QStringList> many;
    for (int i = 0; i < 3000; ++i)
        many.append({"20/05/2014", "08:40", QString::number(i * 7919), "Roma"});
    QVERIFY(writeWorkbook(path, sampleSheet(), textTable(4, many), t.disk(), nullptr));
    const QByteArray stored = deflatedEntry(readBytes(path), "xl/worksheets/sheet1.xml");
    const QByteArray sheet = inflated(stored);
    // The last row shows that the sheet came through to its end: i = 2999 gives 2999 * 7919 =
    // 23749081, and with the header above it and rows counted from 1 it is row 3001.
    QVERIFY(sheet.contains("<c r=\"C3001\" t=\"inlineStr\"><is><t>23749081</t></is></c>"));
    // Default compression must come out smaller than level 1 on this data, otherwise the next
    // comparison could not tell the two levels apart.
    QVERIFY(deflated(sheet, Z_DEFAULT_COMPRESSION).size() < deflated(sheet, 1).size());
    QCOMPARE(stored, deflated(sheet, 1));
}

void TestWorkbook::aStoppedOrFailedWorkbookLeavesTheEarlierFile_data() {
    QTest::addColumn<bool>("stop");
    QTest::newRow("stopped") << true;
    QTest::newRow("the disk fails") << false;
}

void TestWorkbook::aStoppedOrFailedWorkbookLeavesTheEarlierFile() {
    QFETCH(bool, stop);
    TempFolder t;
    const QString path = t.path("Registro_Visite.xlsx");
    const QByteArray earlier("PK earlier export");
    writeBytes(path, earlier);
    QList<QStringList> many;
    for (int i = 0; i < 10000; ++i)
        many.append({"20/05/2014", "08:40", QString::number(i), "Roma"});
    const TextTable rows = textTable(4, many);
    FailingDisk disk(t.root(), stop ? FailingDisk::None : FailingDisk::Write);
    Progress progress;
    // The stop is set before the call, and writeWorkbook answers it by returning false; a failing
    // write throws IoError instead.
    if (stop)
        progress.stop();
    if (stop)
        QVERIFY(!writeWorkbook(path, sampleSheet(), rows, disk, &progress));
    else
        QVERIFY_THROWS_EXCEPTION(IoError,
                                 writeWorkbook(path, sampleSheet(), rows, disk, &progress));
    QCOMPARE(readBytes(path), earlier);
    // Hidden files are listed as well, so a temporary file left behind in the folder fails the
    // test.
    QCOMPARE(QDir(t.root()).entryList(QDir::Files | QDir::Hidden),
             QStringList{"Registro_Visite.xlsx"});
}

QTEST_GUILESS_MAIN(TestWorkbook)
#include "TestWorkbook.moc"
