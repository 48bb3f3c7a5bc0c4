/*
 * Lays out a visitor's card as a single A4 portrait page at fixed coordinates. The texts become
 * title and value pairs through visitorCardRows(), and the loop places each pair on its own row
 * between the heading and the footer.
 */
#include "VisitorCardReport.h"

#include "archive/core/VisitorCard.h"
#include "widgets/Palette.h"

namespace quarvenda {

PageDocument visitorCardReport(const VisitorTexts& texts, const QString& footer) {
    Page page;
    const QString arial = QStringLiteral("Arial");
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    page.pictures.push_back({QStringLiteral("imgLogo"),
                             QStringLiteral(":/pictures/scheda_logo.svg"), QRectF(3, 3, 17, 13)});
    page.boxes.push_back({QStringLiteral("txtTitolo"),
                          QStringLiteral("SCHEDA INFORMATIVA DEL VISITATORE"),
                          QRectF(23, 3, 165, 9), pageFont(arial, 16), Qt::white,
                          palette::kDarkOrange, Qt::AlignCenter});
    page.lines.push_back(
        {QStringLiteral("linSepara01"), QPointF(23, 16), QPointF(188, 16), Qt::black, 0.2});
    // The loop reads rows[0] to rows[23] without a bounds check, so visitorCardRows() must give at
    // least 24 rows.
    const auto rows = visitorCardRows(texts);
    for (int n = 1; n <= 24; ++n) {
        // Pads to two digits, so row 3 gets the names titCampo03 and txtCampo03.
        const QString two = QStringLiteral("%1").arg(n, 2, 10, QChar(u'0'));
        // Row 1 starts at 24 and row 24 at 254, ending at 260; a 25th would cross the line at 265.
        const double y = 24 + 10 * (n - 1);
        page.boxes.push_back({QStringLiteral("titCampo") + two, rows[n - 1].title,
                              QRectF(3, y, 52, 6), pageFont(arial, 9), Qt::white, palette::kTeal,
                              left});
        page.boxes.push_back({QStringLiteral("txtCampo") + two, rows[n - 1].value,
                              QRectF(60, y, 128, 6), pageFont(arial, 10), Qt::black,
                              Qt::transparent, left});
    }
    page.lines.push_back(
        {QStringLiteral("linSepara02"), QPointF(3, 265), QPointF(188, 265), Qt::black, 0.2});
    page.boxes.push_back({QStringLiteral("txtCalce"), footer, QRectF(3, 269, 185, 6),
                          pageFont(arial, 10), Qt::white, palette::kDarkOrange, Qt::AlignCenter});
    return {QStringLiteral("Scheda informativa"), a4(QPageLayout::Portrait), {page}};
}

} // namespace quarvenda
