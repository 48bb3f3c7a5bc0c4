/*
 * Declares a record list window whose opener supplies a callback taking a visitor's texts and an
 * integer position; the overrides plug its show handling, line lookup, hand-back and report title
 * into RecordListWindow.
 */
#pragma once

#include "archive/core/TSchedaAnagrafica.h"
#include "widgets/RecordListWindow.h"

#include <functional>

namespace quarvenda {

// The visitors whose next instalment is due or overdue.
class TfrmDaRinnovare : public RecordListWindow {
    Q_OBJECT
public:
    using HandBack = std::function<void(const VisitorTexts&, int position)>;
    TfrmDaRinnovare(const Services& services, QWidget* parent, HandBack handBack);

protected:
    void showEvent(QShowEvent* event) override;
    LineFinder lineFinder() const override;
    void handBack(const std::vector<FoundRecord>& found) override;
    QString reportTitle() const override;

private:
    QString archiveFile() const;

    HandBack m_handBack;
};

} // namespace quarvenda
