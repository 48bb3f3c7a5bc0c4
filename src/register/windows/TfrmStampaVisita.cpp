/*
 * Asks for a last confirmation over the visit form, then builds the two-copy visit card and prints
 * it. The card's texts and code are kept as the window's own members from construction on, so the
 * print shows the visit as it stood when the window was made. Annulla rejects the dialog with
 * nothing printed; Stampa leads to btnStampaClick, which makes the page, hands it to the printer
 * and accepts.
 */
#include "TfrmStampaVisita.h"

#include "VisitCardReport.h"
#include "common/Dates.h"
#include "widgets/FormKit.h"
#include "widgets/Palette.h"
#include "widgets/PictureLabel.h"
#include "widgets/Printing.h"

#include <QLabel>
#include <QPushButton>

namespace quarvenda {

TfrmStampaVisita::TfrmStampaVisita(const Services& services, QWidget* parent,
                                   const VisitTexts& card, const QString& code)
    : PerUseWindow(QStringLiteral("TfrmStampaVisita"), QStringLiteral("Stampa scheda corrente"),
                   QSize(364, 287), {palette::kSkyLight, palette::kSkyDark}, services, parent),
      m_card(card), m_code(code) {
    // The geometry below is fixed for the 364 by 287 window: the box runs from 12 to 352 across,
    // leaving 12 on either side, and the right button ends at 352 too, in line with the box. A
    // change of size means changing all of these.
    centreOnOpener(); // over the visit form
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("shpRiquadro"));
    box->setGeometry(12, 12, 340, 215);
    box->setAttribute(Qt::WA_StyledBackground);
    palette::setRoundedBackground(box, Qt::white, 8, palette::kBorder);

    buildNotice(box);

    auto* annulla = addButton(this, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"),
                              QRect(12, 240, 120, 34));
    auto* stampa = addButton(this, QStringLiteral("btnStampa"), QStringLiteral("Stampa"),
                             QRect(232, 240, 120, 34));
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(stampa, &QPushButton::clicked, this, &TfrmStampaVisita::btnStampaClick);
}

// What the print will do, and how to go on or give up.
void TfrmStampaVisita::buildNotice(QWidget* box) {
    QFont titleFont(QStringLiteral("Verdana"), 16);
    titleFont.setBold(true);
    auto* title =
        addLabel(box, QStringLiteral("lblTitolo"), QStringLiteral("Stampa scheda corrente"),
                 QRect(10, 8, 320, 30), titleFont, Qt::AlignCenter);
    palette::setTextColor(title, QColor(0xa5, 0x2a, 0x2a)); // brown
    const QFont text(QStringLiteral("Verdana"), 9);
    const char* const above[] = {"Questa operazione provvederà a",
                                 "stampare la scheda corrente su carta",
                                 "con i dati immessi dall'utente."};
    // Tops at 42, 60 and 78, so the last line ends at 96, just above the separator at 100. The
    // texts hold accented letters, hence fromUtf8.
    for (int i = 0; i < 3; ++i)
        addLabel(box, QStringLiteral("lblTesto%1").arg(i + 1), QString::fromUtf8(above[i]),
                 QRect(10, 42 + i * 18, 320, 18), text, Qt::AlignCenter);
    auto* separator = new QWidget(box);
    separator->setObjectName(QStringLiteral("shpSepara"));
    separator->setGeometry(20, 100, 300, 2);
    separator->setAttribute(Qt::WA_StyledBackground);
    palette::setRoundedBackground(separator, palette::kSlateGrey, 1);
    auto* printer = new PictureLabel(QStringLiteral("imgStampante"),
                                     QStringLiteral(":/pictures/tb_stampa.svg"), box);
    printer->setGeometry(16, 122, 56, 56);
    const char* const below[] = {"Premere il pulsante Stampa per", "dare avvio alla stampa oppure",
                                 "premere Annulla per annullare", "l'operazione."};
    // Four lines from 112 to 192, starting at 84 to clear the picture, whose right edge is at 72.
    for (int i = 0; i < 4; ++i)
        addLabel(box, QStringLiteral("lblIstruzioni%1").arg(i + 1), QString::fromUtf8(below[i]),
                 QRect(84, 112 + i * 20, 246, 20), text);
}

void TfrmStampaVisita::btnStampaClick() {
    // Date and time are read at the click, so the footer gives the moment of printing, not of
    // opening.
    const PageDocument card = visitCardReport(
        m_card, printedAt(m_services.clock->today(), m_services.clock->now()), m_code);
    printOrWarn(m_services, this, card);
    accept();
}

} // namespace quarvenda
