/*
 * A widget that paints the visit chart from the counts and kind it holds, and stays white while it
 * has no counts.
 */
#pragma once

#include "VisitChart.h"

#include <QWidget>

namespace quarvenda {

// The chart `ChartStats` on screen.
class VisitChartView : public QWidget {
    Q_OBJECT
public:
    explicit VisitChartView(QWidget* parent);

    void setCounts(const std::array<int, 12>& counts);
    void clear();
    void setKind(ChartKind kind);
    ChartKind kind() const { return m_kind; }
    const std::array<int, 12>& counts() const { return m_counts; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::array<int, 12> m_counts{};
    // Tells "no counts" from a year of zeros.
    bool m_empty = true;
    ChartKind m_kind = ChartKind::Bars;
};

} // namespace quarvenda
