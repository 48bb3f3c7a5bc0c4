/*
 * Exports a text table as an Excel workbook with a bold, frozen, filterable header and real date
 * and time cells. The library builds the workbook in a private temporary folder; only once it has
 * closed without error are its bytes copied to the export's path, so a stop or failure before that
 * leaves the earlier export alone. Cells go in row after row, each converted from Windows-1252
 * bytes on the way. Cleanup relies on the order of the locals: the workbook must close before its
 * buffer and folder go.
 */
#include "Workbook.h"

#include "Cp1252.h"
#include "FastestDeflate.h"
#include "LibraryOnDemand.h"
#include "RecordFile.h"
#include "ReplacingFile.h"
#include "Text.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <vector>

namespace quarvenda {

namespace {

// Opened with the first workbook, never at start.
LibraryOnDemand libxlsxwriter(QUARVENDA_LIBXLSXWRITER);
QUARVENDA_ON_DEMAND(libxlsxwriter, format_set_bold);
QUARVENDA_ON_DEMAND(libxlsxwriter, format_set_num_format);
QUARVENDA_ON_DEMAND(libxlsxwriter, lxw_strerror);
QUARVENDA_ON_DEMAND(libxlsxwriter, workbook_add_format);
QUARVENDA_ON_DEMAND(libxlsxwriter, workbook_add_worksheet);
QUARVENDA_ON_DEMAND(libxlsxwriter, workbook_close);
QUARVENDA_ON_DEMAND(libxlsxwriter, workbook_new_opt);
QUARVENDA_ON_DEMAND(libxlsxwriter, worksheet_autofilter);
QUARVENDA_ON_DEMAND(libxlsxwriter, worksheet_freeze_panes);
QUARVENDA_ON_DEMAND(libxlsxwriter, worksheet_set_column_pixels);
QUARVENDA_ON_DEMAND(libxlsxwriter, worksheet_write_datetime);
QUARVENDA_ON_DEMAND(libxlsxwriter, worksheet_write_string);

// Told how far the rows went every so many.
constexpr qsizetype kRowsPerStep = 4096;
// Excel's last row; the header takes the first.
constexpr qsizetype kMostRows = 1048575;

// Closes the workbook when writing is left early, by a stop or an exception. Its result is
// dropped, since the file made then goes with the temporary folder.
struct WorkbookClose {
    void operator()(lxw_workbook* book) const { workbook_close(book); }
};

// The words in `doing` finish the sentence: "row could not be written" gives "the workbook row
// could not be written", followed by the library's reason.
IoError libraryError(const char* doing, lxw_error error) {
    return IoError(QStringLiteral("the workbook %1: %2")
                       .arg(QLatin1String(doing), QString::fromUtf8(lxw_strerror(error))));
}

// The number the digits at `at` (`count` of them) make; -1 when one is no digit.
int digitsAt(QByteArrayView text, qsizetype at, int count) {
    // The bounds are not checked here, so callers compare the text's size first. "37" builds 3,
    // then 3 * 10 + 7.
    int value = 0;
    for (qsizetype i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// A dd/mm/yyyy date Excel can hold: the 1900 system starts on 1 January 1900.
std::optional<lxw_datetime> dateOf(QByteArrayView text) {
    if (text.size() != 10 || text[2] != '/' || text[5] != '/')
        return std::nullopt;
    const int day = digitsAt(text, 0, 2), month = digitsAt(text, 3, 2), year = digitsAt(text, 6, 4);
    // A part that was no digit arrives as -1 and fails here too. "05/03/2024" passes as 5 March;
    // "31/02/2024" gives nothing and is then written as text.
    if (year < 1900 || !QDate::isValid(year, month, day))
        return std::nullopt;
    return lxw_datetime{year, month, day, 0, 0, 0};
}

// An hh:mm time of the day.
std::optional<lxw_datetime> timeOf(QByteArrayView text) {
    if (text.size() != 5 || text[2] != ':')
        return std::nullopt;
    const int hour = digitsAt(text, 0, 2), minute = digitsAt(text, 3, 2);
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return std::nullopt;
    // With the date left at zero the library stores only the fraction of a day, so "06:00" becomes
    // 0.25. "24:00" is refused above and stays text.
    return lxw_datetime{0, 0, 0, hour, minute, 0};
}

// The cell's Windows-1252 bytes as the UTF-8 the library takes, in `out`
// (its room kept from cell to cell).
const char* utf8Of(QByteArrayView bytes, std::vector<char>& out) {
    struct Utf8 {
        std::array<char, 3> bytes;
        quint8 size;
    };
    // Built once, on the first call: every byte value is decoded and encoded a single time, and
    // cells after that only copy from the table.
    static const auto kTable = [] {
        std::array<Utf8, 256> table{};
        for (int b = 0; b < 256; ++b) {
            const char c = char(b);
            const QByteArray utf8 = fromCp1252(QByteArrayView(&c, 1)).toUtf8();
            Utf8& entry = table[size_t(b)];
            entry.size = quint8(std::min<qsizetype>(utf8.size(), 3));
            std::copy_n(utf8.constData(), entry.size, entry.bytes.begin());
        }
        return table;
    }();
    // A Windows-1252 character takes at most three bytes in UTF-8, as the euro sign does (0x80
    // becomes E2 82 AC), and one more ends the string: 10 bytes need room for 31.
    out.resize(size_t(bytes.size()) * 3 + 1);
    char* at = out.data();
    for (const char c : bytes) {
        const Utf8& entry = kTable[quint8(c)];
        std::copy_n(entry.bytes.begin(), entry.size, at);
        at += entry.size;
    }
    *at = '\0';
    // Points into `out`, so it holds only until the next call with the same vector.
    return out.data();
}

// Copies the finished workbook into the export's place in chunks.
void putInPlace(const QString& made, const QString& path, DiskSteps& disk) {
    QFile in(made);
    if (!in.open(QIODevice::ReadOnly))
        throw IoError(
            QStringLiteral("the workbook written could not be read: %1").arg(in.errorString()));
    ReplacingFile out(disk, path, ReplacingFile::InPlace);
    QByteArray chunk;
    while (!(chunk = in.read(1 << 20)).isEmpty())
        if (disk.write(out.file(), chunk) != chunk.size())
            throw IoError(
                QStringLiteral("cannot write the export: %1").arg(out.file().errorString()));
    // An empty read means either the end or a failure, so the error is looked at before the
    // commit; otherwise a workbook cut short would replace the earlier export.
    if (in.error() != QFileDevice::NoError)
        throw IoError(
            QStringLiteral("the workbook written could not be read: %1").arg(in.errorString()));
    out.commit();
}

} // namespace

bool writeWorkbook(const QString& path, const Sheet& sheet, const TextTable& rows, DiskSteps& disk,
                   Progress* progress) {
    if (rows.rows() > kMostRows)
        throw IoError(QStringLiteral("%1 rows do not fit a worksheet").arg(rows.rows()));
    if (progress)
        progress->setTotal(rows.rows());
    // Made on this machine, readable by this user alone; gone with it.
    const QTemporaryDir aside(QDir::tempPath() + QStringLiteral("/quarvenda-xlsx-XXXXXX"));
    if (!aside.isValid())
        throw IoError(
            QStringLiteral("no private folder for the workbook: %1").arg(aside.errorString()));
    const QByteArray made = QFile::encodeName(aside.filePath(QStringLiteral("export.xlsx")));
    // The options keep a bare pointer into this array, so it has to outlive their use.
    QByteArray tmpdir = QFile::encodeName(aside.path());
    lxw_workbook_options options{};
    // The library then keeps only the current row in memory and writes it out when a later one
    // begins. Rows must therefore be written in rising order, the header first; a cell of an
    // earlier row can no longer be added.
    options.constant_memory = LXW_TRUE;
    options.tmpdir = tmpdir.data();
    // Made before the workbook, gone after it: its last flush writes from here.
    std::vector<char> rowsBuffer(size_t(1) << 20);
    // Declared after the folder and the buffer, so it is destroyed before them on every way out.
    std::unique_ptr<lxw_workbook, WorkbookClose> book(workbook_new_opt(made.constData(), &options));
    if (!book)
        throw IoError(QStringLiteral("the workbook could not be begun"));
    lxw_worksheet* page = workbook_add_worksheet(book.get(), sheet.name);
    lxw_format* header = workbook_add_format(book.get());
    format_set_bold(header);
    lxw_format* dates = workbook_add_format(book.get());
    format_set_num_format(dates, "dd/mm/yyyy");
    lxw_format* times = workbook_add_format(book.get());
    format_set_num_format(times, "hh:mm");
    if (!page || !header || !dates || !times)
        throw IoError(QStringLiteral("the workbook could not be begun"));
    // The sheet's rows go to a temporary file through stdio: in big writes,
    // not in thousands of small ones. Set before its first byte, as stdio asks.
    if (page->optimize_tmpfile)
        std::setvbuf(page->optimize_tmpfile, rowsBuffer.data(), _IOFBF, rowsBuffer.size());

    const int columns = int(sheet.columns.size());
    for (int c = 0; c < columns; ++c) {
        const SheetColumn& column = sheet.columns[size_t(c)];
        worksheet_set_column_pixels(page, lxw_col_t(c), lxw_col_t(c), column.width, nullptr);
        worksheet_write_string(page, 0, lxw_col_t(c), column.title, header);
    }
    worksheet_freeze_panes(page, 1, 0);
    // Table row r stands at sheet row r + 1, so the last one is rows.rows(): 3 rows under 4
    // columns give a filter over rows 0 to 3 and columns 0 to 3.
    worksheet_autofilter(page, 0, 0, lxw_row_t(rows.rows()), lxw_col_t(columns - 1));

    std::vector<char> text; // one cell's
    for (qsizetype r = 0; r < rows.rows(); ++r) {
        const auto row = lxw_row_t(r + 1);
        for (int c = 0; c < columns; ++c) {
            const QByteArrayView bytes = trimBytes(rows.cellBytes(r, c));
            // Nothing is written for a blank value, so the cell stays truly empty in the sheet.
            if (bytes.isEmpty())
                continue;
            const auto col = lxw_col_t(c);
            const SheetColumn::Kind kind = sheet.columns[size_t(c)].kind;
            lxw_error written;
            // A value that does not parse as its column's kind falls through to the text branch,
            // so it is kept as typed. Identifiers always go there, which preserves leading zeros.
            if (auto date = kind == SheetColumn::Date ? dateOf(bytes) : std::nullopt)
                written = worksheet_write_datetime(page, row, col, &*date, dates);
            else if (auto time = kind == SheetColumn::Time ? timeOf(bytes) : std::nullopt)
                written = worksheet_write_datetime(page, row, col, &*time, times);
            else
                written = worksheet_write_string(page, row, col, utf8Of(bytes, text), nullptr);
            // One refused cell ends the whole export, for instance a text beyond Excel's 32,767
            // characters.
            if (written != LXW_NO_ERROR)
                throw libraryError("row could not be written", written);
        }
        if (progress && (r + 1) % kRowsPerStep == 0) {
            // Progress takes the rows added since the last report, not the total: at row 8192,
            // with 4096 already told, it advances by 4096. A stop is noticed only at these steps.
            progress->advance(r + 1 - progress->done());
            if (progress->stopped())
                return false; // the earlier file stays
        }
    }
    {
        const FastestDeflate fastest; // the zip is made here
        // The pointer is released first because closing also frees the workbook; left in place, it
        // would be closed a second time by the deleter. Unlike there, the result counts here, as
        // the file is complete only if this succeeds.
        if (const lxw_error closed = workbook_close(book.release()); closed != LXW_NO_ERROR)
            throw libraryError("could not be finished", closed);
    }
    putInPlace(aside.filePath(QStringLiteral("export.xlsx")), path, disk);
    // Reports the rows after the last full step: of 5000, the loop told 4096 and 904 remain.
    if (progress)
        progress->advance(rows.rows() - progress->done());
    return true;
}

} // namespace quarvenda
