#include "TodayListWindow.h"

#include "QuickExitDesk.h"
#include "RegisterHelp.h"
#include "common/Dates.h"
#include "common/Log.h"
#include "common/Text.h"
#include "register/core/RegisterTexts.h"
#include "widgets/FormKit.h"
#include "widgets/JobRunner.h"
#include "widgets/Palette.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace quarvenda {

namespace {

using F = TSchedaVisita;

struct TodayLook {
    const char* name;
    const char* caption;
};

TodayLook todayLook(TodayList list) {
    switch (list) {
    case TodayList::NonUsciti:
        return {"TfrmNonUsciti", " Visitatori non ancora usciti"};
    case TodayList::EntratiOggi:
        return {"TfrmEntratiOggi", " Visitatori entrati oggi"};
    case TodayList::UscitiOggi:
        break;
    }
    return {"TfrmUscitiOggi", " Visitatori usciti oggi"};
}

// Another desk's saves are looked for this often.
constexpr int kFollowMs = 2000;

// A look at the year file: what the list read, how, and the lines to show
// when they changed; or why it could not be read.
struct Followed {
    TodayRead read;
    TodayRefresh refresh = TodayRefresh::Unchanged;
    LineList lines{};
    QString failure{};
};

} // namespace

TodayListWindow::TodayListWindow(TodayList list, const Services& services, QWidget* parent,
                                 const QString& yearFile, VisitHandBack handBack)
    : RecordListWindow(QString::fromLatin1(todayLook(list).name),
                       QString::fromLatin1(todayLook(list).caption), {kRegisterArea}, services,
                       parent),
      m_list(list), m_yearFile(trimText(yearFile)), m_handBack(std::move(handBack)) {
    // On the right of the double-click hint, clear of its text.
    m_updated = addLabel(resultPanel(), QStringLiteral("lblAggiornato"), QString(),
                         QRect(512, 458, 310, 20), QFont(QStringLiteral("Verdana"), 8),
                         Qt::AlignRight | Qt::AlignVCenter);
    palette::setTextColor(m_updated, palette::kNavy);
    if (services.ticker)
        services.ticker->every(this, kFollowMs, [this] { follow(); });
}

QString TodayListWindow::today() const {
    return dateText(m_services.clock->today());
}

void TodayListWindow::showEvent(QShowEvent* event) {
    RecordListWindow::showEvent(event);
    fill();
    findEdit()->setFocus();
}

void TodayListWindow::fill() {
    if (jobs()->busy()) {
        if (!m_filling) {
            // A print of the list runs: the list is filled anew after it.
            QTimer::singleShot(200, this, &TodayListWindow::fill);
            return;
        }
        jobs()->stop(); // a fill begun before the change would miss it
    }
    m_filling = true;
    ++m_fills;
    jobs()->run<Followed>(
        [path = m_yearFile, list = m_list, day = today(), disk = m_services.disk](Progress& p) {
            Followed done{.read = TodayRead{.list = list}};
            done.refresh = refreshToday(done.read, path, day, true, *disk, &p);
            done.lines = todayLines(done.read);
            done.lines.sort();
            return done;
        },
        [this](Followed done) {
            m_filling = false;
            const bool complete = done.read.complete;
            m_read = std::move(done.read);
            showLines({std::move(done.lines), complete});
            sayUpdated();
        },
        [this](const IoError& failure) {
            m_filling = false;
            showFillFailure(failure);
        });
}

// Another desk may have saved: the file's stamp tells, and only what
// changed is read, off the window's thread and without a bar.
void TodayListWindow::follow() {
    if (!isVisible() || m_filling || !m_read)
        return;
    runInBackground<Followed>(
        *m_services.jobs, this,
        [read = *std::exchange(m_read, std::nullopt), path = m_yearFile, day = today(),
         disk = m_services.disk]() mutable {
            Followed done{.read = std::move(read)};
            try {
                done.refresh = refreshToday(done.read, path, day, false, *disk);
            } catch (const IoError& failure) {
                // Told by the window once, not every two seconds.
                done.failure = failureDetail(failure);
                return done;
            }
            if (done.refresh != TodayRefresh::Unchanged) {
                done.lines = todayLines(done.read);
                done.lines.sort();
            }
            return done;
        },
        [this, fills = m_fills](Followed done) {
            if (fills != m_fills)
                return;
            m_read = std::move(done.read);
            if (!done.failure.isEmpty()) {
                sayNotUpdated(done.failure);
                return;
            }
            if (done.refresh != TodayRefresh::Unchanged)
                followLines(std::move(done.lines));
            sayUpdated();
        },
        [this, fills = m_fills](const IoError& failure) {
            sayNotUpdated(failureDetail(failure));
            // The look took what the list had read with it: read the year anew.
            if (fills == m_fills)
                fill();
        });
}

void TodayListWindow::sayUpdated() {
    m_failing = false;
    m_updatedAt = m_services.clock->now();
    m_updated->setText(listUpdatedAt(longTimeText(m_updatedAt)));
}

void TodayListWindow::sayNotUpdated(const QString& detail) {
    if (!m_failing)
        qCWarning(registerLog).noquote() << "today's list not brought up to date:" << detail;
    m_failing = true;
    m_updated->setText(listNotUpdated(longTimeText(m_updatedAt)));
}

void TodayListWindow::addQuickExit(ExitDesk& desk) {
    // In the free stretch between "Chiudi" and "Stampa".
    new QuickExitField(
        desk, resultPanel(),
        {QRect(160, 486, 122, 32), QRect(286, 488, 150, 28), QRect(442, 486, 231, 32)});
    connect(&desk, &ExitDesk::registered, this, [this] {
        if (isVisible())
            fill();
    });
}

LineFinder TodayListWindow::lineFinder() const {
    return recordsOfLine(m_yearFile, F::layout(), todayFormula(m_list), *m_services.disk);
}

void TodayListWindow::handBack(const std::vector<FoundRecord>& found) {
    handBackFound<F>(found, m_handBack);
}

QString TodayListWindow::reportTitle() const {
    switch (m_list) {
    case TodayList::NonUsciti:
        return QStringLiteral("Visitatori non ancora usciti");
    case TodayList::EntratiOggi:
        return QStringLiteral("Visitatori entrati in data ") + today();
    case TodayList::UscitiOggi:
        break;
    }
    return QStringLiteral("Visitatori usciti in data ") + today();
}

} // namespace quarvenda
