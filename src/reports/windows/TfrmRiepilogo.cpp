/*
 * Shows the visits of one period in a list, with the reason, total and interval below it, and
 * prints them. The reading starts in showEvent rather than in the constructor and runs as a job,
 * whose Summary goes to showSummary to fill the list, the labels and m_shown. Printing draws on
 * lines() and m_shown, so paper and window agree. An IoError closes the window with m_unreadable
 * set, while a reading that stopped midway keeps it open with a warning.
 */
#include "TfrmRiepilogo.h"

#include "ReportsHelp.h"
#include "common/Dates.h"
#include "common/Text.h"
#include "reports/core/ReportTexts.h"
#include "reports/core/Summary.h"
#include "widgets/FormKit.h"
#include "widgets/JobRunner.h"
#include "widgets/ListReport.h"
#include "widgets/Palette.h"
#include "widgets/PictureButton.h"
#include "widgets/Printing.h"
#include "widgets/TfrmGuida.h"

#include <QLabel>
#include <QLineEdit>

namespace quarvenda {

TfrmRiepilogo::TfrmRiepilogo(const Services& services, QWidget* parent, SummaryRequest request)
    : RecordListWindow(
          QStringLiteral("TfrmRiepilogo"), QStringLiteral(" Quarvenda - Riepilogo Visite"),
          {kReportsArea, ListOrder::AsRead, 12, ListLook::NoCount, ListLook::NothingToChoose,
           ListLook::ReturnDoesNothing, "btnEsci", "Esci", "Stampa riepilogo", ListLook::Maximised},
          services, parent),
      m_request(std::move(request)) {
    QWidget* p = resultPanel();
    const QFont title = verdanaBold(9);
    addLabel(p, QStringLiteral("titMotivo"), QStringLiteral("Motivo della visita:"),
             QRect(12, 458, 150, 20), title);
    // m_shown still has its defaults here, so the labels show "- - -", "0" and the placeholder
    // interval until showSummary runs.
    m_titTipologia = addLabel(p, QStringLiteral("titTipologia"), m_shown.reason,
                              QRect(162, 458, 380, 20), title);
    addLabel(p, QStringLiteral("titTotale"), QStringLiteral("Totale visite:"),
             QRect(560, 458, 110, 20), title, Qt::AlignRight | Qt::AlignVCenter);
    m_lblTotCosti =
        addLabel(p, QStringLiteral("lblTotCosti"), m_shown.total, QRect(676, 458, 145, 20), title);
    addLabel(p, QStringLiteral("titIntervallo"), QStringLiteral("Intervallo selezionato:"),
             QRect(160, 486, 180, 32), title, Qt::AlignRight | Qt::AlignVCenter);
    m_lblIntervallo = addLabel(p, QStringLiteral("lblIntervallo"), m_shown.interval,
                               QRect(346, 486, 280, 32), title);
    for (QLabel* value : {m_titTipologia, m_lblTotCosti, m_lblIntervallo})
        palette::setTextColor(value, palette::kDarkCyan);
    auto* guida =
        new PictureButton(QStringLiteral("imgGuida"), QStringLiteral(":/pictures/tb_guida.svg"), p);
    guida->setGeometry(634, 487, 30, 30);
    connect(guida, &PictureButton::clicked, this,
            [this] { openHelp(m_services, this, summaryHelp()); });
}

void TfrmRiepilogo::showEvent(QShowEvent* event) {
    RecordListWindow::showEvent(event);
    const int year = m_services.clock->today().year();
    const auto from = readDate(m_request.first, year);
    const auto to = readDate(m_request.last, year);
    findEdit()->setFocus();
    // Without both dates there is nothing to compare, so no job starts: an empty, incomplete
    // summary takes the usual path and brings up the warning.
    if (!from || !to) {
        Summary unreadable;
        unreadable.complete = false;
        showSummary(std::move(unreadable));
        return;
    }
    // The job works on its own copies of the request and the dates and does not reach into the
    // window's members.
    jobs()->run<Summary>(
        [request = m_request, from = *from, to = *to, year, disk = m_services.disk](Progress& p) {
            return buildSummary(trimText(request.yearFile), from, to, request.filter, year, *disk,
                                &p);
        },
        [this](Summary summary) { showSummary(std::move(summary)); },
        [this](const IoError&) {
            // Set before the window closes, because the opener reads it once exec has returned.
            m_unreadable = true;
            // Queued: the window may still be on its way to the screen.
            QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        });
}

void TfrmRiepilogo::showSummary(Summary summary) {
    m_shown.reason = summary.reason;
    // Counted before the next line moves the list away.
    const int count = int(summary.lines.size());
    setLines(std::move(summary.lines));
    // An incomplete summary still lists its lines, but the interval is left as it stood, at first
    // the "Dal gg/mm/aaaa" placeholder, so it does not claim the whole period.
    if (summary.complete) {
        m_shown.total = QString::number(count);
        m_shown.interval = QStringLiteral("Dal   ") + trimText(m_request.first) +
                           QStringLiteral("   al   ") + trimText(m_request.last);
    } else {
        // A "0" beside listed lines would read as a plain wrong total: say why.
        m_shown.total = QStringLiteral("0");
    }
    m_titTipologia->setText(m_shown.reason);
    m_lblTotCosti->setText(m_shown.total);
    m_lblIntervallo->setText(m_shown.interval);
    if (!summary.complete)
        m_services.messages->typed(this, MessageKind::Warning, kSummaryIncomplete);
}

QString TfrmRiepilogo::reportTitle() const {
    return QStringLiteral("Visite dovute al seguente motivo: ") + trimText(m_shown.reason);
}

void TfrmRiepilogo::printReport() {
    if (lines().isEmpty()) {
        m_services.messages->typed(this, MessageKind::Warning, kSummaryEmpty);
        return;
    }
    if (m_services.messages->ask(this, kAskPrintSummary) == Answer::No)
        return;
    // A copy, so that the closing lines go to the printer without joining the list in the window.
    LineList report = lines();
    report.append(QStringLiteral("- - - - - - - - - - - - - - - -"));
    report.append(QStringLiteral("INTERVALLO SELEZIONATO:    ") + trimText(m_shown.interval));
    report.append(QStringLiteral("TOTALE VISITE:  ") + trimText(m_shown.total));
    printLines(std::move(report));
}

} // namespace quarvenda
