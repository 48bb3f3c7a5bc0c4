/*
 * Builds the visitor archive form from constant tables and moves one record at a time between its
 * controls and the archive file. The constructor turns the tables into controls and connects the
 * buttons; m_edits and m_hidden together then hold the whole card. Records found by the arrows,
 * the search or the list of due instalments enter through loadCard, while saving goes through
 * cardTexts, the checks and m_card. m_lblPosizione shows the record's position and, when empty,
 * marks a card not yet in the archive.
 */
#include "TfrmAnagrafica.h"

#include "ArchiveHelp.h"
#include "VisitorLists.h"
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

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace quarvenda {

namespace {

using A = TSchedaAnagrafica;

// What may be typed, applied by the switch in the constructor. Upper trims and upper-cases, Trim
// only trims, Digits takes figures, and Amount takes figures and a comma and is rewritten when the
// field loses the focus.
enum class Keys { Free, Upper, Trim, Digits, Amount };
// What blankCard puts in the field: nothing, the clock's date, "0" or "0,00".
enum class Start { Empty, Today, Zero, NoAmount };
enum class Side { Left, Right };

// The 45 fields in the order of their Return chain, with where they stand:
// a section, a row, and x and width inside the panel.
struct FormField {
    // Also the index of the field's box in m_edits, so the order of the table need not be the
    // order of the record.
    A::Field field;
    const char* label;
    Keys keys;
    Start start;
    // Applied to both the label and the box under it.
    Qt::Alignment align;
    // The row becomes a height through rowY; x and width are pixels in the panel.
    int row, x, width;
    const char* button; // check or e-mail picture on the field's right
};

constexpr Qt::Alignment L = Qt::AlignLeft, C = Qt::AlignHCenter, R = Qt::AlignRight;
// Two half-width boxes fill one full-width column: 680 + 142 leaves a gap of 11 before 833, and
// 833 + 142 ends at 975, as 680 + 295 does.
constexpr int kFull = 680, kHalfA = 680, kHalfB = 833, kFullW = 295, kHalfW = 142;

// Moving a line changes the Return order but not the place on the form, which comes from the row
// and x. A field with a button needs 28 free pixels on its right: CodFisc ends at 620 and its
// button takes 624 to 648.
constexpr FormField kFields[] = {
    {A::Cognome, "Cognome:", Keys::Free, Start::Empty, L, 0, 20, 215, nullptr},
    {A::Nome, "Nome:", Keys::Free, Start::Empty, L, 0, 245, 200, nullptr},
    {A::CodFisc, "Codice fiscale:", Keys::Upper, Start::Empty, L, 0, 455, 165, "btnCodFisc"},
    {A::Sesso, "Sesso:", Keys::Upper, Start::Empty, C, 1, 20, 40, nullptr},
    {A::DataNasc, "Data di nascita:", Keys::Free, Start::Empty, C, 1, 70, 95, nullptr},
    {A::ComuneNasc, "Comune di nascita:", Keys::Free, Start::Empty, L, 1, 175, 185, nullptr},
    {A::ProvNasc, "Prov.", Keys::Upper, Start::Empty, L, 1, 370, 62, nullptr},
    {A::Iva, "Partita IVA:", Keys::Digits, Start::Empty, L, 1, 442, 178, "btnIva"},
    {A::Indirizzo, "Via e numero civico:", Keys::Free, Start::Empty, L, 2, 20, 250, nullptr},
    {A::Cap, "CAP:", Keys::Free, Start::Empty, L, 2, 280, 60, nullptr},
    {A::ComuneRes, "Comune di residenza:", Keys::Free, Start::Empty, L, 2, 350, 215, nullptr},
    {A::ProvRes, "Prov.", Keys::Upper, Start::Empty, L, 2, 575, 70, nullptr},
    {A::Stato, "Stato civile:", Keys::Free, Start::Empty, L, 3, 20, 180, nullptr},
    {A::Familiari, "Familiari a carico:", Keys::Free, Start::Empty, L, 3, 210, 440, nullptr},
    {A::Recapito, "Recapito preferenziale:", Keys::Free, Start::Empty, L, 4, 20, 240, nullptr},
    {A::TelCasa, "Tel. casa:", Keys::Free, Start::Empty, L, 4, 270, 185, nullptr},
    {A::TelCel, "Tel. cellulare:", Keys::Free, Start::Empty, L, 4, 465, 185, nullptr},
    {A::TelUff, "Tel. ufficio:", Keys::Free, Start::Empty, L, 5, 20, 185, nullptr},
    {A::Fax, "Fax:", Keys::Free, Start::Empty, L, 5, 215, 185, nullptr},
    {A::Email, "E-mail:", Keys::Trim, Start::Empty, L, 5, 410, 210, "btnEmail"},
    {A::Qualifiche, "Titolo di studio:", Keys::Free, Start::Empty, L, 6, 20, 400, nullptr},
    {A::Professione, "Professione:", Keys::Free, Start::Empty, L, 6, 430, 220, nullptr},
    {A::Iban, "IBAN:", Keys::Upper, Start::Empty, L, 7, 20, 290, "btnIban"},
    {A::Intestatario, "Intestatario C/C:", Keys::Free, Start::Empty, L, 7, 348, 302, nullptr},
    {A::Banca, "Banca:", Keys::Free, Start::Empty, L, 8, 20, 230, nullptr},
    {A::Carta, "Carta di credito n.", Keys::Digits, Start::Empty, L, 8, 260, 240, "btnCarta"},
    {A::ScadeCarta, "Scadenza:", Keys::Free, Start::Empty, C, 8, 538, 112, nullptr},
    {A::Prodotti, "Prodotti e servizi di interesse:", Keys::Free, Start::Empty, L, 9, 20, 630,
     nullptr},
    {A::Pagamento, "Modalità di pagamento:", Keys::Free, Start::Empty, L, 10, 20, 300, nullptr},
    {A::Note, "Note:", Keys::Free, Start::Empty, L, 10, 330, 320, nullptr},
    {A::TipoDoc, "Tipo di documento:", Keys::Free, Start::Empty, L, 0, kFull, kFullW, nullptr},
    {A::NumDoc, "Numero:", Keys::Free, Start::Empty, L, 1, kFull, kFullW, nullptr},
    {A::EnteRil, "Ente di rilascio:", Keys::Free, Start::Empty, L, 2, kFull, kFullW, nullptr},
    {A::DataRil, "Data di rilascio:", Keys::Free, Start::Empty, C, 3, kHalfA, kHalfW, nullptr},
    {A::DataSca, "Data di scadenza:", Keys::Free, Start::Empty, C, 3, kHalfB, kHalfW, nullptr},
    {A::Codice, "Codice Cliente:", Keys::Free, Start::Empty, L, 4, kFull, kFullW, nullptr},
    {A::Categoria, "Categoria:", Keys::Free, Start::Empty, L, 5, kFull, kFullW, nullptr},
    {A::Zona, "Zona di appartenenza:", Keys::Free, Start::Empty, L, 6, kFull, kFullW, nullptr},
    {A::Acquisto, "Acquisto rateale effettuato:", Keys::Free, Start::Empty, L, 7, kFull, kFullW,
     nullptr},
    {A::Decorrenza, "Data decorrenza:", Keys::Free, Start::Today, C, 8, kHalfA, kHalfW, nullptr},
    {A::Scadenza, "Prossima scadenza:", Keys::Free, Start::Today, C, 8, kHalfB, kHalfW, nullptr},
    {A::Preavviso, "Giorni di preavviso:", Keys::Digits, Start::Zero, C, 9, kHalfA, kHalfW,
     nullptr},
    {A::Totale, "Importo totale: €", Keys::Amount, Start::NoAmount, R, 9, kHalfB, kHalfW, nullptr},
    {A::Frazionamento, "Frazionamento:", Keys::Free, Start::Empty, L, 10, kHalfA, kHalfW, nullptr},
    {A::Rata, "Importo rata: €", Keys::Amount, Start::NoAmount, R, 10, kHalfB, kHalfW, nullptr},
};
// Checks the count alone. Each visible field must also appear exactly once, because cardTexts and
// loadCard go through m_edits by index from 0 to kVisibleFields - 1.
static_assert(std::size(kFields) == A::kVisibleFields);

// The form accepts 15 characters in Rata, whose field holds 50.
constexpr int kRataMax = 15;

// The top of a row's label. Rows are 47 apart: 16 for the label, 24 for the box and 7 free. Rows 4
// and 7 each start 12 lower to make room for a separator bar, so row 4 is at 88 + 188 + 12 = 288
// and row 7 at 88 + 329 + 24 = 441.
int rowY(int row) {
    return 88 + row * 47 + (row >= 4 ? 12 : 0) + (row >= 7 ? 12 : 0);
}

// Choices offered, not a limit: the lists are editable, so another code can be typed or loaded
// from a record.
const char* const kProvinces[] = {
    "AG", "AL", "AN", "AO", "AP", "AQ", "AR", "AT", "AV", "BA", "BG", "BI", "BL", "BN", "BO", "BR",
    "BS", "BT", "BZ", "CA", "CB", "CE", "CH", "CI", "CL", "CN", "CO", "CR", "CS", "CT", "CZ", "EE",
    "EN", "FC", "FE", "FG", "FI", "FM", "FO", "FR", "GE", "GO", "GR", "IM", "IS", "KR", "LC", "LE",
    "LI", "LO", "LT", "LU", "MB", "MC", "MD", "ME", "MI", "MN", "MO", "MS", "MT", "NA", "NO", "NU",
    "OG", "OR", "OT", "PA", "PC", "PD", "PE", "PG", "PI", "PN", "PO", "PR", "PT", "PU", "PV", "PZ",
    "RA", "RC", "RE", "RG", "RI", "RM", "RN", "RO", "SA", "SI", "SO", "SP", "SR", "SS", "SV", "TA",
    "TE", "TN", "TO", "TP", "TR", "TS", "TV", "UD", "VA", "VB", "VC", "VE", "VI", "VR", "VT", "VV",
};
// Seven lines of 16 codes; adding or removing one means changing this number too.
static_assert(std::size(kProvinces) == 112);

struct Tool {
    // The object name by which the constructor finds the button again to connect it, so a rename
    // has to be made in both places.
    const char* name;
    const char* picture;
    const char* caption;
    const char* hover;
    int x;
};

// The x values keep the buttons inside the group boxes drawn in the constructor. cmdFile is 72
// wide instead of 56, so it ends at 334, within the group that ends at 338.
constexpr Tool kTools[] = {
    {"cmdNuovo", "tb_nuovo", "Nuovo",
     "Prepara la schermata per la registrazione di una nuova scheda.", 14},
    {"cmdSalva", "tb_salva", "Salva", "Salva la scheda corrente in archivio.", 72},
    {"cmdTrova", "tb_trova", "Trova", "Trova una scheda in archivio.", 130},
    {"cmdCartella", "tb_cartella", "Cartella",
     "Gestisci la cartella abbinata alla scheda corrente.", 188},
    {"cmdFile", "tb_allega", "Allega file", "Allega file alla scheda corrente.", 262},
    {"cmdStampa", "tb_stampa", "Stampa", "Stampa la scheda corrente.", 352},
    {"cmdEsporta", "tb_esporta", "Esporta",
     "Esporta le schede in archivio in un file di Microsoft Excel.", 692},
    {"cmdScaduti", "tb_scaduti", "Scadenze",
     "Visualizza il riepilogo delle rate in scadenza o scadute.", 750},
    {"cmdGuida", "tb_guida", "Guida", "Visualizza la guida in linea.", 828},
    {"cmdEsci", "tb_esci", "Esci", "Esci da questa schermata di lavoro.", 900},
};

struct Arrow {
    const char* name;
    const char* picture;
    const char* hover;
    Browse arrow;
    int x;
};

// The space between the second and third arrows holds the position label: cmdIndietro ends at 516,
// the label runs from 522 to 592 and cmdAvanti starts at 598.
constexpr Arrow kArrows[] = {
    {"cmdPrimo", "nav_first", "Visualizza la prima scheda in archivio.", Browse::First, 440},
    {"cmdIndietro", "nav_prev", "Visualizza la scheda precedente in archivio.", Browse::Previous,
     480},
    {"cmdAvanti", "nav_next", "Visualizza la scheda successiva in archivio.", Browse::Next, 598},
    {"cmdUltimo", "nav_last", "Visualizza l'ultima scheda in archivio.", Browse::Last, 638},
};

struct FieldButton {
    const char* name;
    const char* picture;
    const char* hover;
};

// Each button name used in kFields needs an entry here, because the constructor uses the entry it
// looks up directly.
constexpr FieldButton kFieldButtons[] = {
    {"btnCodFisc", "tick", "Controlla il codice fiscale."},
    {"btnIva", "tick", "Controlla il numero di partita IVA."},
    {"btnEmail", "envelope", "Invia una e-mail all'indirizzo indicato."},
    {"btnIban", "tick", "Controlla l'IBAN."},
    {"btnCarta", "tick", "Controlla il numero di carta di credito."},
};

// The table texts hold letters such as "à" and the euro sign, so they are read as UTF-8.
QString str(const char* text) {
    return QString::fromUtf8(text);
}
// "tick" gives ":/pictures/tick.svg", a path in the program's Qt resources.
QString picture(const char* name) {
    return QStringLiteral(":/pictures/%1.svg").arg(str(name));
}

} // namespace

// The order of creation matters: the status line comes first because the other parts register with
// it, and the frames come before the buttons and fields because Qt stacks later siblings on top.
TfrmAnagrafica::TfrmAnagrafica(const Services& services, Router& router)
    : ResidentWindow(QStringLiteral("TfrmAnagrafica"),
                     QStringLiteral(" Quarvenda - Archivio Anagrafico"), services, router) {
    QWidget* p = panel();
    m_panInfo = new StatusLine(QStringLiteral("Pronto per salvare una nuova scheda..."), p);
    m_panInfo->setGeometry(0, 662, 995, 30);
    m_panInfo->addBackground(this);
    m_panInfo->addBackground(p);

    // Button groups along the top, then the two sections with their separator bars.
    const QRect groups[] = {{6, 4, 240, 70},   {254, 4, 84, 70},  {346, 4, 76, 70},
                            {430, 4, 250, 70}, {688, 4, 128, 70}, {824, 4, 161, 70}};
    for (int g = 0; g < 6; ++g)
        m_panInfo->addBackground(
            addSection(p, QStringLiteral("shpGruppo%1").arg(g + 1), QString(), groups[g]));
    m_panInfo->addBackground(
        addSection(p, QStringLiteral("shpAnagrafica"), QString(), QRect(6, 80, 656, 570)));
    m_panInfo->addBackground(
        addSection(p, QStringLiteral("shpDocumenti"), QString(), QRect(670, 80, 315, 570)));
    for (int bar = 0; bar < 2; ++bar) {
        // Each bar stands in the extra 12 pixels before rows 4 and 7. Row 3 ends at 269, the first
        // bar runs from 279 to 283 and the labels of row 4 start at 288.
        const int y = rowY(bar == 0 ? 4 : 7) - 9;
        for (const auto& [name, x, w] :
             {std::tuple{"shpSepAnagrafica", 14, 640}, std::tuple{"shpSepDocumenti", 678, 299}}) {
            auto* sep = new QWidget(p);
            // The bar's number keeps the object names distinct, as in shpSepAnagrafica1 and
            // shpSepAnagrafica2.
            sep->setObjectName(str(name) + QString::number(bar + 1));
            sep->setGeometry(x, y, w, 4);
            sep->setStyleSheet(QStringLiteral("background: #5d8fd0; border-radius: 2px;"));
            m_panInfo->addBackground(sep);
        }
    }

    for (const Tool& t : kTools) {
        auto* button = new PictureButton(str(t.name), picture(t.picture), p);
        button->setCaption(str(t.caption));
        button->setFont(QFont(QStringLiteral("Verdana"), 8));
        button->setGeometry(t.x, 9, str(t.name) == u"cmdFile" ? 72 : 56, 60);
        m_panInfo->addHover(button, str(t.hover));
    }
    for (const Arrow& a : kArrows) {
        auto* button = new PictureButton(str(a.name), picture(a.picture), p);
        button->setGeometry(a.x, 21, 36, 36);
        m_panInfo->addHover(button, str(a.hover));
        // Copied so that the handler holds its own value after the loop has ended.
        const Browse arrow = a.arrow;
        connect(button, &PictureButton::clicked, this, [this, arrow] { browse(arrow); });
    }
    m_lblPosizione = addLabel(p, QStringLiteral("lblPosizione"), QString(), QRect(522, 21, 70, 36),
                              verdanaBold(12), Qt::AlignCenter);
    m_lblPosizione->setStyleSheet(
        QStringLiteral("background: white; border: 1px solid #9fb4d0; border-radius: 6px;"));

    const QFont editFont = verdanaBold(9);
    // Collects the controls in table order for the Return chain, while m_edits is filled by field
    // number.
    QList<QWidget*> chain;
    for (const FormField& f : kFields) {
        const QString field = A::layout().name(f.field);
        const int y = rowY(f.row);
        auto* label =
            addLabel(p, QStringLiteral("lbl") + field, str(f.label), QRect(f.x, y, f.width, 16),
                     QFont(QStringLiteral("Verdana"), 8), f.align | Qt::AlignVCenter);
        // Mouse events pass through the label to what lies beneath it.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The two values that decide when an instalment is due, as isDue takes them.
        if (f.field == A::Scadenza || f.field == A::Preavviso)
            label->setStyleSheet(QStringLiteral("color: red;"));

        const QRect place(f.x, y + 16, f.width, 24);
        // The limit is normally the capacity of the record's field, so what is typed fits when it
        // is saved.
        const int maxLength = f.field == A::Rata ? kRataMax : A::layout().capacity(f.field);
        // control is the widget that takes the focus, the key rules and a place in the chain; edit
        // is where the text lives. They differ only for the provinces, where edit is the line
        // inside the list.
        QWidget* control;
        QLineEdit* edit;
        if (f.field == A::ProvNasc || f.field == A::ProvRes) {
            auto* list = new QComboBox(p);
            list->setObjectName(QStringLiteral("txt") + field);
            list->setEditable(true);
            // A code typed by hand is not added to the choices.
            list->setInsertPolicy(QComboBox::NoInsert);
            // Inline completion would fight the upper-casing after each key.
            list->setCompleter(nullptr);
            for (const char* code : kProvinces)
                list->addItem(str(code));
            list->setGeometry(place);
            list->setFont(editFont);
            edit = list->lineEdit();
            m_provinces[f.field == A::ProvNasc ? 0 : 1] = list;
            control = list;
        } else {
            edit = addEdit(p, QStringLiteral("txt") + field, maxLength, place, editFont);
            control = edit;
        }
        // Needed for the province lists, whose inner line did not pass through addEdit.
        edit->setMaxLength(maxLength);
        edit->setAlignment(f.align | Qt::AlignVCenter);

        switch (f.keys) {
        case Keys::Upper:
            ReleaseRule::install(control, edit,
                                 [](const QString& t) { return upperAZ(trimText(t)); });
            break;
        case Keys::Trim:
            ReleaseRule::install(control, edit, [](const QString& t) { return trimText(t); });
            break;
        case Keys::Digits:
            DigitOnlyFilter::install(control);
            break;
        case Keys::Amount:
            // The comma is let through as the decimal separator. Completing the amount waits for
            // the loss of focus, since rewriting it after each key would disturb the typing.
            DigitOnlyFilter::install(control, QStringLiteral(","));
            FocusOutHook::install(control, [this, edit] { normaliseAmountField(edit); });
            break;
        case Keys::Free:
            break;
        }
        // Installed last so that it runs first: the highlight goes before an amount is rewritten.
        FocusHighlight::attach(control);
        m_edits[f.field] = edit;
        chain.append(control);

        if (f.button) {
            const auto* b =
                std::find_if(std::begin(kFieldButtons), std::end(kFieldButtons),
                             [&](const FieldButton& fb) { return str(fb.name) == str(f.button); });
            auto* button = new PictureButton(str(b->name), picture(b->picture), p);
            // Level with the box rather than the label: for CodFisc, x is 455 + 165 + 4 = 624 and
            // y is 88 + 16 = 104.
            button->setGeometry(f.x + f.width + 4, y + 16, 24, 24);
            m_panInfo->addHover(button, str(b->hover));
        }
    }
    // Called after the loop, when the list holds the controls of all the fields.
    ReturnChain::cycle(chain);

    // Reads the box at the moment of the click, so a check window gets what is on the card then,
    // saved or not.
    auto field = [this](A::Field f) { return m_edits[f]->text(); };
    connect(p->findChild<PictureButton*>("btnCodFisc"), &PictureButton::clicked, this,
            [this, field] { openTaxCodeCheck(m_services, this, field(A::CodFisc)); });
    connect(p->findChild<PictureButton*>("btnIva"), &PictureButton::clicked, this,
            [this, field] { openCheck<TfrmPartitaIva>(m_services, this, field(A::Iva)); });
    connect(p->findChild<PictureButton*>("btnIban"), &PictureButton::clicked, this,
            [this, field] { openCheck<TfrmIban>(m_services, this, field(A::Iban)); });
    connect(p->findChild<PictureButton*>("btnCarta"), &PictureButton::clicked, this,
            [this, field] { openCheck<TfrmCarta>(m_services, this, field(A::Carta)); });

    // The record's fields beyond the visible ones are kept in hidden labels: label 0 holds field
    // kVisibleFields. Without them, loading a card and saving it again would lose those values.
    for (int h = 0; h < int(m_hidden.size()); ++h)
        m_hidden[h] =
            addHiddenLabel(p, QStringLiteral("lbl") + A::layout().name(A::kVisibleFields + h));

    // Made after m_lblPosizione, since it is given that label.
    m_card = std::make_unique<RecordCard>(m_services, this, m_lblPosizione);
    connect(p->findChild<PictureButton*>("cmdNuovo"), &PictureButton::clicked, this,
            &TfrmAnagrafica::blankCard);
    connect(p->findChild<PictureButton*>("cmdSalva"), &PictureButton::clicked, this,
            &TfrmAnagrafica::cmdSalvaClick);
    connect(p->findChild<PictureButton*>("cmdCartella"), &PictureButton::clicked, this,
            &TfrmAnagrafica::cmdCartellaClick);
    connect(p->findChild<PictureButton*>("cmdEsci"), &PictureButton::clicked, this,
            &QWidget::close);
    // The search window lives on the stack until exec returns, so its callback can use this form
    // safely in the meantime. A result is loaded only if it comes back with the word "clienti",
    // the marker set before exec.
    connect(p->findChild<PictureButton*>("cmdTrova"), &PictureButton::clicked, this, [this] {
        TfrmTrovaClienti search(
            m_services, this, [this](const QString& word, const VisitorTexts& texts, int position) {
                if (word == u"clienti")
                    loadCard(texts, position);
            });
        search.setMarker(QStringLiteral("clienti"));
        search.exec();
    });
    connect(p->findChild<PictureButton*>("cmdGuida"), &PictureButton::clicked, this,
            [this] { openHelp(m_services, this, kArchiveHelpTitle, archiveHelp()); });
    // This window's callback has no marker to compare, so the chosen record goes straight to the
    // card.
    connect(p->findChild<PictureButton*>("cmdScaduti"), &PictureButton::clicked, this, [this] {
        TfrmDaRinnovare due(m_services, this, [this](const VisitorTexts& texts, int position) {
            loadCard(texts, position);
        });
        due.exec();
    });
}

// Defined here, where RecordCard is a complete type, as the unique_ptr in m_card needs in order to
// delete it.
TfrmAnagrafica::~TfrmAnagrafica() = default;

QString TfrmAnagrafica::archiveFile() const {
    return archiveFilePath(m_services.programFolder);
}

// Starts from the same blank card as Nuovo, so what was typed or loaded before is dropped.
void TfrmAnagrafica::onShow() {
    blankCard();
}

// Resets the boxes, the province lists, the hidden labels and the position together; one left out
// would carry a value of the previous visitor into the new card.
void TfrmAnagrafica::blankCard() {
    // Taken from the service clock, so a fixed clock also fixes the starting dates.
    const QString today = dateText(m_services.clock->today());
    for (const FormField& f : kFields) {
        QString start;
        if (f.start == Start::Today)
            start = today;
        else if (f.start == Start::Zero)
            start = QStringLiteral("0");
        else if (f.start == Start::NoAmount)
            start = QStringLiteral("0,00");
        m_edits[f.field]->setText(start);
    }
    for (QComboBox* list : m_provinces) {
        // The text alone is not enough: the list would still have a code selected behind the empty
        // box. Qt also selects the first item added to an empty list, so this matters on the first
        // showing too.
        list->setCurrentIndex(-1);
        list->setEditText(QString());
    }
    // These values cannot be seen on the form, yet cardTexts reads them for the next save.
    for (QLabel* label : m_hidden)
        label->clear();
    // From here on the card counts as not yet in the archive, which is what cmdCartellaClick
    // tests.
    m_lblPosizione->clear();
    m_edits[A::Cognome]->setFocus();
}

// Gathers the texts as they stand, without trimming, in the record's field order. The visible
// fields and the hidden labels together must not exceed FieldCount, the size of the array.
VisitorTexts TfrmAnagrafica::cardTexts() const {
    VisitorTexts texts;
    for (int f = 0; f < A::kVisibleFields; ++f)
        texts[f] = m_edits[f]->text();
    for (int h = 0; h < int(m_hidden.size()); ++h)
        texts[A::kVisibleFields + h] = m_hidden[h]->text();
    return texts;
}

// The reverse of cardTexts, except that it trims each text. It replaces the whole card without
// asking, so changes not yet saved are lost.
void TfrmAnagrafica::loadCard(const VisitorTexts& texts, int position) {
    for (int f = 0; f < A::kVisibleFields; ++f)
        m_edits[f]->setText(trimText(texts[f]));
    for (int h = 0; h < int(m_hidden.size()); ++h)
        m_hidden[h]->setText(trimText(texts[A::kVisibleFields + h]));
    // Gives the card a position, so it now counts as one from the archive.
    m_lblPosizione->setText(QString::number(position));
}

void TfrmAnagrafica::cmdSalvaClick() {
    // Taken once, so the texts that are checked are the ones that are written.
    const VisitorTexts texts = cardTexts();
    // Stops at the first failed check and writes nothing; a second mistake shows up at the next
    // click.
    if (const auto failure = checkVisitorForSave(texts, m_services.clock->today().year())) {
        m_services.messages->show(this, failure->message);
        // Set after the message has been shown, so the operator can start correcting the field at
        // once. Some failures name no field and leave the focus alone.
        if (failure->focus)
            m_edits[*failure->focus]->setFocus();
        return;
    }
    TSchedaAnagrafica record;
    // Fills a new record with the hidden values as well as the visible ones.
    writeTexts(record, texts);
    m_card->save(archiveFile(), record);
}

void TfrmAnagrafica::browse(Browse arrow) {
    TSchedaAnagrafica record;
    // The card changes only inside the callback, which turns the record's bytes back into texts by
    // the layout and loads them with their position.
    m_card->browse(archiveFile(), record, arrow, [this](const CountedRecord& r, int position) {
        loadCard(readTexts<A::FieldCount>(r.bytes(), A::layout()), position);
    });
}

void TfrmAnagrafica::cmdCartellaClick() {
    // An empty position means the card is new, since blankCard clears the label and loadCard fills
    // it.
    if (trimText(m_lblPosizione->text()).isEmpty()) {
        m_services.messages->typed(
            this, MessageKind::Warning,
            QStringLiteral(
                "Attenzione: l'abbinamento di una cartella ad un Visitatore può avvenire "
                "soltanto dopo che la scheda è stata inserita in archivio."));
        return;
    }
    // The linked folder window comes with the folder management.
}

// When the amount would be too long the box keeps its text and the operator is warned, so nothing
// typed is lost.
void TfrmAnagrafica::normaliseAmountField(QLineEdit* edit) {
    if (const auto normalised = normaliseAmount(edit->text()))
        edit->setText(*normalised);
    else
        m_services.messages->typed(this, MessageKind::Warning, kAmountTooLong);
}

} // namespace quarvenda
