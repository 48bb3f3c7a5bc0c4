#pragma once

#include "register/core/VisitLines.h"
#include "widgets/RecordListWindow.h"

#include <functional>

namespace quarvenda {

class ExitDesk;

// What the lists give back to the visit form: a whole visit and its position.
using VisitHandBack = std::function<void(const VisitTexts&, int position)>;

// The three lists of today, told apart by their kind.
class TodayListWindow : public RecordListWindow {
    Q_OBJECT
public:
    TodayListWindow(TodayList list, const Services& services, QWidget* parent,
                    const QString& yearFile, VisitHandBack handBack);

protected:
    void showEvent(QShowEvent* event) override;
    LineFinder lineFinder() const override;
    void handBack(const std::vector<FoundRecord>& found) override;
    QString reportTitle() const override;
    // The quick exit under the list; each exit registered fills the list anew.
    void addQuickExit(ExitDesk& desk);

private:
    QString today() const;
    void fill();

    TodayList m_list;
    QString m_yearFile;
    VisitHandBack m_handBack;
    bool m_filling = false;
};

} // namespace quarvenda
