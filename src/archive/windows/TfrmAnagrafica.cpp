/*
 * Runs the data-entry window of the visitor archive, built from two static tables: one row for
 * each visible field and one for each toolbar button. The constructor turns a field row into a
 * label, an edit or province list, a typing rule and sometimes a picture button, then binds the
 * control to the record form it derives from. Texts reach the controls through blankCard, loadCard
 * or a scanned tax code. An empty position() means that no stored card is shown, and the folder
 * and personal-data actions refuse to run then. The search and due-list windows answer through
 * callbacks that load the chosen card.
 */
#include "TfrmAnagrafica.h"

#include "ArchiveHelp.h"
#include "TfrmAllegaCartella.h"
#include "TfrmCartella.h"
#include "TfrmDaRinnovare.h"
#include "TfrmExpClienti.h"
#include "TfrmTrovaClienti.h"
#include "VisitorCardReport.h"
#include "archive/core/ArchiveTexts.h"
#include "archive/core/InstalmentRules.h"
#include "archive/core/TaxCodeCards.h"
#include "archive/core/VisitorCard.h"
#include "archive/core/VisitorRules.h"
#include "common/DataFolder.h"
#include "common/Dates.h"
#include "common/Text.h"
#include "widgets/FocusHighlight.h"
#include "widgets/FormKit.h"
#include "widgets/JobRunner.h"
#include "widgets/KeyRules.h"
#include "widgets/Palette.h"
#include "widgets/PictureButton.h"
#include "widgets/Printing.h"
#include "widgets/StatusLine.h"
#include "widgets/TfrmGuida.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quarvenda {

using A = TSchedaAnagrafica;

namespace {

enum class Keys { Free, Upper, Trim, Digits, Amount };
enum class Start { Empty, Today, Zero, NoAmount };
enum class Control { Edit, ProvinceList };

constexpr Qt::Alignment L = Qt::AlignLeft, C = Qt::AlignHCenter, R = Qt::AlignRight;
// The right-hand section holds one column of 295 pixels or two of 142 with a gap of 11: 680 + 142
// + 11 = 833, and both layouts end at 975.
constexpr int kFull = 680, kHalfA = 680, kHalfB = 833, kFullW = 295, kHalfW = 142;

// The form lets an operator type 15 characters in Rata, whose field holds 50.
constexpr int kRataTyping = 15;

// Top of a row's label, in panel pixels; the control stands 16 below it. Rows are 47 apart, and
// rows 4 and 7 each start 12 lower to make room for a separator bar: row 3 is at 229, row 4 at 88
// + 188 + 12 = 288, and row 10 at 88 + 470 + 24 = 582.
int rowY(int row) {
    return 88 + row * 47 + (row >= 4 ? 12 : 0) + (row >= 7 ? 12 : 0);
}

// These codes are suggestions only: the lists that show them are editable, so a stored code
// missing from here can still be shown and typed.
const char* const kProvinces[] = {
    "AG", "AL", "AN", "AO", "AP", "AQ", "AR", "AT", "AV", "BA", "BG", "BI", "BL", "BN", "BO", "BR",
    "BS", "BT", "BZ", "CA", "CB", "CE", "CH", "CI", "CL", "CN", "CO", "CR", "CS", "CT", "CZ", "EE",
    "EN", "FC", "FE", "FG", "FI", "FM", "FO", "FR", "GE", "GO", "GR", "IM", "IS", "KR", "LC", "LE",
    "LI", "LO", "LT", "LU", "MB", "MC", "MD", "ME", "MI", "MN", "MO", "MS", "MT", "NA", "NO", "NU",
    "OG", "OR", "OT", "PA", "PC", "PD", "PE", "PG", "PI", "PN", "PO", "PR", "PT", "PU", "PV", "PZ",
    "RA", "RC", "RE", "RG", "RI", "RM", "RN", "RO", "SA", "SI", "SO", "SP", "SR", "SS", "SV", "TA",
    "TE", "TN", "TO", "TP", "TR", "TS", "TV", "UD", "VA", "VB", "VC", "VE", "VI", "VR", "VT", "VV",
};
// Seven lines of sixteen codes. A code dropped or added by accident stops the build, so a
// deliberate change has to alter this number too.
static_assert(std::size(kProvinces) == 112);

// The tables hold letters such as "à" and the euro sign, so their texts must be read as UTF-8 and
// not as Latin-1.
QString str(const char* text) {
    return QString::fromUtf8(text);
}
QString picture(const char* name) {
    return QStringLiteral(":/pictures/%1.svg").arg(str(name));
}

} // namespace

// The 45 fields in the order of their Return chain, with where they stand (a
// row, and x and width inside the panel) and the check or e-mail picture on
// the right of some.
struct TfrmAnagrafica::FormField {
    A::Field field;
    const char* label;
    Keys keys;
    Start start;
    Qt::Alignment align;
    int row, x, width;
    Control control = Control::Edit;
    bool warnsInRed = false; // the label of a field the due list reads
    const char* button = nullptr;
    const char* picture = nullptr;
    const char* hover = nullptr;
    // Receives the row itself, so that one handler can serve several fields by reading the edit of
    // row.field.
    void (TfrmAnagrafica::*click)(const FormField&) = nullptr;
    // Looked at only when keys is not Free; a Free field keeps the plain length limit of its edit.
    int typingLimit = 0; // 0: the field's capacity

    // The bound comes from the record class, not from the list of rows. Too many rows fail to
    // compile, but a missing one would leave a zeroed row with a null label, so a new visible
    // field needs its row at the same time.
    static const FormField kRows[A::kVisibleFields];
};

// Fields with the same row number stand side by side, so widths have to be changed together. A
// picture button takes 28 pixels to the right of its field: Iban ends at 20 + 290 = 310, its
// button covers 314 to 338, and Intestatario starts at 348.
const TfrmAnagrafica::FormField TfrmAnagrafica::FormField::kRows[] = {
    {A::Cognome, "Cognome:", Keys::Free, Start::Empty, L, 0, 20, 215},
    {A::Nome, "Nome:", Keys::Free, Start::Empty, L, 0, 245, 200},
    {.field = A::CodFisc,
     .label = "Codice fiscale:",
     .keys = Keys::Upper,
     .start = Start::Empty,
     .align = L,
     .row = 0,
     .x = 455,
     .width = 165,
     .button = "btnCodFisc",
     .picture = "tick",
     .hover = "Controlla il codice fiscale.",
     .click = &TfrmAnagrafica::openCheckOf<CodeCheck::TaxCode>},
    {A::Sesso, "Sesso:", Keys::Upper, Start::Empty, C, 1, 20, 40},
    {A::DataNasc, "Data di nascita:", Keys::Free, Start::Empty, C, 1, 70, 95},
    {A::ComuneNasc, "Comune di nascita:", Keys::Free, Start::Empty, L, 1, 175, 185},
    {.field = A::ProvNasc,
     .label = "Prov.",
     .keys = Keys::Upper,
     .start = Start::Empty,
     .align = L,
     .row = 1,
     .x = 370,
     .width = 62,
     .control = Control::ProvinceList},
    {.field = A::Iva,
     .label = "Partita IVA:",
     .keys = Keys::Digits,
     .start = Start::Empty,
     .align = L,
     .row = 1,
     .x = 442,
     .width = 178,
     .button = "btnIva",
     .picture = "tick",
     .hover = "Controlla il numero di partita IVA.",
     .click = &TfrmAnagrafica::openCheckOf<CodeCheck::VatNumber>},
    {A::Indirizzo, "Via e numero civico:", Keys::Free, Start::Empty, L, 2, 20, 250},
    {A::Cap, "CAP:", Keys::Free, Start::Empty, L, 2, 280, 60},
    {A::ComuneRes, "Comune di residenza:", Keys::Free, Start::Empty, L, 2, 350, 215},
    {.field = A::ProvRes,
     .label = "Prov.",
     .keys = Keys::Upper,
     .start = Start::Empty,
     .align = L,
     .row = 2,
     .x = 575,
     .width = 70,
     .control = Control::ProvinceList},
    {A::Stato, "Stato civile:", Keys::Free, Start::Empty, L, 3, 20, 180},
    {A::Familiari, "Familiari a carico:", Keys::Free, Start::Empty, L, 3, 210, 440},
    {A::Recapito, "Recapito preferenziale:", Keys::Free, Start::Empty, L, 4, 20, 240},
    {A::TelCasa, "Tel. casa:", Keys::Free, Start::Empty, L, 4, 270, 185},
    {A::TelCel, "Tel. cellulare:", Keys::Free, Start::Empty, L, 4, 465, 185},
    {A::TelUff, "Tel. ufficio:", Keys::Free, Start::Empty, L, 5, 20, 185},
    {A::Fax, "Fax:", Keys::Free, Start::Empty, L, 5, 215, 185},
    {.field = A::Email,
     .label = "E-mail:",
     .keys = Keys::Trim,
     .start = Start::Empty,
     .align = L,
     .row = 5,
     .x = 410,
     .width = 210,
     .button = "btnEmail",
     .picture = "envelope",
     .hover = "Invia una e-mail all'indirizzo indicato.",
     .click = &TfrmAnagrafica::writeEmail},
    {A::Qualifiche, "Titolo di studio:", Keys::Free, Start::Empty, L, 6, 20, 400},
    {A::Professione, "Professione:", Keys::Free, Start::Empty, L, 6, 430, 220},
    {.field = A::Iban,
     .label = "IBAN:",
     .keys = Keys::Upper,
     .start = Start::Empty,
     .align = L,
     .row = 7,
     .x = 20,
     .width = 290,
     .button = "btnIban",
     .picture = "tick",
     .hover = "Controlla l'IBAN.",
     .click = &TfrmAnagrafica::openCheckOf<CodeCheck::Iban>},
    {A::Intestatario, "Intestatario C/C:", Keys::Free, Start::Empty, L, 7, 348, 302},
    {A::Banca, "Banca:", Keys::Free, Start::Empty, L, 8, 20, 230},
    {.field = A::Carta,
     .label = "Carta di credito n.",
     .keys = Keys::Digits,
     .start = Start::Empty,
     .align = L,
     .row = 8,
     .x = 260,
     .width = 240,
     .button = "btnCarta",
     .picture = "tick",
     .hover = "Controlla il numero di carta di credito.",
     .click = &TfrmAnagrafica::openCheckOf<CodeCheck::CreditCard>},
    {A::ScadeCarta, "Scadenza:", Keys::Free, Start::Empty, C, 8, 538, 112},
    {A::Prodotti, "Prodotti e servizi di interesse:", Keys::Free, Start::Empty, L, 9, 20, 630},
    {A::Pagamento, "Modalità di pagamento:", Keys::Free, Start::Empty, L, 10, 20, 300},
    {A::Note, "Note:", Keys::Free, Start::Empty, L, 10, 330, 320},
    {A::TipoDoc, "Tipo di documento:", Keys::Free, Start::Empty, L, 0, kFull, kFullW},
    {A::NumDoc, "Numero:", Keys::Free, Start::Empty, L, 1, kFull, kFullW},
    {A::EnteRil, "Ente di rilascio:", Keys::Free, Start::Empty, L, 2, kFull, kFullW},
    {A::DataRil, "Data di rilascio:", Keys::Free, Start::Empty, C, 3, kHalfA, kHalfW},
    {A::DataSca, "Data di scadenza:", Keys::Free, Start::Empty, C, 3, kHalfB, kHalfW},
    {A::Codice, "Codice Cliente:", Keys::Free, Start::Empty, L, 4, kFull, kFullW},
    {A::Categoria, "Categoria:", Keys::Free, Start::Empty, L, 5, kFull, kFullW},
    {A::Zona, "Zona di appartenenza:", Keys::Free, Start::Empty, L, 6, kFull, kFullW},
    {A::Acquisto, "Acquisto rateale effettuato:", Keys::Free, Start::Empty, L, 7, kFull, kFullW},
    {A::Decorrenza, "Data decorrenza:", Keys::Free, Start::Today, C, 8, kHalfA, kHalfW},
    {.field = A::Scadenza,
     .label = "Prossima scadenza:",
     .keys = Keys::Free,
     .start = Start::Today,
     .align = C,
     .row = 8,
     .x = kHalfB,
     .width = kHalfW,
     .warnsInRed = true},
    {.field = A::Preavviso,
     .label = "Giorni di preavviso:",
     .keys = Keys::Digits,
     .start = Start::Zero,
     .align = C,
     .row = 9,
     .x = kHalfA,
     .width = kHalfW,
     .warnsInRed = true},
    {A::Totale, "Importo totale: €", Keys::Amount, Start::NoAmount, R, 9, kHalfB, kHalfW},
    {A::Frazionamento, "Frazionamento:", Keys::Free, Start::Empty, L, 10, kHalfA, kHalfW},
    {.field = A::Rata,
     .label = "Importo rata: €",
     .keys = Keys::Amount,
     .start = Start::NoAmount,
     .align = R,
     .row = 10,
     .x = kHalfB,
     .width = kHalfW,
     .typingLimit = kRataTyping},
};

struct TfrmAnagrafica::Tool {
    const char* name;
    const char* picture;
    const char* caption;
    const char* hover;
    int x, width;
    // Takes no row, unlike the click of a field, because a toolbar action concerns the card or the
    // archive as a whole.
    void (TfrmAnagrafica::*click)();

    static const Tool kRows[10];
};

// The x values must keep the buttons inside the boxes that buildSections draws: the first four,
// from 14 to 244, stand in the box from 6 to 246. The stretch between 408 and 692 is left for the
// browse arrows and the position label.
const TfrmAnagrafica::Tool TfrmAnagrafica::Tool::kRows[] = {
    {"cmdNuovo", "tb_nuovo", "Nuovo",
     "Prepara la schermata per la registrazione di una nuova scheda.", 14, 56,
     &TfrmAnagrafica::blankCard},
    {"cmdSalva", "tb_salva", "Salva", "Salva la scheda corrente in archivio.", 72, 56,
     &TfrmAnagrafica::saveCard},
    {"cmdTrova", "tb_trova", "Trova", "Trova una scheda in archivio.", 130, 56,
     &TfrmAnagrafica::findVisitor},
    {"cmdCartella", "tb_cartella", "Cartella",
     "Gestisci la cartella abbinata alla scheda corrente.", 188, 56,
     &TfrmAnagrafica::cmdCartellaClick},
    {"cmdFile", "tb_allega", "Allega file", "Allega file alla scheda corrente.", 262, 72,
     &TfrmAnagrafica::attachFiles},
    {"cmdStampa", "tb_stampa", "Stampa", "Stampa la scheda corrente.", 352, 56,
     &TfrmAnagrafica::printCard},
    {"cmdEsporta", "tb_esporta", "Esporta",
     "Esporta le schede in archivio in un file di Microsoft Excel.", 692, 56,
     &TfrmAnagrafica::exportArchive},
    {"cmdScaduti", "tb_scaduti", "Scadenze",
     "Visualizza il riepilogo delle rate in scadenza o scadute.", 750, 56,
     &TfrmAnagrafica::openDueList},
    {"cmdGuida", "tb_guida", "Guida", "Visualizza la guida in linea.", 828, 56,
     &TfrmAnagrafica::openHelp},
    {"cmdEsci", "tb_esci", "Esci", "Esci da questa schermata di lavoro.", 900, 56,
     &TfrmAnagrafica::leave},
};

// The order of the steps matters. The loop over the field table fills m_edits and
// buildHiddenFields binds the attachments; blankCard writes to both, so it may run only once the
// constructor is through, which is why onShow calls it.
TfrmAnagrafica::TfrmAnagrafica(const Services& services, Router& router)
    : RecordForm(QStringLiteral("TfrmAnagrafica"),
                 QStringLiteral(" Quarvenda - Archivio Anagrafico"), services, router) {
    QWidget* p = panel();
    addStatusLine(QStringLiteral("Pronto per salvare una nuova scheda..."));
    // Qt stacks later siblings above earlier ones, so the boxes are made first and the controls
    // are painted over them.
    buildSections(p);
    buildToolbar(p);
    addBrowseArrows({QRect(440, 21, 36, 36), QRect(480, 21, 36, 36), QRect(598, 21, 36, 36),
                     QRect(638, 21, 36, 36)});
    addPositionLabel(QRect(522, 21, 70, 36), 12);
    QList<QWidget*> chain;
    const QFont editFont = verdanaBold(9);
    for (const FormField& f : FormField::kRows)
        chain.append(buildField(p, f, editFont));
    ReturnChain::cycle(chain);
    buildHiddenFields(p);
    buildPersonRequests(p);
}

// Button groups along the top, then the two sections with their separator bars.
void TfrmAnagrafica::buildSections(QWidget* p) {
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
        // The bar lies in the widened gap above rows 4 and 7. For row 4 it starts at 288 - 9 =
        // 279, below the controls of row 3, which end at 229 + 40 = 269, and it is 4 high, so it
        // ends before the label at 288.
        const int y = rowY(bar == 0 ? 4 : 7) - 9;
        // The loop number is added to these names, giving shpSepAnagrafica1 and shpSepAnagrafica2,
        // so that the object names stay distinct.
        for (const auto& [name, x, w] :
             {std::tuple{"shpSepAnagrafica", 14, 640}, std::tuple{"shpSepDocumenti", 678, 299}}) {
            auto* sep = new QWidget(p);
            sep->setObjectName(str(name) + QString::number(bar + 1));
            sep->setGeometry(x, y, w, 4);
            sep->setAttribute(Qt::WA_StyledBackground);
            palette::setRoundedBackground(sep, palette::kBlue, 2);
            m_panInfo->addBackground(sep);
        }
    }
}

void TfrmAnagrafica::buildToolbar(QWidget* p) {
    for (const Tool& t : Tool::kRows) {
        auto* button = new PictureButton(str(t.name), picture(t.picture), p);
        button->setCaption(str(t.caption));
        button->setFont(QFont(QStringLiteral("Verdana"), 8));
        button->setGeometry(t.x, 9, t.width, 60);
        m_panInfo->addHover(button, str(t.hover));
        // Keeping a reference to t in the lambda is sound because the table is static and outlives
        // the window; a copy made in the loop would not be.
        if (t.click)
            connect(button, &PictureButton::clicked, this, [this, &t] { (this->*t.click)(); });
    }
}

// One field of the form: its label, its edit or province list with its rule,
// and the picture button beside some. Returns the control for the Return chain.
QWidget* TfrmAnagrafica::buildField(QWidget* p, const FormField& f, const QFont& editFont) {
    // Object names come from the record layout, with "lbl" or "txt" in front, so renaming a field
    // in the layout renames its widgets as well.
    const QString field = A::layout().name(f.field);
    const int y = rowY(f.row);
    auto* label =
        addLabel(p, QStringLiteral("lbl") + field, str(f.label), QRect(f.x, y, f.width, 16),
                 QFont(QStringLiteral("Verdana"), 8), f.align | Qt::AlignVCenter);
    // Mouse events pass through the label to whatever lies beneath it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (f.warnsInRed)
        palette::setTextColor(label, palette::kRed);

    const QRect place(f.x, y + 16, f.width, 24);
    // The whole field as stored shows and saves back; typing may be held shorter.
    const int maxLength = A::layout().capacity(f.field);
    QWidget* control;
    QLineEdit* edit;
    if (f.control == Control::ProvinceList) {
        auto* list = new QComboBox(p);
        list->setObjectName(QStringLiteral("txt") + field);
        list->setEditable(true);
        // Without this, pressing Return on a code that is not listed would add it to the list.
        list->setInsertPolicy(QComboBox::NoInsert);
        // Inline completion would fight the upper-casing after each key.
        list->setCompleter(nullptr);
        for (const char* code : kProvinces)
            list->addItem(str(code));
        list->setGeometry(place);
        list->setFont(editFont);
        // The list's inner edit takes the place of a plain one, so that the limit, the alignment,
        // the typing rule and m_edits below treat both kinds of control alike.
        edit = list->lineEdit();
        // Slot 0 is the province of birth and slot 1 that of residence. Any further province list
        // would land in slot 1 as well, so the array and this choice would have to grow together.
        m_provinces[f.field == A::ProvNasc ? 0 : 1] = list;
        control = list;
    } else {
        edit = addEdit(p, QStringLiteral("txt") + field, maxLength, place, editFont);
        control = edit;
    }
    // The edit inside a province list has had no limit up to this point; a plain edit already got
    // the same one from addEdit.
    edit->setMaxLength(maxLength);
    edit->setAlignment(f.align | Qt::AlignVCenter);

    FieldRule rule;
    // Picks what the field accepts and how its text is tidied. Free leaves the rule untouched, and
    // no TextRule is installed for it further down.
    switch (f.keys) {
    case Keys::Upper:
        rule = {FieldRule::AnyChar, FieldRule::UpperAZ, FieldRule::Trimmed};
        break;
    case Keys::Trim:
        rule = {FieldRule::AnyChar, FieldRule::AsTyped, FieldRule::Trimmed};
        break;
    case Keys::Digits:
        DigitOnlyFilter::install(control);
        rule.chars = FieldRule::Digits;
        break;
    case Keys::Amount:
        // The comma is let through as the decimal sign, as in "0,00". The amount is put into its
        // normal form only when the focus leaves, since rewriting it after each key would disturb
        // the typing.
        DigitOnlyFilter::install(control, QStringLiteral(","));
        FocusOutHook::install(control, [this, edit] { normaliseAmountField(edit); });
        rule.chars = FieldRule::Amount;
        break;
    case Keys::Free:
        break;
    }
    // Rata is held to 15 typed characters although its field stores 50; the other fields with a
    // rule have typingLimit 0 and use their full capacity.
    if (f.keys != Keys::Free) {
        // The rule holds typing to the field's size after it has read a whole
        // paste: the edit's own limit would cut a pasted " IT 123..." first.
        rule.typingLimit = f.typingLimit > 0 ? f.typingLimit : maxLength;
        // This is the default maximum of QLineEdit, so it lifts the limit set above and leaves the
        // counting to the rule.
        edit->setMaxLength(32767);
        TextRule::install(edit, rule);
    }
    // Installed last so that it runs first: the highlight goes before an amount is rewritten.
    FocusHighlight::attach(control);
    // The field number is used directly as the index, so the numbers of the visible fields must
    // lie below kVisibleFields.
    m_edits[f.field] = edit;
    bindField(f.field, FieldView(edit, control));
    label->setBuddy(control); // what a screen reader calls the field

    // The button is 24 by 24, level with the edit and 4 pixels to its right. The lambda refers to
    // f, which is a row of the static table and so stays valid.
    if (f.button) {
        auto* button = new PictureButton(str(f.button), picture(f.picture), p);
        button->setGeometry(f.x + f.width + 4, y + 16, 24, 24);
        m_panInfo->addHover(button, str(f.hover));
        if (f.click)
            connect(button, &PictureButton::clicked, this, [this, &f] { (this->*f.click)(f); });
    }
    return control;
}

// Gives the attachment fields a place to live, since they have no edit: the text is kept in
// m_attachments and a hidden label goes with it.
void TfrmAnagrafica::buildHiddenFields(QWidget* p) {
    // A field added to the record must join either the visible fields or the attachments;
    // otherwise the counts differ and the build stops, rather than leaving the field unbound.
    static_assert(A::FieldCount - A::kVisibleFields == int(kAttachmentFields.size()));
    for (size_t i = 0; i < m_attachments.size(); ++i) {
        const int f = kAttachmentFields[i];
        auto* shown = addHiddenLabel(p, QStringLiteral("lbl") + A::layout().name(f));
        // The view keeps the address of the array element. That works because m_attachments is a
        // fixed array inside the form and its elements do not move.
        bindField(f, FieldView(&m_attachments[i], shown));
    }
}

// The due list builds its path from the same constant, so both windows work on one archive file.
QString TfrmAnagrafica::recordFile() const {
    return m_services.folder.file(kArchiveFile);
}

// The year comes from the clock service that also supplies the dates of a blank card, so both
// follow the same day.
std::optional<FieldFailure> TfrmAnagrafica::checkCard(const VisitorTexts& texts) const {
    return checkVisitorForSave(texts, m_services.clock->today().year());
}

void TfrmAnagrafica::onShow() {
    blankCard();
}

// The visitor's requests on their own data, in the free strip at the foot of
// the documents section.
void TfrmAnagrafica::buildPersonRequests(QWidget* p) {
    const QFont font(QStringLiteral("Verdana"), 8);
    // The two buttons fill the strip left under the last row: its controls end at 582 + 40 = 622,
    // the buttons run from 625 to 647, and the section ends at 650.
    auto* access = addButton(p, QStringLiteral("btnDatiPersona"),
                             QStringLiteral("Dati della persona"), QRect(678, 625, 147, 22));
    auto* erase = addButton(p, QStringLiteral("btnCancellaVisitatore"),
                            QStringLiteral("Cancella Visitatore"), QRect(831, 625, 147, 22));
    for (QPushButton* b : {access, erase}) {
        b->setFont(font);
        b->setCursor(Qt::PointingHandCursor);
    }
    m_panInfo->addHover(access, QStringLiteral("Stampa tutti i dati conservati sul Visitatore "
                                               "della scheda corrente, visite comprese."));
    m_panInfo->addHover(erase, QStringLiteral("Cancella su sua richiesta i dati del Visitatore "
                                              "della scheda corrente."));
    // Both click handlers dereference m_jobs, so it must exist before either button can be
    // pressed.
    m_jobs = new JobRunner(m_services, p, QRect(240, 330, 520, 34), {access, erase});
    connect(access, &QPushButton::clicked, this, &TfrmAnagrafica::btnDatiPersonaClick);
    connect(erase, &QPushButton::clicked, this, &TfrmAnagrafica::btnCancellaVisitatoreClick);
}

void TfrmAnagrafica::btnDatiPersonaClick() {
    // A card not yet stored has no position, and the request is addressed by position alone.
    if (!position()) {
        m_services.messages->typed(this, MessageKind::Warning, kPersonDataNeedsStoredCard);
        return;
    }
    // The position is handed over, not the texts on screen, so changes typed but not saved are not
    // passed along.
    m_services.links->printPersonData(this, *m_jobs, *position());
}

void TfrmAnagrafica::btnCancellaVisitatoreClick() {
    if (!position()) {
        m_services.messages->typed(this, MessageKind::Warning, kErasureNeedsStoredCard);
        return;
    }
    // The callback empties the form and drops the position, so that the data of an erased visitor
    // does not stay on screen as the current card.
    m_services.links->eraseOnRequest(this, *m_jobs, *position(), [this] { blankCard(); });
}

// Puts the form into its starting state for a new card. It asks nothing, so a caller that must
// protect typed text has to test cardChanged() first, as cardForScan does.
void TfrmAnagrafica::blankCard() {
    const QString today = dateText(m_services.clock->today());
    // The table decides the starting text: Decorrenza and Scadenza get today's date, Preavviso
    // "0", Totale and Rata "0,00", and the rest an empty text.
    for (const FormField& f : FormField::kRows) {
        QString start;
        if (f.start == Start::Today)
            start = today;
        else if (f.start == Start::Zero)
            start = QStringLiteral("0");
        else if (f.start == Start::NoAmount)
            start = QStringLiteral("0,00");
        m_edits[f.field]->setText(start);
    }
    // Changing the text of the inner edit leaves the list's current index on the earlier code, so
    // the index has to be reset too.
    for (QComboBox* list : m_provinces) {
        list->setCurrentIndex(-1);
        list->setEditText(QString());
    }
    // Attachments are not in the field table. Left alone, those of the previous visitor would
    // carry over to the new card.
    for (int f : kAttachmentFields)
        field(f).setText(QString());
    clearPosition();
    // Has to follow the writes above, so that the starting texts do not count as changes made by
    // the operator.
    markCardUnchanged();
    m_edits[A::Cognome]->setFocus();
}

void TfrmAnagrafica::takeTaxCode(const ScannedTaxCode& scan) {
    // The search reads the archive away from the window's thread, so its lambda captures the path
    // and the code by value and does not touch the form. The answer goes to cardForScan; a read
    // failure only shows a warning and leaves the current card as it is.
    runInBackground<std::vector<FoundRecord>>(
        *m_services.jobs, this,
        [archive = recordFile(), code = scan.code, disk = m_services.disk] {
            return cardsWithTaxCode(archive, code, *disk, nullptr);
        },
        [this, scan](std::vector<FoundRecord> cards) { cardForScan(scan, cards); },
        [this](const IoError& failure) {
            m_services.messages->typed(this, MessageKind::Warning,
                                       readFailureText(failure, m_services.folder.path()));
        });
}

// Asked here, once the archive has answered, so that nothing typed meanwhile
// is set aside unasked.
void TfrmAnagrafica::cardForScan(const ScannedTaxCode& scan,
                                 const std::vector<FoundRecord>& cards) {
    if (cardChanged() && m_services.messages->ask(this, kScanReplacesCard) == Answer::No)
        return;
    // Several cards can carry the same tax code, and then the operator chooses in the search
    // window. The callback ignores the choice because it is set to Clienti before the window
    // opens.
    if (cards.size() > 1) {
        TfrmTrovaClienti search(
            m_services, this,
            [this](VisitorChoice, const VisitorTexts& texts, int at) { loadCard(texts, at); });
        search.setChoice(VisitorChoice::Clienti);
        search.takeTaxCode(scan);
        search.exec();
        return;
    }
    // A single match is loaded straight away together with its position, which makes it the
    // current stored card.
    if (cards.size() == 1) {
        loadCard(recordTexts<TSchedaAnagrafica>(cards.front().bytes), cards.front().position);
        return;
    }
    // No card has the code. The form is blanked first, because doing it later would wipe the
    // values filled in here.
    blankCard();
    m_edits[A::CodFisc]->setText(scan.code);
    m_edits[A::Sesso]->setText(scan.sex);
    // A code that yields no valid date leaves the date of birth empty.
    if (scan.born.isValid())
        m_edits[A::DataNasc]->setText(dateText(scan.born));
    // The scanned values do not count as typing, so a second scan right after this one replaces
    // them without a question.
    markCardUnchanged();
    m_edits[A::Cognome]->setFocus();
}

// The operator can switch the search to another kind of record; a result found under any choice
// but Clienti is not loaded into this form.
void TfrmAnagrafica::findVisitor() {
    TfrmTrovaClienti search(m_services, this,
                            [this](VisitorChoice choice, const VisitorTexts& texts, int at) {
                                if (choice == VisitorChoice::Clienti)
                                    loadCard(texts, at);
                            });
    search.setChoice(VisitorChoice::Clienti);
    search.exec();
}

// A line chosen there comes back as the card's texts and its position. Both are needed, since the
// later actions on the card find the stored record by position.
void TfrmAnagrafica::openDueList() {
    TfrmDaRinnovare due(m_services, this,
                        [this](const VisitorTexts& texts, int at) { loadCard(texts, at); });
    due.exec();
}

void TfrmAnagrafica::openHelp() {
    // The namespace is required: the member of the same name hides the free function, and an
    // unqualified call would not compile.
    quarvenda::openHelp(m_services, this, archiveHelp());
}

// Needs no stored card, unlike the folder and the personal-data requests: it works from
// cardTexts() and not from a position.
void TfrmAnagrafica::printCard() {
    const PageDocument card = visitorCardReport(
        cardTexts(), printedAt(m_services.clock->today(), m_services.clock->now()));
    printOrWarn(m_services, this, card);
}

void TfrmAnagrafica::writeEmail(const FormField& row) {
    m_services.opener->open(mailtoAddress(m_edits[row.field]->text()));
}

void TfrmAnagrafica::exportArchive() {
    TfrmExpClienti window(m_services, this);
    window.exec();
}

// The kind of check is a template argument so that each table row can hold a plain member pointer
// of one common type. The code is not judged here; its text is passed on as it stands in the edit.
template <CodeCheck check> void TfrmAnagrafica::openCheckOf(const FormField& row) {
    m_services.links->openCheck(this, check, m_edits[row.field]->text());
}

void TfrmAnagrafica::cmdCartellaClick() {
    // The folder takes its name from the record's position, so a card that was never saved has no
    // folder to open.
    if (!position()) {
        m_services.messages->typed(this, MessageKind::Warning, kFolderNeedsStoredCard);
        return;
    }
    TfrmCartella window(m_services, this, *position());
    window.exec();
}

void TfrmAnagrafica::attachFiles() {
    AttachmentTexts current;
    for (size_t i = 0; i < current.size(); ++i)
        current[i] = trimText(m_attachments[i]);
    // The window starts from trimmed copies, so closing it without a result leaves the card's
    // attachments untouched. A result is written to the hidden fields only; the archive is not
    // changed here.
    TfrmAllegaCartella window(m_services, this, current, [this](const AttachmentTexts& texts) {
        for (size_t i = 0; i < texts.size(); ++i)
            field(kAttachmentFields[i]).setText(texts[i]);
    });
    window.setOpener(AttachmentsOpener::Anagrafica);
    window.exec();
}

// Runs when an amount field loses the focus. If no normal form comes back, the text stays as
// typed, so that the operator can correct it after the warning.
void TfrmAnagrafica::normaliseAmountField(QLineEdit* edit) {
    if (const auto normalised = normaliseAmount(edit->text()))
        edit->setText(*normalised);
    else
        m_services.messages->typed(this, MessageKind::Warning, kAmountTooLong);
}

} // namespace quarvenda
