#pragma once

#include "TodayListWindow.h"

namespace quarvenda {

// The list of who left today.
class TfrmUscitiOggi : public TodayListWindow {
    Q_OBJECT
public:
    TfrmUscitiOggi(const Services& services, QWidget* parent, const QString& yearFile,
                   VisitHandBack handBack)
        : TodayListWindow(TodayList::UscitiOggi, services, parent, yearFile, std::move(handBack)) {}
};

} // namespace quarvenda
