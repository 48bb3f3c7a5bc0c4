/*
 * Lays out the start menu from tables and connects its pictures. The decorations become plain
 * labels; the three columns and the corner icons become buttons. A click in a column goes through
 * goTo(), which shows the area and hides the menu. The corner icons open their windows on top of
 * it, except the exit icon, which closes the menu and so leads through onClose() to the automatic
 * backup and the end of the program.
 */
#include "TfrmAvvio.h"

#include "Application.h"
#include "OverviewHelp.h"
#include "TfrmInfo.h"
#include "TfrmSplash.h"
#include "backup/windows/AutoBackup.h"
#include "backup/windows/TfrmBackup.h"
#include "privacy/windows/TfrmPrivacy.h"
#include "widgets/PictureButton.h"
#include "widgets/PictureLabel.h"
#include "widgets/TfrmGuida.h"

namespace quarvenda {

const QString kMakerSite = QStringLiteral("https://www.quarvenda.it");

namespace {

// `said` comes last and has a default, so that entries with nothing to announce can leave it out.
struct Picture {
    const char* name;
    const char* resource;
    QRect place;
    const char* said = nullptr; // what a screen reader says of it
};

// Each area is reached by its photograph, its button and its description
// alike; Tab stops at the button alone.
struct Column {
    Resident area;
    Picture photo, button, description;
};

// Left edges of the columns, 315 apart: pictures 300 wide with a gap of 15. The last column ends
// at 662 + 300 = 962.
constexpr int kColumnX[] = {32, 347, 662};

// In each column the button is 260 wide and starts 20 further in, which centres it under the
// photograph: 20 + 260 + 20 = 300. Only the button has a spoken name, so a screen reader does not
// get the same name three times. A new area needs one more entry here and one more left edge
// above.
const Column kColumns[] = {
    {Resident::Anagrafica,
     {"imgAnagrafica", ":/pictures/foto_anagrafica.svg", {kColumnX[0], 135, 300, 200}},
     {"btnAnagrafica",
      ":/pictures/btn_anagrafica.svg",
      {kColumnX[0] + 20, 355, 260, 56},
      "Archivio Anagrafico"},
     {"infAnagrafica", ":/pictures/inf_anagrafica.svg", {kColumnX[0], 430, 300, 110}}},
    {Resident::MenuRegistro,
     {"imgRegistro", ":/pictures/foto_registro.svg", {kColumnX[1], 135, 300, 200}},
     {"btnRegistro",
      ":/pictures/btn_registro.svg",
      {kColumnX[1] + 20, 355, 260, 56},
      "Archivio Visite"},
     {"infRegistro", ":/pictures/inf_registro.svg", {kColumnX[1], 430, 300, 110}}},
    {Resident::MenuRiepilogo,
     {"imgRiepilogo", ":/pictures/foto_riepilogo.svg", {kColumnX[2], 135, 300, 200}},
     {"btnRiepilogo",
      ":/pictures/btn_riepilogo.svg",
      {kColumnX[2] + 20, 355, 260, 56},
      "Riepiloghi e statistiche delle visite"},
     {"infRiepilogo", ":/pictures/inf_riepilogo.svg", {kColumnX[2], 430, 300, 110}}},
};

const Picture kDecorations[] = {
    {"imgLogo", ":/pictures/logo.svg", {215, 14, 60, 60}},
    {"imgTitolo", ":/pictures/titolo.svg", {285, 10, 440, 64}},
    {"imgSottotitolo", ":/pictures/sottotitolo.svg", {180, 84, 635, 30}},
};

// Works for any widget class whose constructor takes a name, a picture resource and a parent. The
// parent owns the result, so callers may drop the pointer.
template <class Widget> Widget* place(const Picture& picture, QWidget* parent) {
    auto* widget = new Widget(QString::fromLatin1(picture.name),
                              QString::fromLatin1(picture.resource), parent);
    widget->setGeometry(picture.place);
    if (picture.said)
        widget->setAccessibleName(QString::fromUtf8(picture.said));
    return widget;
}

} // namespace

TfrmAvvio::TfrmAvvio(const Services& services, Router& router)
    : ResidentWindow(QStringLiteral("TfrmAvvio"), QStringLiteral(" Quarvenda"), services, router) {
    QWidget* p = panel();
    for (const Picture& d : kDecorations)
        place<PictureLabel>(d, p);
    for (const Column& c : kColumns) {
        const Resident area = c.area;
        // The list holds the addresses of this column's own members, so the comparison below tells
        // the button from the other two by identity and not by content.
        for (const Picture* picture : {&c.photo, &c.button, &c.description}) {
            PictureButton* button = place<PictureButton>(*picture, p);
            if (picture != &c.button)
                button->setFocusPolicy(Qt::NoFocus);
            connect(button, &PictureButton::clicked, this, [this, area] { goTo(area); });
        }
    }
    buildCorners(p);
}

// Information, help, credits and exit in the corners; backup, privacy and
// the maker's site along the foot.
void TfrmAvvio::buildCorners(QWidget* p) {
    // Icons sit in two strips 40 wide, from x = 10 and from x = 945. The lower pair starts at y =
    // 642 and the pair above it at 592, which leaves 10 between them.
    connect(
        place<PictureButton>(
            {"imgInfo", ":/pictures/icon_info.svg", {10, 10, 40, 40}, "Informazioni sul programma"},
            p),
        &PictureButton::clicked, this, [this] {
            // This window and the others opened below with exec() live on the stack: each click
            // makes a fresh one, and the menu's handler goes on only when it is closed.
            TfrmInfo info(m_services, this);
            info.exec();
        });
    connect(place<PictureButton>(
                {"imgGuida", ":/pictures/icon_guida.svg", {945, 10, 40, 40}, "Guida"}, p),
            &PictureButton::clicked, this,
            [this] { openHelp(m_services, this, overviewHelp(Application::initialPassword())); });
    connect(
        place<PictureButton>(
            {"imgCopyright", ":/pictures/icon_copyright.svg", {10, 642, 40, 40}, "Riconoscimenti"},
            p),
        &PictureButton::clicked, this, [this] {
            TfrmSplash credits(m_services, this);
            credits.exec();
        });
    // Goes through close() and not straight to endProgram(), so that leaving by the icon takes the
    // same path as closing the window.
    connect(
        place<PictureButton>(
            {"imgEsci", ":/pictures/icon_esci.svg", {945, 642, 40, 40}, "Esci dal programma"}, p),
        &PictureButton::clicked, this, &QWidget::close);
    connect(place<PictureButton>({"imgCopia",
                                  ":/pictures/icon_copia.svg",
                                  {10, 592, 40, 40},
                                  "Copia di sicurezza e verifica archivi"},
                                 p),
            &PictureButton::clicked, this, [this] {
                TfrmBackup backup(m_services, this);
                backup.exec();
            });
    connect(place<PictureButton>({"imgPrivacy",
                                  ":/pictures/icon_privacy.svg",
                                  {945, 592, 40, 40},
                                  "Protezione dei dati personali"},
                                 p),
            &PictureButton::clicked, this, [this] {
                TfrmPrivacy privacy(m_services, this);
                privacy.exec();
            });
    connect(
        place<PictureButton>(
            {"imgSito", ":/pictures/sito.svg", {297, 600, 400, 30}, "Sito web del produttore"}, p),
        &PictureButton::clicked, this, [this] { m_services.opener->open(kMakerSite); });
}

// The area is shown before the menu goes, so that the program keeps a window on the screen. The
// menu must be hidden here and not closed: closing it means leaving the program.
void TfrmAvvio::goTo(Resident area) {
    m_router.showResident(area);
    hide();
}

// The end of the program is handed to the backup as its next step. Calling endProgram() directly
// after runAutoBackup() would not let the backup decide when to go on.
void TfrmAvvio::onClose() {
    runAutoBackup(m_services, this, [this] { m_router.endProgram(); });
}

} // namespace quarvenda
