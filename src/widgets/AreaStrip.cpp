/*
 * Paints a rounded gradient strip with a magnifier, the product name and, when there is one, the
 * name of an area. That name lives in m_area: setArea replaces it and asks for a repaint, and
 * paintEvent scales the mark and the text from the strip's height.
 */
#include "AreaStrip.h"

#include "Palette.h"

#include <QPainter>
#include <QPainterPath>

namespace quarvenda {

AreaStrip::AreaStrip(const QString& name, const QString& area, QWidget* parent)
    : QWidget(parent), m_area(area) {
    setObjectName(name);
}

void AreaStrip::setArea(const QString& area) {
    m_area = area;
    update();
}

void AreaStrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    QLinearGradient sky(r.topLeft(), r.topRight());
    sky.setColorAt(0, QColor(0x16, 0x3f, 0x7a));
    sky.setColorAt(0.6, palette::kDeepBlue);
    sky.setColorAt(1, palette::kBlue);
    QPainterPath shape;
    shape.addRoundedRect(r, 8, 8);
    p.fillPath(shape, sky);

    // The magnifier of the product's mark, sized to the strip.
    const double h = r.height();
    const QPointF centre(h * 0.62, h * 0.47);
    p.setPen(QPen(Qt::white, h * 0.07));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, h * 0.2, h * 0.2);
    p.setPen(QPen(QColor(0xff, 0xc1, 0x4d), h * 0.09, Qt::SolidLine, Qt::RoundCap));
    // The handle starts about 0.18 of the height from the centre, inside the ring's radius of 0.2,
    // so the two join.
    p.drawLine(centre + QPointF(h * 0.13, h * 0.13), centre + QPointF(h * 0.27, h * 0.27));

    QFont product(QStringLiteral("Liberation Sans"));
    product.setPixelSize(int(h * 0.44));
    product.setBold(true);
    p.setFont(product);
    p.setPen(Qt::white);
    const QRectF productBox(h * 1.1, 0, r.width(), h);
    QRectF used;
    // used receives the box the name really took, which places the area text after it.
    p.drawText(productBox, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Quarvenda"), &used);
    if (m_area.isEmpty())
        return;
    QFont area(QStringLiteral("Liberation Sans"));
    area.setPixelSize(int(h * 0.3));
    p.setFont(area);
    p.setPen(QColor(0xdc, 0xe8, 0xf7));
    // At a height of 50 the area starts 20 pixels after the name and its box ends 10 short of the
    // right edge.
    p.drawText(QRectF(used.right() + h * 0.4, 0, r.width() - used.right() - h * 0.6, h),
               Qt::AlignLeft | Qt::AlignVCenter, m_area);
}

} // namespace quarvenda
