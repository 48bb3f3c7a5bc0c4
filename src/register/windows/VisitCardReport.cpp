/*
 * Lays out the visit card as one A4 portrait page, with positions in millimetres. visitCardReport
 * calls addCopy twice with the same texts, shifted down by `dy`, then adds the cut line and the
 * footer band itself. The suffix, _A or _B, keeps the names of the two copies' items apart.
 */
#include "VisitCardReport.h"

#include "common/Text.h"
#include "register/core/VisitCard.h"
#include "widgets/Palette.h"
#include "widgets/QrCode.h"

namespace quarvenda {

namespace {

// Everything of a copy, `dy` millimetres down the page.
void addCopy(Page& page, const VisitTexts& texts, double dy, const char* suffix,
             const char* copyText, const QString& code) {
    const QFont title = pageFont(QStringLiteral("Arial"), 9);
    const QFont row = pageFont(QStringLiteral("Arial"), 7);
    const QString s = QString::fromLatin1(suffix);
    const bool upper = s == u"_A";
    page.boxes.push_back({QStringLiteral("shpArcata") + s, QString(), QRectF(1, 1 + dy, 188, 5.8),
                          title, Qt::black, palette::kLightSteelBlue});
    page.boxes.push_back({upper ? QStringLiteral("titArcataSup") : QStringLiteral("titArcataInf"),
                          QStringLiteral("SCHEDA RIEPILOGATIVA INGRESSO E USCITA VISITATORE"),
                          QRectF(2, 2 + dy, 185.8, 4.2), title, Qt::black, Qt::transparent,
                          Qt::AlignCenter});
    // Rows count from 1 while fields count from 0: field 0 is row 01, named shpRiga01_A in the
    // upper copy, with its top at 2 + 5 = 7. Rows are 5 apart and 4.6 high, which leaves a gap of
    // 0.4.
    for (int f = 0; f < TSchedaVisita::FieldCount; ++f) {
        const int r = f + 1;
        const QString n = QStringLiteral("%1").arg(r, 2, 10, QChar(u'0'));
        page.boxes.push_back({QStringLiteral("shpRiga") + n + s, QString(),
                              QRectF(1, 2 + 5 * r + dy, 188, 4.6), row, Qt::black, Qt::transparent,
                              Qt::AlignLeft | Qt::AlignVCenter, Qt::black});
        // Labels are picked by field number, so kVisitCardLabels must keep the order of the fields
        // and have an entry for each.
        page.boxes.push_back({QStringLiteral("titRiga") + n + s,
                              QString::fromUtf8(kVisitCardLabels[f]),
                              QRectF(2, 2.5 + 5 * r + dy, 37.8, 3.5), row});
        page.boxes.push_back({QStringLiteral("txt") + TSchedaVisita::layout().name(f) + s,
                              trimText(texts[f]), QRectF(44, 2.5 + 5 * r + dy, 144, 3.5), row});
    }
    // The column line starts with row 01 at 7 and ends at 86.6, the foot of a sixteenth row (2 +
    // 80 + 4.6). Its length is fixed and does not follow FieldCount.
    page.lines.push_back({QStringLiteral("linColonna") + s, QPointF(42, 7 + dy),
                          QPointF(42, 7 + 79.6 + dy), Qt::black, 0.2});
    page.boxes.push_back({QStringLiteral("txtCopia") + s, QString::fromLatin1(copyText),
                          QRectF(109, 89 + dy, 80, 5.8), title, Qt::black, palette::kLightSteelBlue,
                          Qt::AlignCenter});
    // A card not yet saved has no code and ends here, so anything both kinds of card need must be
    // added above.
    if (code.isEmpty())
        return;
    // The visit's code, for the exit in one scan: a QR code in the free corner
    // below the rows, with blank around it, and its text beneath for a desk
    // without a scanner.
    page.drawings.push_back(
        qrDrawing(QStringLiteral("imgCodice") + s, code, QRectF(3, 88.2 + dy, 8, 8)));
    // The QR code ends at 96.2 and this text runs from 97.8 to 100.4, still above the cut line at
    // 102.
    page.boxes.push_back({QStringLiteral("txtCodice") + s, code, QRectF(3, 97.8 + dy, 40, 2.6),
                          pageFont(QStringLiteral("Arial"), 6)});
}

} // namespace

PageDocument visitCardReport(const VisitTexts& texts, const QString& footer, const QString& code) {
    Page page;
    addCopy(page, texts, 0, "_A", "COPIA PER VISITATORE", code);
    page.lines.push_back({QStringLiteral("linTaglio"), QPointF(0, 102), QPointF(190, 102),
                          Qt::black, 0.3, Qt::DashLine, true, true});
    // A shift of 108 puts the lower copy's title band at 109, 7 below the cut, and its code text
    // ends at 208.4, well clear of the footer at 270.
    addCopy(page, texts, 108, "_B", "COPIA PER ENTE", code);
    page.boxes.push_back({QStringLiteral("shpCalce"), QString(), QRectF(1, 270, 188, 5.8), QFont(),
                          Qt::black, palette::kGold});
    page.boxes.push_back({QStringLiteral("txtCalce"), footer, QRectF(2, 271, 185.8, 4.2),
                          pageFont(QStringLiteral("Arial"), 8), Qt::black, Qt::transparent,
                          Qt::AlignCenter});
    return {QStringLiteral("Scheda visita"), a4(QPageLayout::Portrait), {page}};
}

} // namespace quarvenda
