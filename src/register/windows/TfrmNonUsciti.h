#pragma once

#include "QuickExitDesk.h"
#include "TodayListWindow.h"

namespace quarvenda {

// The list of who has not left yet; with a desk, an exit registered by its
// code leaves the list at once.
class TfrmNonUsciti : public TodayListWindow {
    Q_OBJECT
public:
    TfrmNonUsciti(const Services& services, QWidget* parent, const QString& yearFile,
                  VisitHandBack handBack, ExitDesk* exitDesk = nullptr)
        : TodayListWindow(TodayList::NonUsciti, services, parent, yearFile, std::move(handBack)) {
        if (exitDesk)
            addQuickExit(*exitDesk);
    }
};

} // namespace quarvenda
