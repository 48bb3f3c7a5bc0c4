#pragma once

#include "Page.h"
#include "common/FormMessages.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace quarvenda {

class DiskSteps;

class Clock;
class JobRunner;
class IoError;
class MessageService;
class Progress;
class OpenService;
class ProgramFolder;
struct Services;

struct PrintOptions {
    int copies = 1;
    // Show the system's print dialog first, with the copies preset.
    enum Dialog { NoDialog, AskFirst } dialog = NoDialog;
};

enum class PrintOutcome { Printed, Cancelled, Failed };

// One printout in three steps, so that the pages of a long one can be drawn
// off the window's thread: begun on the window's thread (the print dialog,
// where the pages go), drawn on any thread, delivered on the window's thread.
// A run dropped before it is delivered leaves nothing behind: no file, no
// job at the printer.
class PrintRun {
public:
    virtual ~PrintRun() = default;
    // Draws every page, once for each copy where the device does not copy
    // them itself; false when they could not be written or `progress` was
    // stopped between two pages.
    virtual bool draw(const PageDocument& document, Progress& progress) = 0;
    // After a draw that succeeded: the printout is handed over (a PDF is
    // kept and shown).
    virtual void deliver(QWidget* parent) = 0;
};

// Prints a document at once, with no preview.
class PrintService {
public:
    virtual ~PrintService() = default;
    // Null when the operator cancelled the print dialog.
    virtual std::unique_ptr<PrintRun> begin(QWidget* parent, const QString& title,
                                            const PrintOptions& options = {}) = 0;
    // The three steps in a row, on the window's thread.
    virtual PrintOutcome print(QWidget* parent, const PageDocument& document,
                               const PrintOptions& options = {});
};

// Prints through the services and, when the pages could be written nowhere,
// tells the operator with kPrintFailed.
PrintOutcome printOrWarn(const Services& services, QWidget* parent, const PageDocument& document,
                         const PrintOptions& options = {});

// Prints a long document off the window's thread through `jobs`, with its
// progress and "Annulla": nothing is printed when it is stopped. `build`
// makes the document on the job's thread and must not touch a widget.
// Warns with kPrintFailed when the pages could be written nowhere; an
// IoError out of `build` goes to `failed`.
void printInJob(const Services& services, JobRunner& jobs, QWidget* parent, const QString& title,
                std::function<PageDocument()> build, const PrintOptions& options = {},
                std::function<void(const IoError&)> failed = {});

// Draws the document into a PDF file, all its pages once for each copy, as
// a printer would deliver them; false when the file cannot be written or
// the progress was stopped, and then no file is left at `path`. Written
// through the disk's gate, it replaces a link at `path`, never writes through it.
bool writePdf(DiskSteps& disk, const QString& path, const PageDocument& document, int copies = 1,
              Progress* progress = nullptr);

// The system's default printer; with no printer installed the pages go to a
// PDF in "Stampe" inside the program folder, named after the document's
// title and the time, and handed to the open service; when nothing can show
// it, the operator is told where it is.
class SystemPrintService : public PrintService {
public:
    SystemPrintService(const ProgramFolder& folder, const Clock& clock, OpenService& opener,
                       MessageService& messages, DiskSteps& disk);
    std::unique_ptr<PrintRun> begin(QWidget* parent, const QString& title,
                                    const PrintOptions& options = {}) override;

    // Where the PDF of a printout goes when there is no printer: a name a
    // person recognises, not yet taken in that folder.
    QString pdfPath(const QString& title) const;

private:
    const ProgramFolder& m_folder;
    const Clock& m_clock;
    DiskSteps& m_disk;
    OpenService& m_opener;
    MessageService& m_messages;
};

} // namespace quarvenda
