/*
 * Holds the counts and the chart kind and passes both to drawVisitChart() on each repaint; the
 * setters only store and queue that repaint through update().
 */
#include "VisitChartView.h"

#include <QPainter>

namespace quarvenda {

VisitChartView::VisitChartView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ChartStats"));
    setMouseTracking(true);
}

void VisitChartView::setCounts(const std::array<int, 12>& counts) {
    m_counts = counts;
    // Twelve zeros still draw a chart; only clear() brings back the blank.
    m_empty = false;
    update();
}

void VisitChartView::clear() {
    m_counts = {};
    m_empty = true;
    update();
}

void VisitChartView::setKind(ChartKind kind) {
    m_kind = kind;
    update();
}

void VisitChartView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (m_empty) {
        p.fillRect(rect(), Qt::white);
        return;
    }
    drawVisitChart(p, QRectF(rect()), m_counts, m_kind);
}

} // namespace quarvenda
