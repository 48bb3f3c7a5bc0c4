#include "Printing.h"

#include "Services.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace quarvenda {

const QString kPrintFailed =
    QStringLiteral("Attenzione: non è stato possibile stampare il documento.\n\r\n\rAccertarsi di "
                   "possedere i privilegi di scrittura nella cartella di installazione del "
                   "programma.");

PrintOutcome printOrWarn(const Services& services, QWidget* parent, const PageDocument& document,
                         const PrintOptions& options) {
    const PrintOutcome outcome = services.printer->print(parent, document, options);
    if (outcome == PrintOutcome::Failed)
        services.messages->typed(parent, MessageKind::Warning, kPrintFailed);
    return outcome;
}

namespace {
const QString kPrintsFolder = QStringLiteral("Stampe");
}

QString pdfKeptText(const QString& path) {
    return QStringLiteral("Nessuna stampante è disponibile: il documento è stato salvato nel "
                          "file\n\r\n\r%1")
        .arg(QDir::toNativeSeparators(path));
}

SystemPrintService::SystemPrintService(const ProgramFolder& folder, const Clock& clock,
                                       OpenService& opener, MessageService& messages)
    : m_folder(folder), m_clock(clock), m_opener(opener), m_messages(messages) {}

QString SystemPrintService::pdfPath(const QString& title) const {
    // A title may hold a date with "/", which a file name cannot.
    QString name = title.trimmed();
    name.replace(u'/', u'-').replace(u'\\', u'-').replace(u':', u'.');
    const QDate day = m_clock.today();
    const QTime time = m_clock.now();
    const QString date = QStringLiteral("%1-%2-%3")
                             .arg(day.day(), 2, 10, QChar(u'0'))
                             .arg(day.month(), 2, 10, QChar(u'0'))
                             .arg(day.year(), 4, 10, QChar(u'0'));
    // A title that already names today ("... in data 20/05/2014") keeps the date once.
    if (!name.endsWith(date))
        name += u' ' + date;
    name += QStringLiteral(" %1.%2.%3")
                .arg(time.hour(), 2, 10, QChar(u'0'))
                .arg(time.minute(), 2, 10, QChar(u'0'))
                .arg(time.second(), 2, 10, QChar(u'0'));
    const QString base = m_folder.file(kPrintsFolder + u'/' + name);
    QString path = base + QStringLiteral(".pdf");
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = base + QStringLiteral(" (%1).pdf").arg(n);
    return path;
}

PrintOutcome SystemPrintService::print(QWidget* parent, const PageDocument& document,
                                       const PrintOptions& options) {
    if (!QPrinterInfo::availablePrinters().isEmpty()) {
        QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
        printer.setDocName(document.title);
        printer.setPageLayout(document.layout);
        printer.setCopyCount(options.copies);
        if (options.dialog == PrintOptions::AskFirst) {
            QPrintDialog dialog(&printer, parent);
            if (dialog.exec() != QDialog::Accepted)
                return PrintOutcome::Cancelled;
        }
        QPainter painter;
        if (painter.begin(&printer)) {
            drawDocument(painter, printer, document);
            return painter.end() ? PrintOutcome::Printed : PrintOutcome::Failed;
        }
    }
    // No printer: keep the pages as a PDF the operator can print or file.
    if (!QDir().mkpath(m_folder.file(kPrintsFolder)))
        return PrintOutcome::Failed;
    const QString path = pdfPath(document.title);
    if (!writePdf(path, document, options.copies))
        return PrintOutcome::Failed;
    if (!m_opener.openPath(path))
        m_messages.typed(parent, MessageKind::Information, pdfKeptText(path));
    return PrintOutcome::Printed;
}

bool writePdf(const QString& path, const PageDocument& document, int copies) {
    QPdfWriter writer(path);
    writer.setTitle(document.title);
    writer.setPageLayout(document.layout);
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    for (int copy = 0; copy < copies; ++copy) {
        if (copy > 0)
            writer.newPage();
        drawDocument(painter, writer, document);
    }
    return painter.end() && QFileInfo(path).size() > 0;
}

} // namespace quarvenda
