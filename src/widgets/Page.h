#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QRectF>
#include <QString>

#include <functional>
#include <vector>

class QPainter;
class QPagedPaintDevice;

namespace quarvenda {

class Progress;

// A text in a box, placed in millimetres from the top left corner of the
// printable area. The text stays on one line: what passes the box's edge is
// cut, never wrapped or shrunk.
struct PageBox {
    QString name;
    QString text;
    QRectF mm;
    QFont font;
    QColor color = Qt::black;
    QColor fill = Qt::transparent;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    QColor frame = Qt::transparent;
};

// A straight line, optionally with an arrowhead at either end.
struct PageLine {
    QString name;
    QPointF from, to; // mm
    QColor color = Qt::black;
    double widthMm = 0.3;
    Qt::PenStyle style = Qt::SolidLine;
    bool arrowAtStart = false;
    bool arrowAtEnd = false;
};

// A picture from the resources, kept in proportion inside its place.
struct PagePicture {
    QString name;
    QString resource;
    QRectF mm;
};

// Anything drawn by a routine of its own into its place, such as a chart.
struct PageDrawing {
    QString name;
    QRectF mm;
    std::function<void(QPainter&, const QRectF&)> draw; // the place in device units
};

struct Page {
    std::vector<PageBox> boxes;
    std::vector<PageLine> lines;
    std::vector<PagePicture> pictures;
    std::vector<PageDrawing> drawings;

    // The first box of that name, or null.
    const PageBox* box(const QString& name) const;
    const PageLine* line(const QString& name) const;
};

// What a printout is: the paper and its pages, built once and drawn on
// paper, a PDF or an image alike.
struct PageDocument {
    QString title;
    QPageLayout layout;
    std::vector<Page> pages;
    // A long document is made page by page as it is drawn and never held
    // whole: `pages` then stays empty and `makePage` makes each of `madePages`.
    qsizetype madePages = 0;
    std::function<Page(qsizetype)> makePage = {};

    qsizetype pageCount() const { return makePage ? madePages : qsizetype(pages.size()); }
    Page page(qsizetype i) const { return makePage ? makePage(i) : pages.at(size_t(i)); }
};

// A4 with 10 mm margins on every side.
QPageLayout a4(QPageLayout::Orientation orientation);

// A font by family and size; where the family is missing the hint picks a
// look-alike (a fixed pitch for Courier New).
QFont pageFont(const QString& family, double points, bool bold = false);

void drawPage(QPainter& painter, const Page& page, double dotsPerMm);
// Draws every page, asking the device for a new page between them; with a
// progress, counts the pages and gives up between two pages when asked to
// stop (false).
bool drawDocument(QPainter& painter, QPagedPaintDevice& device, const PageDocument& document,
                  Progress* progress = nullptr);
// One page as a picture of the whole sheet, margins included.
QImage renderPage(const PageDocument& document, int page, double dotsPerInch);

} // namespace quarvenda
