#pragma once

#include "TodayListWindow.h"

namespace quarvenda {

// The list of who entered today.
class TfrmEntratiOggi : public TodayListWindow {
    Q_OBJECT
public:
    TfrmEntratiOggi(const Services& services, QWidget* parent, const QString& yearFile,
                    VisitHandBack handBack)
        : TodayListWindow(TodayList::EntratiOggi, services, parent, yearFile, std::move(handBack)) {
    }
};

} // namespace quarvenda
