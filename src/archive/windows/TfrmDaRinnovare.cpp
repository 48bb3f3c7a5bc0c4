/*
 * Lists the instalments that are due or overdue, read from the visitor archive. Showing the window
 * starts a background job that fills the list for today's date, and records found for a line go
 * back to the opener through the callback given to the constructor.
 */
#include "TfrmDaRinnovare.h"

#include "widgets/JobRunner.h"

#include "ArchiveHelp.h"
#include "archive/core/VisitorLines.h"
#include "common/DataFolder.h"

#include <QLineEdit>

namespace quarvenda {

using A = TSchedaAnagrafica;

TfrmDaRinnovare::TfrmDaRinnovare(const Services& services, QWidget* parent, HandBack handBack)
    : RecordListWindow(QStringLiteral("TfrmDaRinnovare"),
                       QStringLiteral(" Riepilogo rate in scadenza o scadute"), {kArchiveArea},
                       services, parent),
      m_handBack(std::move(handBack)) {}

QString TfrmDaRinnovare::archiveFile() const {
    return m_services.folder.file(kArchiveFile);
}

void TfrmDaRinnovare::showEvent(QShowEvent* event) {
    RecordListWindow::showEvent(event);
    // The job holds its own copies of the path and the date, so it does not read the window while
    // it runs; the list or the failure is shown afterwards.
    jobs()->run<ListLines>(
        inListOrder([path = archiveFile(), day = m_services.clock->today(), disk = m_services.disk](
                        Progress& p) { return fillDueList(path, day, *disk, &p); }),
        [this](ListLines found) { showLines(std::move(found)); },
        [this](const IoError& failure) { showFillFailure(failure); });
    findEdit()->setFocus();
}

LineFinder TfrmDaRinnovare::lineFinder() const {
    return recordsOfLine(archiveFile(), A::layout(), dueFormula(), *m_services.disk);
}

void TfrmDaRinnovare::handBack(const std::vector<FoundRecord>& found) {
    handBackFound<A>(found, m_handBack);
}

QString TfrmDaRinnovare::reportTitle() const {
    return QStringLiteral("Riepilogo rate in scadenza o scadute");
}

} // namespace quarvenda
