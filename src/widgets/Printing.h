#pragma once

#include "Page.h"

#include <QString>

class QWidget;

namespace quarvenda {

class Clock;
class MessageService;
class OpenService;
class ProgramFolder;
struct Services;

struct PrintOptions {
    int copies = 1;
    // Show the system's print dialog first, with the copies preset.
    enum Dialog { NoDialog, AskFirst } dialog = NoDialog;
};

enum class PrintOutcome { Printed, Cancelled, Failed };

// Prints a document at once, with no preview.
class PrintService {
public:
    virtual ~PrintService() = default;
    virtual PrintOutcome print(QWidget* parent, const PageDocument& document,
                               const PrintOptions& options = {}) = 0;
};

extern const QString kPrintFailed;

// Prints through the services and, when the pages could be written nowhere,
// tells the operator with kPrintFailed.
PrintOutcome printOrWarn(const Services& services, QWidget* parent, const PageDocument& document,
                         const PrintOptions& options = {});

// Draws the document into a PDF file, all its pages once for each copy, as
// a printer would deliver them; false when the file cannot be written.
bool writePdf(const QString& path, const PageDocument& document, int copies = 1);

// Said when the pages went to a PDF that no program could show.
QString pdfKeptText(const QString& path);

// The system's default printer; with no printer installed the pages go to a
// PDF in "Stampe" inside the program folder, named after the document's
// title and the time, and handed to the open service; when nothing can show
// it, the operator is told where it is.
class SystemPrintService : public PrintService {
public:
    SystemPrintService(const ProgramFolder& folder, const Clock& clock, OpenService& opener,
                       MessageService& messages);
    PrintOutcome print(QWidget* parent, const PageDocument& document,
                       const PrintOptions& options = {}) override;

    // Where the PDF of a printout goes when there is no printer: a name a
    // person recognises, not yet taken in that folder.
    QString pdfPath(const QString& title) const;

private:
    const ProgramFolder& m_folder;
    const Clock& m_clock;
    OpenService& m_opener;
    MessageService& m_messages;
};

} // namespace quarvenda
