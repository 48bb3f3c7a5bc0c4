#include "Printing.h"

#include "Services.h"

#include <QDateTime>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace quarvenda {

namespace {

constexpr double kPageHeightMm = 210.0 - 20.0; // inside the margins
constexpr double kBandMm = 8.0;
constexpr double kLineMm = 12.822 / 96.0 * 25.4; // one line of Courier New 8
const QColor kSlateGrey(0x70, 0x80, 0x90);

struct Mm {
    double dpi;
    double operator()(double mm) const { return mm * dpi / 25.4; }
    QRectF rect(double x, double y, double w, double h) const {
        return QRectF((*this)(x), (*this)(y), (*this)(w), (*this)(h));
    }
};

QFont font(const char* family, int points, bool bold, QFont::StyleHint hint = QFont::AnyStyle) {
    QFont f(QString::fromLatin1(family));
    f.setPointSize(points);
    f.setBold(bold);
    f.setStyleHint(hint);
    return f;
}

void band(QPainter& p, const QRectF& box, const QString& text, const QFont& f) {
    p.fillRect(box, kSlateGrey);
    p.setPen(Qt::white);
    p.setFont(f);
    p.drawText(box, Qt::AlignCenter, text);
}

} // namespace

SystemPrintService::SystemPrintService(const QString& programFolder, OpenService& opener)
    : m_programFolder(programFolder), m_opener(opener) {}

QString SystemPrintService::pdfPath(const QString& programFolder, const QString& name) {
    return programFolder + QStringLiteral("Stampe/") + name + u'_' +
           QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss_zzz")) +
           QStringLiteral(".pdf");
}

void SystemPrintService::print(const QString& name, const PageDocument& document) {
    if (!QPrinterInfo::availablePrinters().isEmpty()) {
        QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
        printer.setDocName(name);
        printer.setPageLayout(document.pageLayout());
        QPainter painter;
        if (painter.begin(&printer)) {
            document.draw(painter, printer);
            painter.end();
            return;
        }
    }
    // No printer: keep the pages as a PDF the operator can print or file.
    const QString path = pdfPath(m_programFolder, name);
    if (QDir().mkpath(m_programFolder + QStringLiteral("Stampe")) && writePdf(path, name, document))
        m_opener.open(path);
}

bool writePdf(const QString& path, const QString& title, const PageDocument& document) {
    QPdfWriter writer(path);
    writer.setTitle(title);
    writer.setPageLayout(document.pageLayout());
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    document.draw(painter, writer);
    return painter.end();
}

ListReport::ListReport(const QString& title, const QStringList& lines, const QString& date)
    : m_title(title), m_lines(lines), m_date(date) {}

QPageLayout ListReport::pageLayout() const {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

int ListReport::linesPerPage() {
    return int((kPageHeightMm - 2 * kBandMm) / kLineMm);
}

void ListReport::draw(QPainter& p, QPagedPaintDevice& device) const {
    const Mm mm{double(device.logicalDpiY())};
    const QFont titleFont = font("Verdana", 9, true);
    // Where Courier New is missing, another fixed-pitch font keeps the columns.
    const QFont lineFont = font("Courier New", 8, false, QFont::TypeWriter);
    const QFont footFont = font("Verdana", 8, true);
    const QString foot = QStringLiteral("Stampa eseguita in data ") + m_date;

    const int perPage = linesPerPage();
    const int pages = std::max<int>(1, int((m_lines.size() + perPage - 1) / perPage));
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            device.newPage();
        band(p, mm.rect(2, 1.5, 273, 5), m_title, titleFont);
        p.setPen(Qt::black);
        p.setFont(lineFont);
        const qsizetype first = qsizetype(page) * perPage;
        const qsizetype last = std::min<qsizetype>(m_lines.size(), first + perPage);
        for (qsizetype i = first; i < last; ++i) {
            const QRectF row = mm.rect(3, kBandMm + (i - first) * kLineMm, 273, kLineMm);
            p.drawText(row, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, m_lines[i]);
        }
        band(p, mm.rect(2, kPageHeightMm - kBandMm + 1.5, 273, 5), foot, footFont);
    }
}

} // namespace quarvenda
