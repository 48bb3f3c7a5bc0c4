#pragma once

#include "common/RecordFile.h"
#include "common/TextTable.h"

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace quarvenda::test {

// A temporary program folder, removed with the test.
class TempFolder {
public:
    QString path(const QString& name) const { return m_dir.path() + u'/' + name; }
    QString root() const { return m_dir.path(); }
    // The real disk, through the gate of this folder opened once.
    DiskSteps& disk() {
        if (!m_disk)
            m_disk = std::make_unique<DiskSteps>(root());
        return *m_disk;
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<DiskSteps> m_disk;
};

// A table of `columns` columns holding these texts, row after row, as an
// export's reader fills it.
TextTable textTable(int columns, const QList<QStringList>& rows);

// The bytes of a file; empty when it cannot be read.
QByteArray readBytes(const QString& path);
// Fails the running test when the bytes cannot be written.
void writeBytes(const QString& path, const QByteArray& bytes);

// The text of a PDF, page by page (pdftotext keeps the layout). Fails the
// running test, saying so, when pdftotext is missing.
QStringList pdfPages(const QString& path);
// The cells of an export read back independently (tests/support/scripts):
// "row<TAB>column<TAB>type<TAB>text" for each, after the sheet's own lines
// for an .xlsx. Fails the running test when it cannot be read.
QStringList sheetCells(const QString& path);
// Every word of a PDF with its box in points, from the top left corner of its
// page, and the size of that page.
struct PdfWord {
    int page; // 0-based
    QString text;
    QRectF box;
    QSizeF pageSize;
};
QList<PdfWord> pdfWords(const QString& path);
// The texts of the QR codes in an area of a PDF's first page (millimetres
// from the sheet's top left corner), as zbarimg, an independent reader,
// decodes them from the page drawn at 300 dpi; none when zbarimg or pdftoppm
// is missing (the caller skips).
std::optional<QStringList> qrCodesIn(const QString& pdf, const QRectF& mm);
// What pdfinfo says of the PDF's pages, such as "595.276 x 841.89 pts (A4)".
QString pdfPageSize(const QString& path);

} // namespace quarvenda::test
