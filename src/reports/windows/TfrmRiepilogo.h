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
    // The year file could not be read at all: the window closed with nothing
    // to show, and its opener says so.
    bool unreadable() const { return m_unreadable; }

protected:
    void showEvent(QShowEvent* event) override;
    QString reportTitle() const override;
    void printReport() override;

private:
    void showSummary(Summary summary);
    SummaryRequest m_request;
    // What the labels below show, kept for the print.
    struct Shown {
        QString reason = QStringLiteral("- - -");
        QString total = QStringLiteral("0");
        QString interval = QStringLiteral("Dal gg/mm/aaaa al gg/mm/aaaa");
    } m_shown;
    QLabel* m_titTipologia;
    QLabel* m_lblIntervallo;
    QLabel* m_lblTotCosti;
    bool m_unreadable = false;
};

} // namespace quarvenda
