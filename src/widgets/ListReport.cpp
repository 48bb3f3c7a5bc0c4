#include "ListReport.h"

#include "Palette.h"

namespace quarvenda {

namespace {

constexpr double kPageHeightMm = 210.0 - 20.0; // inside the margins
constexpr double kBandMm = 8.0;

// One line of Courier New at that size: 12.822 units of 1/96 inch at 8 points.
double lineMm(const ListReportLook& look) {
    return 12.822 / 96.0 * 25.4 * look.linePoints / 8.0;
}

PageBox band(const char* name, const QString& text, double y, const QFont& font) {
    return {QString::fromLatin1(name), text,           QRectF(2, y, 273, 5), font, Qt::white,
            palette::kSlateGrey,       Qt::AlignCenter};
}

} // namespace

int listLinesPerPage(const ListReportLook& look) {
    return int((kPageHeightMm - 2 * kBandMm) / lineMm(look));
}

PageDocument listReport(const QString& title, const LineList& lines, const QString& date,
                        const ListReportLook& look) {
    // Thousands of pages for a year: each is made when it is drawn. The lines
    // are shared with the caller's list, not copied.
    PageDocument document{title, a4(QPageLayout::Landscape), {}};
    const int perPage = listLinesPerPage(look);
    document.madePages = std::max<qsizetype>(1, (lines.size() + perPage - 1) / perPage);
    document.makePage = [title, lines, perPage, step = lineMm(look),
                         titleFont = pageFont(QStringLiteral("Verdana"), 9, true),
                         lineFont = pageFont(QStringLiteral("Courier New"), look.linePoints),
                         footFont = pageFont(QStringLiteral("Verdana"), 8, true),
                         foot = QStringLiteral("Stampa eseguita in data ") + date](qsizetype page) {
        Page sheet;
        sheet.boxes.push_back(band("txtTitolo", title, 1.5, titleFont));
        const qsizetype first = page * perPage;
        const qsizetype last = std::min<qsizetype>(lines.size(), first + perPage);
        for (qsizetype i = first; i < last; ++i)
            sheet.boxes.push_back({QStringLiteral("txtRiepilogo"), lines.at(i),
                                   QRectF(3, kBandMm + double(i - first) * step, 273, step),
                                   lineFont});
        sheet.boxes.push_back(band("txtPagina", foot, kPageHeightMm - kBandMm + 1.5, footFont));
        return sheet;
    };
    return document;
}

} // namespace quarvenda
