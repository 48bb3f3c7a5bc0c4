/*
 * Shows one visit of a year's archive as an editable card and moves it between the screen and the
 * file. The constructor lays out the edits and buttons from constant tables and keeps the edits in
 * m_edits by field number, which the other methods rely on. Saving goes from cardTexts through
 * checkVisitForSave to RecordCard; browsing, searching and the visitor lists all come back through
 * loadCard. The year file's path is kept in a hidden label, so setYearFile has to be called before
 * anything that reads or writes the archive.
 */
#include "TfrmRegistro.h"

#include "RegisterHelp.h"
#include "VisitImport.h"
#include "VisitLists.h"
#include "archive/VisitorLists.h"
#include "common/Dates.h"
#include "common/Text.h"
#include "validators/CodeCheckWindow.h"
#include "widgets/FocusHighlight.h"
#include "widgets/FormKit.h"
#include "widgets/HelpWindow.h"
#include "widgets/KeyRules.h"
#include "widgets/PictureButton.h"
#include "widgets/RecordCard.h"
#include "widgets/StatusLine.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quarvenda {

namespace {

using F = TSchedaVisita;

// What the picture button beside an edit does: Date and Time fill the edit from the clock, Import
// opens the visitor search and Check the tax code check. None means no button.
enum class Tool { None, Date, Time, Import, Check };

// The card: one row per field, in the order of the record and of the Return
// chain. Label above the edit; the picture button, if any, on its right.
struct CardEdit {
    F::Field field;
    const char* label;
    bool centred;
    int x, y, width;
    Tool tool;
    const char* button;
    const char* marker = nullptr; // the word an import gives the visitor search
};

// Tops of the entrance and exit rows; the kRow values between them are the visitor rows, 58 apart,
// which leaves 10 between one edit's bottom and the next label.
constexpr int kIngresso = 108, kUscita = 600;
constexpr int kRow[] = {212, 270, 328, 386, 444, 502};
constexpr int kColA = 305, kColB = 645;

// blankCard, cardTexts and loadCard go through m_edits, which is filled from this table, so each
// field of the record needs its row here. The label takes the first 20 of the height, the edit the
// next 28, and a button stands 6 to the right: for DataEnt the edit is at 305, 128 and its button
// at 441, 128. Import rows must also give a marker.
constexpr CardEdit kCard[] = {
    {F::DataEnt, "Data:", true, 305, kIngresso, 130, Tool::Date, "impDataEnt"},
    {F::OraEnt, "Ora:", true, 490, kIngresso, 85, Tool::Time, "impOraEnt"},
    {F::OperatoreEnt, "Registrato da:", false, 630, kIngresso, 295, Tool::Import, "impOperatoreEnt",
     "operatore_ent"},
    {F::Cognome, "Cognome:", false, kColA, kRow[0], 295, Tool::None, nullptr},
    {F::Nome, "Nome:", false, kColB, kRow[0], 280, Tool::Import, "impVisitatore", "visitatore"},
    {F::CodFisc, "Codice fiscale:", false, kColA, kRow[1], 260, Tool::Check, "impCodFisc"},
    {F::Motivo, "Motivo della visita:", false, kColB, kRow[1], 280, Tool::None, nullptr},
    {F::Tessera, "Numero tessera:", false, kColA, kRow[2], 295, Tool::None, nullptr},
    {F::TipoDoc, "Tipo documento:", false, kColB, kRow[2], 280, Tool::None, nullptr},
    {F::NumDoc, "Numero documento:", false, kColA, kRow[3], 295, Tool::None, nullptr},
    {F::EnteRil, "Ente di rilascio:", false, kColB, kRow[3], 280, Tool::None, nullptr},
    {F::TelCel, "Cellulare:", false, kColA, kRow[4], 295, Tool::None, nullptr},
    {F::Note, "Note:", false, kColA, kRow[5], 620, Tool::None, nullptr},
    {F::DataUsc, "Data:", true, 305, kUscita, 130, Tool::Date, "impDataUsc"},
    {F::OraUsc, "Ora:", true, 490, kUscita, 85, Tool::Time, "impOraUscita"},
    {F::OperatoreUsc, "Registrato da:", false, 630, kUscita, 295, Tool::Import,
     "impOperatoreUscita", "operatore_usc"},
};

struct ToolLook {
    const char* picture;
    const char* hover;
};

// There is no default case, so a compiler that checks enum switches can point out a new Tool
// without a picture. None yields null pointers, and the constructor skips such rows before asking.
ToolLook toolLook(Tool tool) {
    switch (tool) {
    case Tool::Date:
        return {":/pictures/arrow_in.svg", "Inserisci data corrente."};
    case Tool::Time:
        return {":/pictures/arrow_in.svg", "Inserisci ora corrente."};
    case Tool::Import:
        return {":/pictures/arrow_in.svg", "Importa dati da Archivio Anagrafico."};
    case Tool::Check:
        return {":/pictures/tick.svg", "Controlla codice fiscale."};
    case Tool::None:
        break;
    }
    return {nullptr, nullptr};
}

struct SideButton {
    const char* name;
    const char* text;
    const char* hover;
};

// The order here is the order on screen, from top to bottom. The constructor finds buttons again
// by these names to connect them, so a name must be changed in both places.
constexpr SideButton kButtons[] = {
    {"btnNuovo", "Nuovo", "Prepara la schermata per la registrazione di una nuova scheda."},
    {"btnSalva", "Salva", "Salva la scheda corrente in archivio."},
    {"btnTrova", "Trova", "Trova una scheda in archivio."},
    {"btnNonUsciti", "Visitatori non ancora usciti",
     "Visualizza l'elenco dei Visitatori non ancora usciti."},
    {"btnEntratiOggi", "Visitatori entrati oggi",
     "Visualizza l'elenco dei Visitatori entrati oggi."},
    {"btnUscitiOggi", "Visitatori usciti oggi", "Visualizza l'elenco dei Visitatori usciti oggi."},
    {"btnStampa", "Stampa", "Stampa la scheda corrente."},
    {"btnExcel", "Esporta archivio in Excel",
     "Esporta le schede in archivio in un file di Microsoft Excel."},
    {"btnGuida", "Guida", "Visualizza la guida in linea."},
    {"btnEsci", "Esci", "Esci da questa schermata di lavoro."},
};

struct NavPicture {
    const char* name;
    const char* picture;
    const char* hover;
    Browse arrow;
    int x;
};

// The gap between 64 and 188 is left for the position label, which takes 108 to 184. The last
// button ends at 272, level with the side buttons below.
constexpr NavPicture kNavigation[] = {
    {"cmdPrimo", ":/pictures/nav_first.svg", "Visualizza la prima scheda in archivio.",
     Browse::First, 20},
    {"cmdIndietro", ":/pictures/nav_prev.svg", "Visualizza la scheda precedente in archivio.",
     Browse::Previous, 64},
    {"cmdAvanti", ":/pictures/nav_next.svg", "Visualizza la scheda successiva in archivio.",
     Browse::Next, 188},
    {"cmdUltimo", ":/pictures/nav_last.svg", "Visualizza l'ultima scheda in archivio.",
     Browse::Last, 232},
};

// The tables hold plain char pointers so that they can be constexpr; this turns their UTF-8 text
// into a QString when a widget is made.
QString str(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

TfrmRegistro::TfrmRegistro(const Services& services, Router& router)
    : ResidentWindow(QStringLiteral("TfrmRegistro"), QStringLiteral(" Quarvenda - Archivio Visite"),
                     services, router) {
    QWidget* p = panel();
    auto* titolo = new PictureButton(QStringLiteral("imgTitolo"),
                                     QStringLiteral(":/pictures/banner_registro.svg"), p, false);
    titolo->setGeometry(0, 0, 995, 70);

    m_panInfo = new StatusLine(QStringLiteral("Pronto per archiviare una nuova scheda..."), p);
    m_panInfo->setGeometry(0, 662, 995, 30);
    m_panInfo->addBackground(this);
    m_panInfo->addBackground(p);

    const QWidget* sections[] = {
        addSection(p, QStringLiteral("shpIngresso"), QStringLiteral("INGRESSO"),
                   QRect(290, 80, 685, 92)),
        addSection(p, QStringLiteral("shpVisitatore"), QStringLiteral("VISITATORE"),
                   QRect(290, 184, 685, 378)),
        addSection(p, QStringLiteral("shpUscita"), QStringLiteral("USCITA"),
                   QRect(290, 574, 685, 84)),
    };
    // The cast only removes the const that the array's type added; the sections themselves were
    // created as ordinary widgets.
    for (const QWidget* s : sections)
        m_panInfo->addBackground(const_cast<QWidget*>(s));

    const QFont editFont = verdanaBold(12);
    QList<QWidget*> chain;
    for (const CardEdit& e : kCard) {
        const QString field = F::layout().name(e.field);
        auto* label = addLabel(p, QStringLiteral("lbl") + field, str(e.label),
                               QRect(e.x, e.y, e.width, 20), verdanaBold(9),
                               (e.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
        // The mouse passes through the label to what lies beneath, so labels do not cover the
        // panel and sections registered as backgrounds above.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        QLineEdit* edit = addEdit(p, QStringLiteral("txt") + field, F::layout().capacity(e.field),
                                  QRect(e.x, e.y + 20, e.width, 28), editFont);
        if (e.centred)
            edit->setAlignment(Qt::AlignCenter);
        FocusHighlight::attach(edit);
        // Stored by field number, not by row, so the rest of the class does not depend on the
        // order of kCard.
        m_edits[e.field] = edit;
        chain.append(edit);

        if (e.tool == Tool::None)
            continue;
        const ToolLook look = toolLook(e.tool);
        auto* button = new PictureButton(str(e.button), str(look.picture), p);
        button->setGeometry(e.x + e.width + 6, e.y + 20, 28, 28);
        m_panInfo->addHover(button, str(look.hover));
        if (e.tool == Tool::Date)
            connect(button, &PictureButton::clicked, this,
                    [this, edit] { edit->setText(dateText(m_services.clock->today())); });
        else if (e.tool == Tool::Time)
            connect(button, &PictureButton::clicked, this,
                    [this, edit] { edit->setText(timeText(m_services.clock->now())); });
        else if (e.tool == Tool::Check)
            connect(button, &PictureButton::clicked, this, &TfrmRegistro::codeCheckClick);
        else if (e.tool == Tool::Import)
            connect(button, &PictureButton::clicked, this,
                    [this, marker = QString::fromLatin1(e.marker)] { importClick(marker); });
    }
    // Follows the order of kCard, so moving a row in the table also changes where Return leads.
    ReturnChain::cycle(chain);
    ReleaseRule::install(m_edits[F::CodFisc],
                         [](const QString& text) { return upperAZ(trimText(text)); });

    for (const NavPicture& n : kNavigation) {
        auto* button = new PictureButton(str(n.name), str(n.picture), p);
        button->setGeometry(n.x, 90, 40, 40);
        m_panInfo->addHover(button, str(n.hover));
        // Copied, so that each button's handler keeps its own direction after the loop has moved
        // on.
        const Browse arrow = n.arrow;
        connect(button, &PictureButton::clicked, this, [this, arrow] { browse(arrow); });
    }
    m_lblPosizione = addLabel(p, QStringLiteral("lblPosizione"), QString(), QRect(108, 90, 76, 40),
                              verdanaBold(14), Qt::AlignCenter);
    m_lblPosizione->setStyleSheet(
        QStringLiteral("background: white; border: 1px solid #9fb4d0; border-radius: 6px;"));

    // The ten buttons, 46 apart, run from 150 to 564; the last ends at 602, above the status line
    // at 662. An eleventh would still fit, ending at 648.
    int y = 150;
    for (const SideButton& b : kButtons) {
        auto* button = addButton(p, str(b.name), str(b.text), QRect(20, y, 252, 38));
        button->setFont(verdanaBold(10));
        m_panInfo->addHover(button, str(b.hover));
        y += 46;
    }
    // findChild gives null for a name not in kButtons. The code would still compile, and Qt would
    // only warn at run time that nothing was connected.
    connect(p->findChild<QPushButton*>(QStringLiteral("btnNuovo")), &QPushButton::clicked, this,
            &TfrmRegistro::blankCard);
    connect(p->findChild<QPushButton*>(QStringLiteral("btnSalva")), &QPushButton::clicked, this,
            &TfrmRegistro::btnSalvaClick);
    connect(p->findChild<QPushButton*>(QStringLiteral("btnEsci")), &QPushButton::clicked, this,
            &QWidget::close);
    connect(p->findChild<QPushButton*>(QStringLiteral("btnGuida")), &QPushButton::clicked, this,
            [this] { openHelp(m_services, this, kRegisterHelpTitle, registerHelp()); });
    connect(p->findChild<QPushButton*>(QStringLiteral("btnNonUsciti")), &QPushButton::clicked, this,
            [this] { openList<TfrmNonUsciti>(); });
    connect(p->findChild<QPushButton*>(QStringLiteral("btnEntratiOggi")), &QPushButton::clicked,
            this, [this] { openList<TfrmEntratiOggi>(); });
    connect(p->findChild<QPushButton*>(QStringLiteral("btnUscitiOggi")), &QPushButton::clicked,
            this, [this] { openList<TfrmUscitiOggi>(); });
    connect(p->findChild<QPushButton*>(QStringLiteral("btnTrova")), &QPushButton::clicked, this,
            [this] {
                // The search lives on the stack and exec returns once it is closed, so the
                // loader's hold on this form does not outlast the form. The file is read from the
                // label at each click.
                TfrmTrovaVisite search(m_services, this, yearFile(), cardLoader());
                search.setMarker(QStringLiteral("registro"));
                search.exec();
            });

    m_lblFile = addHiddenLabel(p, QStringLiteral("lblFile"));
    // Made after the position label, because it is given that label here.
    m_card = std::make_unique<RecordCard>(m_services, this, m_lblPosizione);
}

// Defined here, where RecordCard is a complete type: the unique_ptr in m_card needs that to delete
// it.
TfrmRegistro::~TfrmRegistro() = default;

// Changes only the path and the title. The texts on the card stay until blankCard or loadCard
// replaces them, so a new year needs a blank card too.
void TfrmRegistro::setYearFile(const QString& path, const QString& caption) {
    m_lblFile->setText(path);
    setWindowTitle(caption);
}

// Each showing begins on a new card, so texts of an earlier visit do not stay in view.
void TfrmRegistro::onShow() {
    blankCard();
}

// Used by Nuovo and on showing. The entrance date and time are filled in from the clock after the
// clearing, which is why the focus goes past them to the operator. The position is emptied too, or
// the new card would seem to be the record last loaded.
void TfrmRegistro::blankCard() {
    for (QLineEdit* edit : m_edits)
        edit->clear();
    m_edits[F::DataEnt]->setText(dateText(m_services.clock->today()));
    m_edits[F::OraEnt]->setText(timeText(m_services.clock->now()));
    m_lblPosizione->clear();
    m_edits[F::OperatoreEnt]->setFocus();
}

// Takes the texts exactly as typed, in field order; nothing is trimmed or checked here.
VisitTexts TfrmRegistro::cardTexts() const {
    VisitTexts texts;
    for (int f = 0; f < F::FieldCount; ++f)
        texts[f] = m_edits[f]->text();
    return texts;
}

QString TfrmRegistro::yearFile() const {
    return trimText(m_lblFile->text());
}

// The single way from a stored visit to the screen. It overwrites every edit, unsaved changes
// included, and shows the position it was given.
void TfrmRegistro::loadCard(const VisitTexts& texts, int position) {
    for (int f = 0; f < F::FieldCount; ++f)
        m_edits[f]->setText(trimText(texts[f]));
    m_lblPosizione->setText(QString::number(position));
}

// The texts are read once, so the ones checked are the ones written. A failed check names the
// field to go back to and leaves the card and the archive as they were.
void TfrmRegistro::btnSalvaClick() {
    const VisitTexts texts = cardTexts();
    if (const auto failure = checkVisitForSave(texts, m_services.clock->today().year())) {
        m_services.messages->show(this, failure->message);
        m_edits[failure->focus]->setFocus();
        return;
    }
    TSchedaVisita record;
    writeTexts(record, texts);
    m_card->save(yearFile(), record);
}

void TfrmRegistro::browse(Browse arrow) {
    TSchedaVisita record;
    // The callback takes the bytes of the record it is handed, splits them by the visit layout and
    // shows them through loadCard, as the searches do.
    m_card->browse(yearFile(), record, arrow, [this](const CountedRecord& r, int position) {
        loadCard(readTexts<F::FieldCount>(r.bytes(), F::layout()), position);
    });
}

// The function returned holds this form's pointer, so it may be used only while the form exists.
// The callers here pass it to windows that close before they return.
VisitHandBack TfrmRegistro::cardLoader() {
    return [this](const VisitTexts& texts, int position) { loadCard(texts, position); };
}

// Defined in this source file, so it can be used only here, with the list types that the
// constructor's buttons name.
template <class List> void TfrmRegistro::openList() {
    List list(m_services, this, yearFile(), cardLoader());
    list.exec();
}

// The marker tells the search which import is meant, and the word handed back with the visitor
// decides which fields visitImport returns. Only those edits change: an operator import with
// "operatore_ent" and a visitor import with "visitatore" share this one path. The visitor's
// position is not needed.
void TfrmRegistro::importClick(const QString& marker) {
    TfrmTrovaClienti search(m_services, this,
                            [this](const QString& word, const VisitorTexts& visitor, int) {
                                for (const auto& [field, text] : visitImport(word, visitor))
                                    m_edits[field]->setText(text);
                            });
    search.setMarker(marker);
    search.exec();
}

// Passes on the code as it stands in the edit, saved or not.
void TfrmRegistro::codeCheckClick() {
    openTaxCodeCheck(m_services, this, m_edits[F::CodFisc]->text());
}

} // namespace quarvenda
