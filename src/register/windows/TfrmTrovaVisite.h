#pragma once

#include "TodayListWindow.h"
#include "widgets/SearchWindow.h"

namespace quarvenda {

// The visit search, opened with the marker word "registro".
class TfrmTrovaVisite : public SearchWindow {
    Q_OBJECT
public:
    TfrmTrovaVisite(const Services& services, QWidget* parent, const QString& yearFile,
                    VisitHandBack handBack);

protected:
    ListLines search(const FilterSet& filters, Progress& progress) const override;
    void handBack(const QString& line) override;
    QString reportTitle() const override;

private:
    QString m_yearFile;
    VisitHandBack m_handBack;
};

} // namespace quarvenda
