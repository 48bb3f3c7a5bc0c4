#pragma once

#include <QColor>
#include <QRectF>

#include <array>
#include <vector>

class QPaintDevice;
class QPainter;

namespace quarvenda {

enum class ChartKind { Bars, Pie };

extern const std::array<QColor, 12> kMonthColors;

// The chart of the monthly visits, the same on the screen, on paper and in an
// image: the title, twelve 3-D bars on a value axis or a 3-D pie, each with
// its value, the legend "Visite:" with the months, and the foot text.
void drawVisitChart(QPainter& painter, const QRectF& area, const std::array<int, 12>& counts,
                    ChartKind kind);

// Where the front face of each bar stands in `area`, for a chart of those counts.
QRectF barFace(const QRectF& area, const std::array<int, 12>& counts, int month);
// The pie's disc in `area`.
QRectF pieDisc(const QRectF& area);

// One value mark of the pie: its box, outside the disc on its slice's side,
// and the point of the rim its leader line starts from.
struct PieMark {
    int month;
    QRectF box;
    QPointF edge;
};
// The marks of the non-empty slices, pushed apart so that none covers
// another, as drawn on `device`.
std::vector<PieMark> pieMarks(const QPaintDevice* device, const QRectF& area,
                              const std::array<int, 12>& counts);

} // namespace quarvenda
