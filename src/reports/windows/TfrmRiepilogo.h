#pragma once

#include "reports/core/Summary.h"
#include "widgets/RecordListWindow.h"

class QLabel;

namespace quarvenda {

// What the period selection hands to the summary.
struct SummaryRequest {
    QString yearFile;
    QString first, last; // "dd/mm/yyyy", both included
    QString filter;      // the reason as typed
};

// The visits of the period in file order, with their total, found and printed.
class TfrmRiepilogo : public RecordListWindow {
    Q_OBJECT
public:
    TfrmRiepilogo(const Services& services, QWidget* parent, SummaryRequest request);

protected:
    void showEvent(QShowEvent* event) override;
    QString reportTitle() const override;
    void printReport() override;

private:
    void showSummary(Summary summary);
    SummaryRequest m_request;
    QLabel* m_titTipologia;
    QLabel* m_lblIntervallo;
    QLabel* m_lblTotCosti;
};

extern const QString kSummaryIncomplete;

} // namespace quarvenda
