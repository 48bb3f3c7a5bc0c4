#pragma once

#include "widgets/ResidentWindow.h"

class QLabel;
class QLineEdit;

namespace quarvenda {

class JobRunner;
class StatusLine;
class VisitChartView;

// The visits of each month of a year as 3-D bars or a 3-D pie, printed on
// request in as many copies as asked.
class TfrmStatistiche : public ResidentWindow {
    Q_OBJECT
public:
    TfrmStatistiche(const Services& services, Router& router);

    VisitChartView* chart() const { return m_chart; }

private:
    void onShow() override;
    void hideEvent(QHideEvent* event) override;
    void btnApriClick();
    void showChart(const QString& year, const std::array<int, 12>& counts);
    void btnStampaClick();
    // The constructor's parts, panel by panel.
    void buildYearPanel(QWidget* p);
    void buildChartPanel(QWidget* p);

    QWidget* m_panAvvio;
    QWidget* m_panContainer;
    QLineEdit* m_txtAnno;
    QLabel* m_lblTitolo;
    QLabel* m_lblFile;
    VisitChartView* m_chart;
    StatusLine* m_panInfo;
    JobRunner* m_counting;
};

} // namespace quarvenda
