#pragma once

#include "register/core/TodayFollow.h"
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
    void follow();
    void sayUpdated();
    void sayNotUpdated(const QString& detail);

    TodayList m_list;
    QString m_yearFile;
    VisitHandBack m_handBack;
    bool m_filling = false;
    // What the list has read of the year file, while no look is under way.
    std::optional<TodayRead> m_read;
    // Counts the whole fills: a look begun before one has nothing to add.
    int m_fills = 0;
    // The line under the list `lblAggiornato`: when the lines were last
    // brought up to date, or that they could not be.
    QLabel* m_updated;
    QTime m_updatedAt;
    bool m_failing = false; // said once in the log, until a look works again
};

} // namespace quarvenda
