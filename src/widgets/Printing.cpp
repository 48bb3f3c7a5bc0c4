/*
 * Takes a document to the default printer, or to a PDF when no printer is installed or painting on
 * it cannot begin. Both ways of printing share one run object: it is begun with its destination
 * settled, draws the pages, and is delivered only if drawing returned true. One way does all this
 * in a single call, the other hands the drawing to a job and delivers in the job's completion
 * callback. The PDF path is chosen at the beginning even when a printer exists, so the fallback
 * has it ready.
 */
#include "Printing.h"

#include "JobRunner.h"
#include "Services.h"
#include "WindowsLog.h"
#include "common/FormMessages.h"
#include "common/Log.h"
#include "common/Progress.h"
#include "common/RecordFile.h"
#include "common/ReplacingFile.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <optional>

namespace quarvenda {

PrintOutcome printOrWarn(const Services& services, QWidget* parent, const PageDocument& document,
                         const PrintOptions& options) {
    const PrintOutcome outcome = services.printer->print(parent, document, options);
    // A cancelled dialog passes without a message; the caller still learns of it from the outcome.
    if (outcome == PrintOutcome::Failed)
        services.messages->typed(parent, MessageKind::Warning,
                                 namingDataFolder(kPrintFailed, services.folder.path()));
    return outcome;
}

namespace {
const QString kPrintsFolder = QStringLiteral("Stampe");
}

SystemPrintService::SystemPrintService(const ProgramFolder& folder, const Clock& clock,
                                       OpenService& opener, MessageService& messages,
                                       DiskSteps& disk)
    : m_folder(folder), m_clock(clock), m_disk(disk), m_opener(opener), m_messages(messages) {}

QString SystemPrintService::pdfPath(const QString& title) const {
    // A title may hold a date with "/", which a file name cannot.
    QString name = title.trimmed();
    // This must precede the date check below, which compares with dashes: "Elenco 20/05/2014"
    // printed that day at 9:05:03 becomes "Elenco 20-05-2014 09.05.03".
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
    const auto taken = [&](const QString& candidate) {
        try {
            // Any standing other than Missing counts as taken, so the name is passed over.
            return FolderGate::look(m_disk.gate().placeOf(candidate)) != Standing::Missing;
        } catch (const IoError&) {
            return false; // the folder is not there yet: nothing in it is taken
        }
    };
    // The first candidate has no number; the next ones end in " (2).pdf", " (3).pdf" and so on
    // until one is free.
    for (int n = 2; taken(path); ++n)
        path = base + QStringLiteral(" (%1).pdf").arg(n);
    return path;
}

PrintOutcome PrintService::print(QWidget* parent, const PageDocument& document,
                                 const PrintOptions& options) {
    const std::unique_ptr<PrintRun> run = begin(parent, document.title, options);
    if (!run)
        return PrintOutcome::Cancelled;
    // The caller never sees this progress and so cannot stop it, which is why a false from draw is
    // reported as Failed.
    Progress progress;
    if (!run->draw(document, progress))
        return PrintOutcome::Failed;
    run->deliver(parent);
    return PrintOutcome::Printed;
}

void printInJob(const Services& services, JobRunner& jobs, QWidget* parent, const QString& title,
                std::function<PageDocument()> build, const PrintOptions& options,
                std::function<void(const IoError&)> failed) {
    // Shared because both callbacks below hold the run: it has to outlive the drawing to be
    // delivered afterwards.
    const std::shared_ptr<PrintRun> run = services.printer->begin(parent, title, options);
    if (!run)
        return;
    // The callbacks outlast this call, so they capture the message service's pointer and the
    // finished text rather than the reference to the services.
    MessageService* messages = services.messages;
    const QString notPrinted = namingDataFolder(kPrintFailed, services.folder.path());
    // The document is built inside the job too, and the temporary lives until draw returns.
    jobs.run<bool>([run, build = std::move(build)](
                       Progress& progress) { return run->draw(build(), progress); },
                   [run, messages, parent, notPrinted](bool drawn) {
                       if (drawn)
                           run->deliver(parent);
                       else
                           messages->typed(parent, MessageKind::Warning, notPrinted);
                   },
                   std::move(failed));
}

namespace {

// The default printer when there is one that takes the pages; otherwise a
// PDF in "Stampe".
class SystemPrintRun : public PrintRun {
public:
    SystemPrintRun(std::unique_ptr<QPrinter> printer, QString pdfFolder, QString pdfPath,
                   int copies, DiskSteps& disk, OpenService& opener, MessageService& messages)
        : m_printer(std::move(printer)), m_pdfFolder(std::move(pdfFolder)),
          m_pdfPath(std::move(pdfPath)), m_copies(copies), m_disk(disk), m_opener(opener),
          m_messages(messages) {}

    bool draw(const PageDocument& document, Progress& progress) override {
        if (m_printer) {
            // Set before the painter begins, so that the first page already has this layout.
            m_printer->setPageLayout(document.layout);
            // Copies are not counted here: the printer was given their number and the pages are
            // drawn once.
            progress.setTotal(qint64(document.pageCount()));
            QPainter painter;
            if (painter.begin(m_printer.get())) {
                if (!drawDocument(painter, *m_printer, document, &progress)) {
                    // Nothing of a stopped printout reaches the printer.
                    m_printer->abort();
                    painter.end();
                    return false;
                }
                // Once painting has begun on the printer, its result is final: a failure from here
                // on does not fall back to the PDF.
                return painter.end();
            }
        }
        // No printer: keep the pages as a PDF the operator can print or file.
        m_wrotePdf = true;
        try {
            m_disk.gate().makeFolders(m_pdfFolder);
        } catch (const IoError& failure) {
            qCWarning(windowsLog).noquote()
                << "the folder of kept prints could not be made:" << failureDetail(failure);
            return false;
        }
        // The copies are passed on because a PDF has to hold the pages once for each; this also
        // sets the progress total anew.
        return writePdf(m_disk, m_pdfPath, document, m_copies, &progress);
    }

    void deliver(QWidget* parent) override {
        // A printout on paper needs nothing more. For a PDF, the message appears only when it
        // could not be opened.
        if (m_wrotePdf && !m_opener.openPath(m_pdfPath))
            m_messages.typed(parent, MessageKind::Information, pdfKeptText(m_pdfPath));
    }

private:
    std::unique_ptr<QPrinter> m_printer;
    QString m_pdfFolder, m_pdfPath;
    int m_copies;
    DiskSteps& m_disk;
    OpenService& m_opener;
    MessageService& m_messages;
    // Set by draw before the PDF is attempted, so it tells which way was taken, not that the file
    // exists; deliver relies on being called only after a successful draw.
    bool m_wrotePdf = false;
};

} // namespace

std::unique_ptr<PrintRun> SystemPrintService::begin(QWidget* parent, const QString& title,
                                                    const PrintOptions& options) {
    std::unique_ptr<QPrinter> printer;
    // With no printer installed the pointer stays null, no dialog appears even for AskFirst, and
    // the run goes straight to the PDF.
    if (!QPrinterInfo::availablePrinters().isEmpty()) {
        printer =
            std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
        printer->setDocName(title);
        printer->setCopyCount(options.copies);
        if (options.dialog == PrintOptions::AskFirst) {
            // The dialog works on this same printer object, so what the operator chooses there
            // applies to the drawing.
            QPrintDialog dialog(printer.get(), parent);
            if (dialog.exec() != QDialog::Accepted)
                return nullptr;
        }
    }
    return std::make_unique<SystemPrintRun>(std::move(printer), m_folder.file(kPrintsFolder),
                                            pdfPath(title), options.copies, m_disk, m_opener,
                                            m_messages);
}

bool writePdf(DiskSteps& disk, const QString& path, const PageDocument& document, int copies,
              Progress* progress) {
    // Written aside and put in place whole: a stopped or failed printout
    // leaves no half PDF.
    std::optional<ReplacingFile> aside;
    // The optional lets construction sit inside the try while the file itself lives until the
    // function returns, outlasting the writer and painter that use it.
    try {
        aside.emplace(disk, path, ReplacingFile::Refuse);
    } catch (const IoError& failure) {
        qCWarning(windowsLog).noquote() << "a PDF could not be begun:" << failureCause(failure);
        return false;
    }
    QFile& file = aside->file();
    QPdfWriter writer(&file);
    writer.setTitle(document.title);
    writer.setPageLayout(document.layout);
    // Each copy is drawn in full, so 3 pages in 2 copies count as 6.
    if (progress)
        progress->setTotal(qint64(document.pageCount()) * copies);
    QPainter painter;
    if (!painter.begin(&writer)) {
        qCWarning(windowsLog) << "a PDF could not be drawn";
        return false;
    }
    // The painter starts on a first page and drawDocument adds those between its own, so only the
    // start of a later copy needs one here: 2 pages in 2 copies take one new page here and one in
    // each drawDocument.
    for (int copy = 0; copy < copies; ++copy) {
        if (copy > 0)
            writer.newPage();
        if (!drawDocument(painter, writer, document, progress)) {
            painter.end();
            return false;
        }
    }
    // Ending the painter completes the PDF, so it has to come before both the size check and the
    // commit.
    if (!painter.end() || file.size() == 0) {
        qCWarning(windowsLog) << "a PDF came out empty";
        return false;
    }
    try {
        // Every earlier return leaves the file uncommitted, so only a fully drawn PDF gets to its
        // path.
        aside->commit();
        return true;
    } catch (const IoError& failure) {
        qCWarning(windowsLog).noquote() << "a PDF could not be kept:" << failureCause(failure);
        return false;
    }
}

} // namespace quarvenda
