/*
 * Offers the way into the visit register by year and into the monthly charts. Moving on is done by
 * closing: a button sets m_next through setNext and closes the window, and onClose asks the router
 * for the window that m_next names. Each showing sets m_next back to Avvio, so a plain close
 * returns there. A scanned tax code takes the same path as the year button, with the current year,
 * and is then passed on.
 */
#include "TfrmMenuRegistro.h"

#include "QuickExitDesk.h"
#include "RegisterHelp.h"
#include "common/DataFolder.h"
#include "common/Text.h"
#include "register/core/TSchedaVisita.h"
#include "register/core/VisitRules.h"
#include "widgets/FocusHighlight.h"
#include "widgets/FormKit.h"
#include "widgets/KeyRules.h"
#include "widgets/MarkerLabel.h"
#include "widgets/Palette.h"
#include "widgets/PictureButton.h"
#include "widgets/PictureLabel.h"
#include "widgets/TfrmGuida.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quarvenda {

TfrmMenuRegistro::TfrmMenuRegistro(const Services& services, Router& router,
                                   OpenRegister openRegister, ExitDesk* exitDesk)
    : ResidentWindow(QStringLiteral("TfrmMenuRegistro"),
                     QStringLiteral(" Quarvenda - Archivio Visite"), services, router),
      m_openRegister(std::move(openRegister)) {
    QWidget* p = panel();
    buildHeading(p);
    buildYearSection(p);
    buildStatisticsSection(p);
    buildFoot(p, exitDesk);
    // Starts from the default of m_next. setNext writes to this label, so it must not be called
    // before this point.
    m_lblMemory = new MarkerLabel(p, markerWord(m_next));
}

void TfrmMenuRegistro::buildHeading(QWidget* p) {
    auto* titolo = new PictureLabel(QStringLiteral("imgTitolo"),
                                    QStringLiteral(":/pictures/banner_registro.svg"), p);
    titolo->setGeometry(0, 10, 995, 70);

    auto* info =
        addLabel(p, QStringLiteral("lblInformazioni"),
                 QStringLiteral("In questo ambiente è possibile registrare gli ingressi e "
                                "le uscite dei Visitatori e visualizzare grafici statistici "
                                "delle visite mensili."),
                 QRect(0, 96, 995, 54), verdanaBold(11), Qt::AlignCenter);
    info->setWordWrap(true);
    info->setStyleSheet(QStringLiteral("color: white; background: %1; border-radius: 8px;"
                                       " padding: 4px 24px;")
                            .arg(palette::css(palette::kNavy)));
}

// The key rules only limit what can be entered. The edit may still be empty or hold fewer than
// four digits, so btnApriFattureClick checks the text again.
void TfrmMenuRegistro::buildYearSection(QWidget* p) {
    addSection(p, QStringLiteral("shpFatture"), QString(), QRect(140, 200, 715, 170));
    addLabel(p, QStringLiteral("intAnnoFatture"),
             QStringLiteral("Registrazione ingressi e uscite:"), QRect(170, 215, 600, 30),
             verdanaBold(13))
        ->setStyleSheet(QStringLiteral("color: %1;").arg(palette::css(palette::kNavy)));
    addLabel(p, QStringLiteral("titAnnoFatture"), QStringLiteral("Anno:"), QRect(250, 275, 90, 40),
             verdanaBold(13), Qt::AlignRight | Qt::AlignVCenter);
    m_txtAnnoFatture =
        addEdit(p, QStringLiteral("txtAnnoFatture"), 4, QRect(355, 275, 110, 40), verdanaBold(14));
    m_txtAnnoFatture->setAlignment(Qt::AlignCenter);
    FocusHighlight::attach(m_txtAnnoFatture);
    auto* apriFatture = addButton(p, QStringLiteral("btnApriFatture"), QStringLiteral("Apri"),
                                  QRect(505, 275, 160, 40));
    apriFatture->setFont(verdanaBold(12));

    DigitOnlyFilter::install(m_txtAnnoFatture);
    TextRule::install(m_txtAnnoFatture, {FieldRule::Digits});
    ReturnChain::link(m_txtAnnoFatture, apriFatture);
    connect(apriFatture, &QPushButton::clicked, this, &TfrmMenuRegistro::btnApriFattureClick);
}

void TfrmMenuRegistro::buildStatisticsSection(QWidget* p) {
    addSection(p, QStringLiteral("shpRiepStats"), QString(), QRect(140, 400, 715, 130));
    addLabel(p, QStringLiteral("intAnnoRiepStats"),
             QStringLiteral("Grafici statistici visite mensili:"), QRect(170, 415, 600, 30),
             verdanaBold(13))
        ->setStyleSheet(QStringLiteral("color: %1;").arg(palette::css(palette::kNavy)));
    auto* apriStats = addButton(p, QStringLiteral("btnApriRiepStats"), QStringLiteral("Apri"),
                                QRect(505, 465, 160, 40));
    apriStats->setFont(verdanaBold(12));
    connect(apriStats, &QPushButton::clicked, this, &TfrmMenuRegistro::btnApriRiepStatsClick);
}

// The quick exit field is kept in no member: the panel is its parent and deletes it. It fits
// between the pictures, as guida ends at 140 + 150 = 290, the caption starts at 298, the edit ends
// at 445 + 250 = 695 and esci starts at 705. The answer line at 645 lies below both pictures,
// which end at 580 + 55 = 635.
void TfrmMenuRegistro::buildFoot(QWidget* p, ExitDesk* exitDesk) {
    auto* guida =
        new PictureButton(QStringLiteral("imgGuida"), QStringLiteral(":/pictures/guida.svg"), p);
    guida->setGeometry(140, 580, 150, 55);
    auto* esci =
        new PictureButton(QStringLiteral("imgEsci"), QStringLiteral(":/pictures/esci.svg"), p);
    esci->setGeometry(705, 580, 150, 55);

    // Between the two pictures, where the operator is when visitors leave.
    if (exitDesk)
        new QuickExitField(
            *exitDesk, p,
            {QRect(298, 594, 140, 28), QRect(445, 594, 250, 28), QRect(300, 645, 555, 24)});

    // No setNext here: m_next still holds the Avvio that onShow gave it.
    connect(esci, &PictureButton::clicked, this, &QWidget::close);
    connect(guida, &PictureButton::clicked, this,
            [this] { openHelp(m_services, this, registerHelp()); });
}

// A year typed before is not kept; each showing proposes the current one.
void TfrmMenuRegistro::onShow() {
    m_txtAnnoFatture->setText(QString::number(m_services.clock->today().year()));
    setNext(RegisterMenuNext::Avvio);
    m_txtAnnoFatture->setFocus();
}

// The one place that changes m_next after construction, so that the label and the value stay in
// step.
void TfrmMenuRegistro::setNext(RegisterMenuNext next) {
    m_next = next;
    m_lblMemory->setText(markerWord(next));
}

// There is no default branch: a new value of RegisterMenuNext needs its own case, or the menu
// would close without showing another window.
void TfrmMenuRegistro::onClose() {
    switch (m_next) {
    case RegisterMenuNext::Avvio:
        m_router.showResident(Resident::Avvio);
        break;
    case RegisterMenuNext::Registro:
        m_router.showResident(Resident::Registro);
        break;
    case RegisterMenuNext::Statistiche:
        m_router.showResident(Resident::Statistiche);
        break;
    }
}

// A text that typedYear refuses leaves the menu open, with the focus back on the year.
void TfrmMenuRegistro::btnApriFattureClick() {
    const std::optional<QString> year = typedYear(m_txtAnnoFatture->text());
    if (!year) {
        m_services.messages->typed(this, MessageKind::Warning, kYearWarning);
        m_txtAnnoFatture->setFocus();
        return;
    }
    openYear(*year);
}

// The order matters. The visit form gets its file and caption before it is shown, and m_next is
// set before close because onClose reads it. The year 2024 gives a caption that ends in "anno
// 2024".
void TfrmMenuRegistro::openYear(const QString& year) {
    m_openRegister(m_services.folder.file(yearFileName(year)),
                   QStringLiteral(" Quarvenda - Archivio Visite anno ") + year);
    setNext(RegisterMenuNext::Registro);
    close();
}

// The year comes from the clock, whatever the edit holds. The scan is passed on last because the
// visit form blanks its card when it is shown, which would wipe a card filled earlier. Without a
// forward the form just opens.
void TfrmMenuRegistro::takeTaxCode(const ScannedTaxCode& scan) {
    openYear(QString::number(m_services.clock->today().year()));
    if (m_forwardScan)
        m_forwardScan(scan);
}

void TfrmMenuRegistro::btnApriRiepStatsClick() {
    setNext(RegisterMenuNext::Statistiche);
    close();
}

} // namespace quarvenda
