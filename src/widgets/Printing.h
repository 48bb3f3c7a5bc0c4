#pragma once

#include <QPageLayout>
#include <QString>
#include <QStringList>

class QPagedPaintDevice;
class QPainter;

namespace quarvenda {

class OpenService;

// A document built once and drawn on any paged device: paper, PDF or a test's file.
class PageDocument {
public:
    virtual ~PageDocument() = default;
    virtual QPageLayout pageLayout() const = 0;
    // Draws every page, asking the device for a new page between them.
    virtual void draw(QPainter& painter, QPagedPaintDevice& device) const = 0;
};

// Prints a document at once, with no preview.
class PrintService {
public:
    virtual ~PrintService() = default;
    virtual void print(const QString& name, const PageDocument& document) = 0;
};

// Draws the document into a PDF file; false when the file cannot be written.
bool writePdf(const QString& path, const QString& title, const PageDocument& document);

// The system's default printer; with no printer installed the pages go to a
// PDF in "Stampe" inside the program folder, handed to the open service.
class SystemPrintService : public PrintService {
public:
    SystemPrintService(const QString& programFolder, OpenService& opener);
    void print(const QString& name, const PageDocument& document) override;

    // Where the PDF of a printout goes when there is no printer.
    static QString pdfPath(const QString& programFolder, const QString& name);

private:
    QString m_programFolder;
    OpenService& m_opener;
};

// The list report: A4 landscape with 10 mm margins, a title band, the lines in
// Courier New 8 over as many pages as needed, and the print date at the foot
// of every page.
class ListReport : public PageDocument {
public:
    ListReport(const QString& title, const QStringList& lines, const QString& date);
    QPageLayout pageLayout() const override;
    void draw(QPainter& painter, QPagedPaintDevice& device) const override;

    static int linesPerPage();

private:
    QString m_title;
    QStringList m_lines;
    QString m_date;
};

} // namespace quarvenda
