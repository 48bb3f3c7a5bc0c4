/*
 * Draws pages described in millimetres, either one after another on a paged device or singly into
 * an image. Both routes work out a scale in dots per millimetre and hand each page to drawPage,
 * which alone knows how the parts look, so print and image agree. Fonts are the exception: they
 * are set in points and scale with the resolution the target reports.
 */
#include "Page.h"

#include "common/Progress.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include <cmath>

namespace quarvenda {

namespace {

// Gives the first match, or null if there is none. The pointer leads into the vector, so it holds
// only while the vector is unchanged.
template <class Item> const Item* byName(const std::vector<Item>& items, const QString& name) {
    for (const Item& item : items)
        if (item.name == name)
            return &item;
    return nullptr;
}

// Fills a triangle as wide at its base as it is long, in the colour of the painter's current pen,
// so the pen must be set first. A tip at (10, 0) coming from (0, 0) with size 3 has its base
// corners at (7, 1.5) and (7, -1.5).
void drawArrowhead(QPainter& p, QPointF tip, QPointF from, double size) {
    const QPointF d = tip - from;
    const double length = std::hypot(d.x(), d.y());
    // A line of no length has no direction, and the division below would be by zero.
    if (length <= 0)
        return;
    const QPointF unit = d / length;
    const QPointF normal(-unit.y(), unit.x());
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(tip - unit * size + normal * size * 0.5);
    head.lineTo(tip - unit * size - normal * size * 0.5);
    head.closeSubpath();
    p.fillPath(head, p.pen().color());
}

// The longest beginning of the text that fits the width: what passes the
// edge is left out, not merely hidden, so a PDF holds only what shows.
QString fittingText(const QString& text, const QFontMetricsF& metrics, double width) {
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    qsizetype fits = 0;
    // Grows the beginning by one character at a time and stops at the first that is too wide; if
    // even one character does not fit, the result is empty.
    for (qsizetype n = 1; n <= text.size(); ++n) {
        if (metrics.horizontalAdvance(text.left(n)) > width)
            break;
        fits = n;
    }
    return text.left(fits);
}

} // namespace

const PageBox* Page::box(const QString& name) const {
    return byName(boxes, name);
}
const PageLine* Page::line(const QString& name) const {
    return byName(lines, name);
}

// The margins leave 190 by 277 mm to draw on in portrait.
QPageLayout a4(QPageLayout::Orientation orientation) {
    return QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

QFont pageFont(const QString& family, double points, bool bold) {
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    // The hint guides Qt's choice of a substitute where the family is not installed, keeping
    // fixed-width text in a fixed-width face.
    if (family.startsWith(u"Courier"))
        f.setStyleHint(QFont::TypeWriter);
    else
        f.setStyleHint(QFont::SansSerif);
    return f;
}

// Paints in layers, later over earlier: pictures, drawings, boxes, lines. A box with a visible
// fill therefore covers a picture beneath it, while lines stay on top.
void drawPage(QPainter& p, const Page& page, double dotsPerMm) {
    auto rect = [dotsPerMm](const QRectF& mm) {
        return QRectF(mm.x() * dotsPerMm, mm.y() * dotsPerMm, mm.width() * dotsPerMm,
                      mm.height() * dotsPerMm);
    };
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    for (const PagePicture& picture : page.pictures) {
        QSvgRenderer svg(picture.resource);
        svg.setAspectRatioMode(Qt::KeepAspectRatio);
        svg.render(&p, rect(picture.mm));
    }
    for (const PageDrawing& drawing : page.drawings) {
        // A drawing may change the painter as it likes; save and restore keep that from the parts
        // after it.
        p.save();
        drawing.draw(p, rect(drawing.mm));
        p.restore();
    }
    for (const PageBox& box : page.boxes) {
        const QRectF r = rect(box.mm);
        if (box.fill.alpha() > 0)
            p.fillRect(r, box.fill);
        if (box.frame.alpha() > 0) {
            p.setPen(QPen(box.frame, 0.3 * dotsPerMm));
            p.setBrush(Qt::NoBrush);
            p.drawRect(r);
        }
        if (box.text.isEmpty())
            continue;
        p.save();
        p.setFont(box.font);
        p.setPen(box.color);
        // A small inner margin, as a memo keeps its text off its border.
        const QRectF inner = r.adjusted(0.5 * dotsPerMm, 0, -0.5 * dotsPerMm, 0);
        // Measured against the painter's own device, since the same point size takes a different
        // number of dots on a printer and on an image.
        p.drawText(inner, int(box.align) | Qt::TextSingleLine,
                   fittingText(box.text, QFontMetricsF(box.font, p.device()), inner.width()));
        p.restore();
    }
    for (const PageLine& line : page.lines) {
        const QPointF from = line.from * dotsPerMm, to = line.to * dotsPerMm;
        p.setPen(QPen(line.color, line.widthMm * dotsPerMm, line.style, Qt::FlatCap));
        p.drawLine(from, to);
        p.setPen(QPen(line.color, line.widthMm * dotsPerMm));
        const double head = 3.0 * dotsPerMm;
        if (line.arrowAtStart)
            drawArrowhead(p, from, to, head);
        if (line.arrowAtEnd)
            drawArrowhead(p, to, from, head);
    }
    p.restore();
}

// The painter must already be active on the device. A stop is noticed only between pages and
// returns false, with the pages drawn so far left on the device.
bool drawDocument(QPainter& painter, QPagedPaintDevice& device, const PageDocument& document,
                  Progress* progress) {
    const double dotsPerMm = device.logicalDpiX() / 25.4;
    for (qsizetype i = 0; i < document.pageCount(); ++i) {
        if (progress && progress->stopped())
            return false;
        // The device starts with its first page open, so a new one is asked for only from the
        // second on.
        if (i > 0)
            device.newPage();
        // A page made on demand lives only while it is drawn, so a long document never sits in
        // memory whole.
        if (document.makePage)
            drawPage(painter, document.makePage(i), dotsPerMm);
        else
            drawPage(painter, document.pages[size_t(i)], dotsPerMm);
        if (progress)
            progress->advance(1);
    }
    return true;
}

QImage renderPage(const PageDocument& document, int page, double dotsPerInch) {
    const double dotsPerMm = dotsPerInch / 25.4;
    const QRectF sheet = document.layout.fullRectPoints();
    // Points are 1/72 inch: a sheet of 595 by 842 points at 96 dots per inch becomes an image of
    // 793 by 1123 pixels.
    const QSizeF mm = sheet.size() * 25.4 / 72.0;
    QImage image(
        QSize(int(std::lround(mm.width() * dotsPerMm)), int(std::lround(mm.height() * dotsPerMm))),
        QImage::Format_ARGB32);
    // Must be set before painting, as fonts in points take their size from the image's resolution.
    image.setDotsPerMeterX(int(std::lround(dotsPerMm * 1000)));
    image.setDotsPerMeterY(int(std::lround(dotsPerMm * 1000)));
    image.fill(Qt::white);
    QPainter painter(&image);
    const QMarginsF margins = document.layout.margins(QPageLayout::Millimeter);
    // Page positions count from the inner corner of the margins, while the image covers the full
    // sheet, so the origin is moved in.
    painter.translate(margins.left() * dotsPerMm, margins.top() * dotsPerMm);
    drawPage(painter, document.page(page), dotsPerMm);
    return image;
}

} // namespace quarvenda
