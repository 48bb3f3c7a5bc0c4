#include "TodayListWindow.h"

#include "QuickExitDesk.h"
#include "RegisterHelp.h"
#include "common/Dates.h"
#include "common/Text.h"
#include "widgets/JobRunner.h"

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

} // namespace

TodayListWindow::TodayListWindow(TodayList list, const Services& services, QWidget* parent,
                                 const QString& yearFile, VisitHandBack handBack)
    : RecordListWindow(QString::fromLatin1(todayLook(list).name),
                       QString::fromLatin1(todayLook(list).caption), {kRegisterArea}, services,
                       parent),
      m_list(list), m_yearFile(trimText(yearFile)), m_handBack(std::move(handBack)) {}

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
    jobs()->run<ListLines>(
        inListOrder([path = m_yearFile, list = m_list, day = today(), disk = m_services.disk](
                        Progress& p) { return fillTodayList(path, list, day, *disk, &p); }),
        [this](ListLines found) {
            m_filling = false;
            showLines(std::move(found));
        },
        [this](const IoError& failure) {
            m_filling = false;
            showFillFailure(failure);
        });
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
