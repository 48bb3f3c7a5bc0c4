/*
 * Paints the monthly visit chart with any QPainter, taking every size from the area it is given.
 * drawVisitChart() splits the area with layout(), then draws the title, the bars or the pie, the
 * legend and the foot. The geometry lives in barFace(), pieDisc() and pieMarks(), which the
 * drawing code calls itself, so a caller that asks them gets the positions that are painted.
 * Nothing is kept between calls: each function works the layout out again from the same area and
 * counts, so these must be the same throughout one chart. Months are indexes 0 to 11 everywhere.
 */
#include "VisitChart.h"

#include "reports/core/SummaryPeriod.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace quarvenda {

// Indexed by month like the counts and kMonthNames, which is what makes a legend swatch match its
// bar or slice. The extern declaration in VisitChart.h gives this const array external linkage;
// without it the array would be local to this file.
const std::array<QColor, 12> kMonthColors = {
    QColor::fromRgba(0xFFFF0000), QColor::fromRgba(0xFF0000FF), QColor::fromRgba(0xFFFFE4C4),
    QColor::fromRgba(0xFFFF00FF), QColor::fromRgba(0xFFC0DCC0), QColor::fromRgba(0xFFFFFF00),
    QColor::fromRgba(0xFF00FF00), QColor::fromRgba(0xFFC0C0C0), QColor::fromRgba(0xFFF0FBFF),
    QColor::fromRgba(0xFF87CEEB), QColor::fromRgba(0xFF800000), QColor::fromRgba(0xFF008000),
};

namespace {

const QColor kTitleColor = QColor::fromRgba(0xFFD04498);
const QColor kFootColor = QColor::fromRgba(0xFF7294F9);

// Sizes are in pixels of the target device, not points, so text grows with the area just as the
// shapes do. The lower bound of 1 is there because Qt rejects a pixel size of zero.
QFont verdana(double pixels, bool bold) {
    QFont f(QStringLiteral("Verdana"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(std::max(1, int(std::lround(pixels))));
    f.setBold(bold);
    return f;
}

// The parts of the area: title, plot, legend, foot, from the top down.
struct Layout {
    QRectF title, plot, legend, foot;
    double unit; // a font unit that follows the area's size
};

// Title and foot are fixed to the top and bottom edges, the legend sits on the foot, and the plot
// takes what is left. For an area of 1200 by 800 the unit is 20: the title is 64 high, the legend
// starts at 664, and the plot runs from 104 to 640 and is 1050 wide. The 4.5 units left of the
// plot hold the axis numbers. Below 240 wide or 160 high the unit stays at 4.
Layout layout(const QRectF& area) {
    const double u = std::max(4.0, std::min(area.width() / 60.0, area.height() / 40.0));
    Layout l;
    l.unit = u;
    l.title = QRectF(area.left(), area.top(), area.width(), u * 3.2);
    l.foot = QRectF(area.left(), area.bottom() - u * 2.2, area.width(), u * 2.2);
    l.legend = QRectF(area.left(), l.foot.top() - u * 4.6, area.width(), u * 4.4);
    l.plot = QRectF(area.left() + u * 4.5, l.title.bottom() + u * 2.0, area.width() - u * 7.5,
                    l.legend.top() - l.title.bottom() - u * 3.2);
    return l;
}

// Round steps for the value axis: 1, 2 or 5 times a power of ten, five or six of them.
double axisStep(int most) {
    // The floor of 1 keeps log10() away from zero and the step a whole number. For a maximum of
    // 37, raw is 7.4 and power 1, so 1, 2 and 5 are too small and the step is 10; for 51, raw is
    // 10.2 and power 10, which gives 20.
    const double raw = std::max(1.0, most / 5.0);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= raw)
            return m * power;
    return 10 * power;
}

QFont markFont(double u) {
    return verdana(u * 1.05, false);
}

// The size of a value mark's box on that device.
QSizeF markSize(const QPaintDevice* device, int value, double u) {
    const QFontMetricsF fm(markFont(u), const_cast<QPaintDevice*>(device));
    return QSizeF(fm.horizontalAdvance(QString::number(value)) + u * 0.8, fm.height() + u * 0.2);
}

void drawMarkBox(QPainter& p, const QRectF& box, int value, double u) {
    p.setFont(markFont(u));
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), u * 0.08));
    p.setBrush(QColor(0xff, 0xff, 0xe1));
    p.drawRoundedRect(box, u * 0.25, u * 0.25);
    p.setPen(Qt::black);
    p.drawText(box, Qt::AlignCenter, QString::number(value));
}

// A mark centred above `anchor`.
void drawMark(QPainter& p, const QPointF& anchor, int value, double u) {
    const QSizeF size = markSize(p.device(), value, u);
    drawMarkBox(p,
                QRectF(anchor.x() - size.width() / 2, anchor.y() - size.height() - u * 0.1,
                       size.width(), size.height()),
                value, u);
}

// The largest font up to `pixels` in which the text fits the width.
QFont fittedFont(const QPaintDevice* device, const QString& text, double pixels, bool bold,
                 double width) {
    QFont font = verdana(pixels, bold);
    for (int step = 0; step < 40; ++step) {
        const QFontMetricsF fm(font, const_cast<QPaintDevice*>(device));
        if (fm.horizontalAdvance(text) <= width || font.pixelSize() <= 1)
            break;
        // Truncation makes each step at least one pixel smaller, for example 20, 18, 16, 15, 14.
        // The search ends at 1 pixel or after 40 steps, even if the text is still too wide.
        font.setPixelSize(std::max(1, int(font.pixelSize() * 0.94)));
    }
    return font;
}

struct BarGeometry {
    QRectF plot;
    double slot, width, depth, top;
};

// Shared by drawBars() and barFace(), so that the axis and the bars use one scale. A bar's face
// takes 62% of its slot and its depth about 20%, leaving a margin before the next bar.
BarGeometry barGeometry(const QRectF& area, const std::array<int, 12>& counts) {
    const Layout l = layout(area);
    const int most = *std::max_element(counts.begin(), counts.end());
    const double step = axisStep(most);
    BarGeometry g;
    g.plot = l.plot;
    g.slot = l.plot.width() / 12.0;
    g.width = g.slot * 0.62;
    g.depth = g.width * 0.32;
    // The axis ends on the first whole step at or above the maximum: 40 for a maximum of 37 with
    // step 10. With no visits at all the top is one step, so divisions by g.top stay valid.
    g.top = std::max(step, std::ceil(most / step) * step);
    return g;
}

void drawBars(QPainter& p, const QRectF& area, const std::array<int, 12>& counts) {
    const Layout l = layout(area);
    const BarGeometry g = barGeometry(area, counts);
    const double u = l.unit;
    const QRectF plot = g.plot;
    const QPointF back(g.depth, -g.depth);

    // The walls, with a grid line at each step of the axis.
    QPainterPath wall;
    wall.addRect(plot.translated(back));
    p.fillPath(wall, QColor(0xf4, 0xf6, 0xfa));
    QPolygonF floor({plot.bottomLeft(), plot.bottomRight(), plot.bottomRight() + back,
                     plot.bottomLeft() + back});
    p.setPen(QPen(QColor(0x99, 0x99, 0x99), u * 0.08));
    p.setBrush(QColor(0xe4, 0xe8, 0xf0));
    p.drawPolygon(floor);
    // This gives the same step as barGeometry() used: the top is at least the maximum and at most
    // five steps high, so axisStep() lands on the same value. The last grid line therefore falls
    // exactly on the top of the plot.
    const double step = axisStep(int(g.top));
    p.setFont(verdana(u * 1.0, false));
    // The extra 0.5 absorbs rounding in the sum; as a step is at least 1, it can't let in another
    // line.
    for (double v = 0; v <= g.top + 0.5; v += step) {
        const double y = plot.bottom() - plot.height() * v / g.top;
        p.setPen(QPen(QColor(0xcc, 0xcc, 0xcc), u * 0.06));
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.left(), y) + back);
        p.drawLine(QPointF(plot.left(), y) + back, QPointF(plot.right(), y) + back);
        p.setPen(Qt::black);
        p.drawText(QRectF(plot.left() - u * 4.3, y - u, u * 3.6, u * 2),
                   Qt::AlignRight | Qt::AlignVCenter, QString::number(qint64(v)));
    }
    p.setPen(QPen(Qt::black, u * 0.08));
    p.drawLine(plot.topLeft(), plot.bottomLeft());
    p.drawLine(plot.bottomLeft(), plot.bottomRight());

    for (int m = 0; m < 12; ++m) {
        const QRectF face = barFace(area, counts, m);
        const QColor c = kMonthColors[size_t(m)];
        const QPolygonF top(
            {face.topLeft(), face.topRight(), face.topRight() + back, face.topLeft() + back});
        const QPolygonF side({face.topRight(), face.bottomRight(), face.bottomRight() + back,
                              face.topRight() + back});
        // Side and lid go first, then the face and the mark over them. A month without visits has
        // a face of no height, so only its flat lid shows on the floor, with a mark of 0.
        p.setPen(QPen(c.darker(170), u * 0.06));
        p.setBrush(c.darker(135));
        p.drawPolygon(side);
        p.setBrush(c.lighter(112));
        p.drawPolygon(top);
        QLinearGradient lit(face.topLeft(), face.topRight());
        lit.setColorAt(0, c.lighter(108));
        lit.setColorAt(1, c);
        p.setBrush(lit);
        p.drawRect(face);
        drawMark(p, QPointF(face.center().x() + g.depth / 2, face.top() - g.depth - u * 0.3),
                 counts[size_t(m)], u);
    }
}

void drawPie(QPainter& p, const QRectF& area, const std::array<int, 12>& counts) {
    const double u = layout(area).unit;
    const QRectF disc = pieDisc(area);
    const double rim = disc.height() * 0.14;
    int total = 0;
    for (int c : counts)
        total += c;
    if (total == 0) {
        // No visit: an empty disc, and nothing to divide by.
        p.setPen(QPen(QColor(0x99, 0x99, 0x99), u * 0.1));
        p.setBrush(QColor(0xee, 0xee, 0xee));
        p.drawEllipse(disc.translated(0, rim));
        p.drawEllipse(disc);
        return;
    }
    // Slices in 1/16 of a degree, starting at twelve o'clock and going clockwise.
    std::array<int, 12> start{}, span{};
    double angle = 90.0;
    for (int m = 0; m < 12; ++m) {
        // Qt counts angles anticlockwise from three o'clock, so a clockwise slice starts at its
        // far end and spans back to `angle`. With counts 1 and 3 in the first two months, the
        // first slice sweeps 90 degrees (start 0, span 1440) and the second 270 (start -4320, span
        // 4320).
        const double sweep = 360.0 * counts[size_t(m)] / total;
        start[size_t(m)] = int(std::lround((angle - sweep) * 16));
        span[size_t(m)] = int(std::lround(sweep * 16));
        angle -= sweep;
    }
    // The rim: the disc repeated downwards in darker colours.
    for (double dy = rim; dy > 0; dy -= std::max(0.5, rim / 24)) {
        for (int m = 0; m < 12; ++m) {
            // A slice under 1/32 of a degree rounds to a span of zero and is not painted.
            // pieMarks() tests the count instead, so such a month still gets its mark.
            if (span[size_t(m)] == 0)
                continue;
            const QColor c = kMonthColors[size_t(m)].darker(140);
            p.setPen(QPen(c, 0));
            p.setBrush(c);
            p.drawPie(disc.translated(0, dy), start[size_t(m)], span[size_t(m)]);
        }
    }
    for (int m = 0; m < 12; ++m) {
        if (span[size_t(m)] == 0)
            continue;
        p.setPen(QPen(kMonthColors[size_t(m)].darker(150), u * 0.06));
        p.setBrush(kMonthColors[size_t(m)]);
        p.drawPie(disc, start[size_t(m)], span[size_t(m)]);
    }
    // The value of each slice outside the disc, tied to its arc by a leader line.
    for (const PieMark& mark : pieMarks(p.device(), area, counts)) {
        // The leader line ends at the side of the box that faces the disc, halfway down.
        const QPointF end(mark.box.left() > mark.edge.x() ? mark.box.left() : mark.box.right(),
                          mark.box.center().y());
        p.setPen(QPen(QColor(0x60, 0x60, 0x60), u * 0.08));
        p.drawLine(mark.edge, end);
        drawMarkBox(p, mark.box, counts[size_t(mark.month)], u);
    }
}

void drawLegend(QPainter& p, const Layout& l) {
    const double u = l.unit;
    p.setFont(verdana(u * 1.1, true));
    p.setPen(Qt::black);
    const QRectF box = l.legend.adjusted(u * 2, 0, -u * 2, 0);
    p.setPen(QPen(QColor(0xaa, 0xaa, 0xaa), u * 0.06));
    p.setBrush(Qt::white);
    p.drawRect(box);
    p.setPen(Qt::black);
    const double titleWidth = u * 6;
    p.drawText(QRectF(box.left() + u * 0.5, box.top(), titleWidth, box.height()),
               Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Visite:"));
    p.setFont(verdana(u * 1.0, false));
    const double column = (box.width() - titleWidth - u) / 6.0;
    for (int m = 0; m < 12; ++m) {
        const double x = box.left() + titleWidth + u * 0.5 + column * (m % 6);
        // Six months to a row. The rows are 0.46 of the box height apart, about 2.02 units, just
        // enough for the text boxes of 2 units not to overlap.
        const double y = box.top() + box.height() * (m < 6 ? 0.08 : 0.54);
        const QRectF swatch(x, y + u * 0.45, u * 1.1, u * 1.1);
        p.setPen(QPen(Qt::black, u * 0.05));
        p.setBrush(kMonthColors[size_t(m)]);
        p.drawRect(swatch);
        p.drawText(QRectF(swatch.right() + u * 0.4, y, column - u * 1.6, u * 2),
                   Qt::AlignVCenter | Qt::AlignLeft, QString::fromLatin1(kMonthNames[m]));
    }
}

} // namespace

QRectF barFace(const QRectF& area, const std::array<int, 12>& counts, int month) {
    const BarGeometry g = barGeometry(area, counts);
    const double height = g.plot.height() * counts[size_t(month)] / g.top;
    // Face and depth together are centred in the slot, so the side wall leaning to the right stays
    // within its own month.
    const double left = g.plot.left() + g.slot * month + (g.slot - g.width - g.depth) / 2;
    return QRectF(left, g.plot.bottom() - height, g.width, height);
}

QRectF pieDisc(const QRectF& area) {
    const QRectF plot = layout(area).plot;
    // The disc is at most 0.72 of the plot's height and starts 0.08 below its top. With the rim,
    // 0.14 of the disc's height, it reaches down to 0.90 of the plot at most.
    const double width = std::min(plot.width() * 0.62, plot.height() * 2.2);
    const double height = std::min(width * 0.5, plot.height() * 0.72);
    return QRectF(plot.center().x() - width / 2, plot.top() + plot.height() * 0.08, width, height);
}

namespace {

// How far the pie (its disc and the rim below it) reaches sideways at height y.
double pieHalfWidth(const QRectF& disc, double rim, double y) {
    const double a = disc.width() / 2, b = disc.height() / 2, cy = disc.center().y();
    // Vertical distance from the centre of the upper or lower ellipse, whichever is nearer;
    // between the two centres it is zero and the pie has its full width. With half axes 100 and
    // 50, a distance of 30 gives 80. At b or beyond the result is 0, which also keeps the square
    // root from going negative.
    const double off = y < cy ? cy - y : (y > cy + rim ? y - cy - rim : 0);
    return off >= b ? 0 : a * std::sqrt(1 - (off / b) * (off / b));
}

} // namespace

std::vector<PieMark> pieMarks(const QPaintDevice* device, const QRectF& area,
                              const std::array<int, 12>& counts) {
    const Layout l = layout(area);
    const double u = l.unit;
    const QRectF disc = pieDisc(area);
    // The same share of the disc's height as in drawPie(); the two must change together, or marks
    // and leader lines no longer meet the rim.
    const double rim = disc.height() * 0.14;
    const double total = std::accumulate(counts.begin(), counts.end(), 0.0);
    std::vector<PieMark> left, right;
    if (total <= 0)
        return {};
    double angle = 90.0;
    for (int m = 0; m < 12; ++m) {
        const double sweep = 360.0 * counts[size_t(m)] / total;
        const double middle = (angle - sweep / 2) * M_PI / 180.0;
        angle -= sweep;
        if (counts[size_t(m)] == 0)
            continue;
        const double c = std::cos(middle), s = std::sin(middle);
        const double drop = s < 0 ? rim : 0; // the lower half shows its rim below
        const QPointF edge(disc.center().x() + c * disc.width() / 2,
                           disc.center().y() - s * disc.height() / 2 + drop);
        const QSizeF size = markSize(device, counts[size_t(m)], u);
        const double y = disc.center().y() - s * (disc.height() / 2 + u * 1.6) + drop;
        const double x = disc.center().x() + c * (disc.width() / 2 + u * 1.4);
        if (c >= 0) {
            // Marks near twelve or six o'clock stay half a unit off the centre line, so the left
            // and right columns can't overlap and each can be spaced on its own.
            const double at = std::max(x, disc.center().x() + u * 0.5);
            right.push_back({m, QRectF(QPointF(at, y - size.height() / 2), size), edge});
        } else {
            const double at = std::min(x, disc.center().x() - u * 0.5);
            left.push_back(
                {m, QRectF(QPointF(at - size.width(), y - size.height() / 2), size), edge});
        }
    }
    // On each side, top to bottom: each mark at least a gap below the one
    // above; then back up from the legend, should the column run into it.
    const double gap = u * 0.25;
    const double top = l.title.bottom(), bottom = l.legend.top() - gap;
    for (std::vector<PieMark>* side : {&left, &right}) {
        auto& marks = *side;
        std::stable_sort(marks.begin(), marks.end(), [](const PieMark& a, const PieMark& b) {
            return a.box.top() < b.box.top();
        });
        for (size_t i = 0; i < marks.size(); ++i) {
            const double lowest = i == 0 ? top : marks[i - 1].box.bottom() + gap;
            if (marks[i].box.top() < lowest)
                marks[i].box.moveTop(lowest);
        }
        // Runs after the downward pass, so the limit above the legend has the last word. Going
        // from the bottom up, each mark is lifted only as far as the one below it requires, which
        // keeps order and gaps.
        for (size_t i = marks.size(); i-- > 0;) {
            const double highest = i + 1 == marks.size() ? bottom : marks[i + 1].box.top() - gap;
            if (marks[i].box.bottom() > highest)
                marks[i].box.moveBottom(highest);
        }
        // Moved up or down, a mark keeps clear of the disc and its rim beside it.
        for (PieMark& mark : marks) {
            // Takes the height at which the box is nearest the widest part of the pie: its bottom
            // edge above the centre, its top edge below the rim's centre, otherwise the full
            // width. This has to follow the vertical passes, since the clearance depends on the
            // final height; moving sideways doesn't disturb the gaps.
            const double y = mark.box.bottom() < disc.center().y()      ? mark.box.bottom()
                             : mark.box.top() > disc.center().y() + rim ? mark.box.top()
                                                                        : disc.center().y();
            const double clear = pieHalfWidth(disc, rim, y) + u * 0.6;
            if (side == &right)
                mark.box.moveLeft(std::max(mark.box.left(), disc.center().x() + clear));
            else
                mark.box.moveRight(std::min(mark.box.right(), disc.center().x() - clear));
        }
    }
    left.insert(left.end(), right.begin(), right.end());
    std::sort(left.begin(), left.end(),
              [](const PieMark& a, const PieMark& b) { return a.month < b.month; });
    return left;
}

void drawVisitChart(QPainter& p, const QRectF& area, const std::array<int, 12>& counts,
                    ChartKind kind) {
    const Layout l = layout(area);
    // The helpers change pen, brush and font freely; the restore() at the end gives the caller its
    // painter back as it was.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(area, Qt::white);
    // Title and foot shrink to the width they have: nothing is drawn outside the area.
    const QString title = QStringLiteral("Statistiche visite mensili");
    p.setFont(fittedFont(p.device(), title, l.unit * 2.0, true, l.title.width() - l.unit));
    p.setPen(kTitleColor);
    p.drawText(l.title, Qt::AlignCenter, title);
    if (kind == ChartKind::Bars)
        drawBars(p, area, counts);
    else
        drawPie(p, area, counts);
    drawLegend(p, l);
    const QString foot =
        QStringLiteral("Le statistiche si basano sugli ingressi effettivamente registrati "
                       "senza considerare l'identità dei visitatori.");
    p.setFont(fittedFont(p.device(), foot, l.unit * 1.1, true, l.foot.width() - l.unit));
    p.setPen(kFootColor);
    p.drawText(l.foot, Qt::AlignCenter, foot);
    p.restore();
}

} // namespace quarvenda
