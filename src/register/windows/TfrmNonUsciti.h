#pragma once

#include "TodayListWindow.h"

namespace quarvenda {

// The list of who has not left yet.
class TfrmNonUsciti : public TodayListWindow {
    Q_OBJECT
public:
    TfrmNonUsciti(const Services& services, QWidget* parent, const QString& yearFile,
                  VisitHandBack handBack)
        : TodayListWindow(TodayList::NonUsciti, services, parent, yearFile, std::move(handBack)) {}
};

} // namespace quarvenda
