#include "Spreadsheet.h"

#include "CountedRecord.h"
#include "Cp1252.h"
#include "RecordFile.h"
#include "ReplacingFile.h"
#include "Text.h"

#include <cstring>

namespace quarvenda {

namespace {

// Written in chunks of this size: big exports never sit whole in memory.
constexpr qsizetype kChunk = 1 << 20;

const char* const kFrameHead[] = {
    "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
    "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
    "xmlns=\"http://www.w3.org/TR/REC-html40\">",
    "<head>",
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">",
    "<!--[if gte mso 9]><xml>",
    "<x:ExcelWorkbook>",
    "<x:ExcelWorksheets>",
    "<x:ExcelWorksheet>",
};

const char* const kFrameTail[] = {
    "<x:WorksheetOptions>",
    "<x:Selected/>",
    "<x:Panes>",
    "<x:Pane>",
    "<x:Number>1</x:Number>",
    "<x:ActiveRow>3</x:ActiveRow>",
    "</x:Pane>",
    "</x:Panes>",
    "<x:ProtectContents>False</x:ProtectContents>",
    "<x:ProtectObjects>False</x:ProtectObjects>",
    "<x:ProtectScenarios>False</x:ProtectScenarios>",
    "</x:WorksheetOptions>",
    "</x:ExcelWorksheet>",
    "</x:ExcelWorksheets>",
    "</x:ExcelWorkbook>",
    "</xml><![endif]-->",
    "</head>",
    "<body>",
    "<table x:str>",
};

bool needsEscape(char c) {
    return c == '&' || c == '<' || c == '>' || c == '"';
}

inline char* put(char* at, QByteArrayView text) {
    std::memcpy(at, text.data(), size_t(text.size()));
    return at + text.size();
}

// Escaped at `at`, which has room for the text escaped throughout (six bytes
// for each). Most values hold nothing to escape: they go in whole, in one copy.
char* putEscaped(char* at, QByteArrayView text) {
    qsizetype done = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!needsEscape(c))
            continue;
        at = put(at, text.sliced(done, i - done));
        at = put(at, c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : "&quot;");
        done = i + 1;
    }
    return put(at, text.sliced(done));
}

void appendEscaped(QByteArray& out, QByteArrayView text) {
    const qsizetype start = out.size();
    out.resize(start + 6 * text.size());
    out.resize(putEscaped(out.data() + start, text) - out.constData());
}

// Written beside the file and renamed over it at the end: an export that
// fails or is stopped leaves the earlier file as it was.
class Output {
public:
    // A folder that refuses new files but holds a writable export: written in place.
    Output(DiskSteps& disk, const QString& path)
        : m_disk(disk), m_file(disk, path, ReplacingFile::InPlace) {
        m_buffer.reserve(kChunk + 4096);
    }
    QByteArray& buffer() { return m_buffer; }
    // True when a chunk went to the file.
    bool flushIfFull() {
        if (m_buffer.size() < kChunk)
            return false;
        flush();
        return true;
    }
    void finish() {
        flush();
        m_file.commit();
    }

private:
    void flush() {
        if (m_disk.write(m_file.file(), m_buffer) != m_buffer.size())
            throw IoError(
                QStringLiteral("cannot write the export: %1").arg(m_file.file().errorString()));
        m_buffer.resize(0); // keeps the room it had
    }

    DiskSteps& m_disk;
    ReplacingFile m_file;
    QByteArray m_buffer;
};

} // namespace

bool writeSpreadsheet(const QString& path, const Sheet& sheet, const TextTable& rows,
                      DiskSteps& disk, Progress* progress) {
    if (progress)
        progress->setTotal(rows.rows());
    Output out(disk, path);
    QByteArray& b = out.buffer();
    for (const char* piece : kFrameHead)
        b.append(piece);
    b.append("<x:Name>");
    appendEscaped(b, toCp1252(QString::fromUtf8(sheet.name)));
    b.append("</x:Name>");
    for (const char* piece : kFrameTail)
        b.append(piece);

    b.append("<tr>");
    for (const SheetColumn& column : sheet.columns) {
        b.append("<td style=\"text-align: left; font-weight: bold;\" width=");
        b.append(QByteArray::number(column.width));
        b.append(">");
        appendEscaped(b, toCp1252(QString::fromUtf8(column.title)));
        b.append("</td>");
    }
    b.append("</tr>");

    static const QByteArray kRowStart("<tr>"), kRowEnd("</tr>");
    static const QByteArray kCellStart("<td style=\"text-align: left;\">"), kCellEnd("</td>");
    static const QByteArray kTextCellStart(
        "<td style=\"text-align: left; mso-number-format:'\\@';\" sdnum=\"1040;0;@\">");
    const int columns = int(sheet.columns.size());
    for (qsizetype r = 0; r < rows.rows(); ++r) {
        // A row at its longest (every byte escaped to six) is made room for
        // once, then written straight into place.
        qsizetype longest = kRowStart.size() + kRowEnd.size();
        for (int c = 0; c < columns; ++c)
            longest += kTextCellStart.size() + kCellEnd.size() + 6 * rows.cellBytes(r, c).size();
        const qsizetype start = b.size();
        b.resize(start + longest);
        char* at = put(b.data() + start, kRowStart);
        for (int c = 0; c < columns; ++c) {
            at = put(at, sheet.columns[size_t(c)].kind == SheetColumn::Identifier ? kTextCellStart
                                                                                  : kCellStart);
            at = putEscaped(at, trimBytes(rows.cellBytes(r, c)));
            at = put(at, kCellEnd);
        }
        at = put(at, kRowEnd);
        b.resize(at - b.constData());
        if (out.flushIfFull() && progress) {
            progress->advance(r + 1 - progress->done());
            if (progress->stopped())
                return false; // the earlier file stays
        }
    }
    b.append("</table></body></html>");
    out.finish();
    if (progress)
        progress->advance(rows.rows() - progress->done());
    return true;
}

} // namespace quarvenda
