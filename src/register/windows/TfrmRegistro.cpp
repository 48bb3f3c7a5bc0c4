/*
 * Shows one visit of a year file as a card to fill in, save, find, print and export. Two tables
 * drive the window: one gives each field its edit and picture button, the other gives the side
 * buttons, and both name the method a click runs. Searches and lists hand a visit back through
 * loadCard, while blankCard starts a new one without a position. A timer compares the record on
 * show with the file and offers a reload when they differ. A scanned tax code is looked up in the
 * archive in the background before it touches the card. setYearFile must come first, as the file
 * work uses the path it stores.
 */
#include "TfrmRegistro.h"

#include "RegisterHelp.h"
#include "TfrmEntratiOggi.h"
#include "TfrmExpVisite.h"
#include "TfrmNonUsciti.h"
#include "TfrmStampaVisita.h"
#include "TfrmTrovaVisite.h"
#include "TfrmUscitiOggi.h"
#include "archive/core/TaxCodeCards.h"
#include "common/DataFolder.h"
#include "common/Dates.h"
#include "common/RecordFile.h"
#include "common/Text.h"
#include "register/core/QuickExit.h"
#include "register/core/RegisterTexts.h"
#include "register/core/VisitImport.h"
#include "register/core/VisitRules.h"
#include "widgets/FeatureLinks.h"
#include "widgets/FocusHighlight.h"
#include "widgets/FormKit.h"
#include "widgets/JobRunner.h"
#include "widgets/KeyRules.h"
#include "widgets/PictureButton.h"
#include "widgets/PictureLabel.h"
#include "widgets/StatusLine.h"
#include "widgets/TfrmGuida.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quarvenda {

using F = TSchedaVisita;

namespace {

constexpr const char* kArrow = ":/pictures/arrow_in.svg";
constexpr const char* kTick = ":/pictures/tick.svg";
constexpr const char* kImportHover = "Importa dati da Archivio Anagrafico.";

// Tops of the entry row and the exit row; a label takes 20 and its edit 28, so a row is 48 high.
constexpr int kIngresso = 108, kUscita = 600;
// Tops of the visitor rows, 58 apart, which leaves 10 between one edit and the next label. The
// last ends at 502 + 48 = 550, inside the frame that ends at 184 + 378 = 562.
constexpr int kRow[] = {212, 270, 328, 386, 444, 502};
constexpr int kColA = 305, kColB = 645;

QString str(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

// The card: one row per field, in the order of the record and of the Return
// chain. Label above the edit; the picture button, if any, on its right.
struct TfrmRegistro::CardEdit {
    F::Field field;
    const char* label;
    Qt::Alignment align;
    int x, y, width;
    // Null means no picture button; the members from picture to choice then go unused.
    const char* button = nullptr;
    const char* picture = nullptr;
    const char* hover = nullptr;
    // The method receives its own row, so one fillToday serves both the entry date and the exit
    // date.
    void (TfrmRegistro::*click)(const CardEdit&) = nullptr;
    VisitorChoice choice = VisitorChoice::Clienti; // what an import asks of the visitor search

    // The table takes its bound from here. A row too many does not compile, but a missing one
    // leaves an empty row at the end, which buildCardEdits would still try to build.
    static const CardEdit kRows[F::FieldCount];
};

constexpr Qt::Alignment L = Qt::AlignLeft, C = Qt::AlignHCenter;

const TfrmRegistro::CardEdit TfrmRegistro::CardEdit::kRows[] = {
    {F::DataEnt, "Data:", C, 305, kIngresso, 130, "impDataEnt", kArrow, "Inserisci data corrente.",
     &TfrmRegistro::fillToday},
    {F::OraEnt, "Ora:", C, 490, kIngresso, 85, "impOraEnt", kArrow, "Inserisci ora corrente.",
     &TfrmRegistro::fillNow},
    {F::OperatoreEnt, "Registrato da:", L, 630, kIngresso, 295, "impOperatoreEnt", kArrow,
     kImportHover, &TfrmRegistro::importVisitor, VisitorChoice::OperatoreEnt},
    {F::Cognome, "Cognome:", L, kColA, kRow[0], 295},
    {F::Nome, "Nome:", L, kColB, kRow[0], 280, "impVisitatore", kArrow, kImportHover,
     &TfrmRegistro::importVisitor, VisitorChoice::Visitatore},
    {F::CodFisc, "Codice fiscale:", L, kColA, kRow[1], 260, "impCodFisc", kTick,
     "Controlla codice fiscale.", &TfrmRegistro::checkTaxCode},
    {F::Motivo, "Motivo della visita:", L, kColB, kRow[1], 280},
    {F::Tessera, "Numero tessera:", L, kColA, kRow[2], 295},
    {F::TipoDoc, "Tipo documento:", L, kColB, kRow[2], 280},
    {F::NumDoc, "Numero documento:", L, kColA, kRow[3], 295},
    {F::EnteRil, "Ente di rilascio:", L, kColB, kRow[3], 280},
    {F::TelCel, "Cellulare:", L, kColA, kRow[4], 295},
    {F::Note, "Note:", L, kColA, kRow[5], 620},
    {F::DataUsc, "Data:", C, 305, kUscita, 130, "impDataUsc", kArrow, "Inserisci data corrente.",
     &TfrmRegistro::fillToday},
    {F::OraUsc, "Ora:", C, 490, kUscita, 85, "impOraUscita", kArrow, "Inserisci ora corrente.",
     &TfrmRegistro::fillNow},
    {F::OperatoreUsc, "Registrato da:", L, 630, kUscita, 295, "impOperatoreUscita", kArrow,
     kImportHover, &TfrmRegistro::importVisitor, VisitorChoice::OperatoreUsc},
};

struct TfrmRegistro::SideButton {
    const char* name;
    const char* text;
    const char* hover;
    // May be null: the button then has its hover text but does nothing.
    void (TfrmRegistro::*click)();

    // Keep the bound equal to the number of rows, since buildSideButtons walks all ten.
    static const SideButton kRows[10];
};

// The order here is the order on screen, from top to bottom.
const TfrmRegistro::SideButton TfrmRegistro::SideButton::kRows[] = {
    {"btnNuovo", "Nuovo", "Prepara la schermata per la registrazione di una nuova scheda.",
     &TfrmRegistro::blankCard},
    {"btnSalva", "Salva", "Salva la scheda corrente in archivio.", &TfrmRegistro::saveCard},
    {"btnTrova", "Trova", "Trova una scheda in archivio.", &TfrmRegistro::findVisit},
    {"btnNonUsciti", "Visitatori non ancora usciti",
     "Visualizza l'elenco dei Visitatori non ancora usciti.",
     &TfrmRegistro::openList<TfrmNonUsciti>},
    {"btnEntratiOggi", "Visitatori entrati oggi",
     "Visualizza l'elenco dei Visitatori entrati oggi.", &TfrmRegistro::openList<TfrmEntratiOggi>},
    {"btnUscitiOggi", "Visitatori usciti oggi", "Visualizza l'elenco dei Visitatori usciti oggi.",
     &TfrmRegistro::openList<TfrmUscitiOggi>},
    {"btnStampa", "Stampa", "Stampa la scheda corrente.", &TfrmRegistro::printCard},
    {"btnExcel", "Esporta archivio in Excel",
     "Esporta le schede in archivio in un file di Microsoft Excel.", &TfrmRegistro::exportYear},
    {"btnGuida", "Guida", "Visualizza la guida in linea.", &TfrmRegistro::openHelp},
    {"btnEsci", "Esci", "Esci da questa schermata di lavoro.", &TfrmRegistro::leave},
};

TfrmRegistro::TfrmRegistro(const Services& services, Router& router)
    : RecordForm(QStringLiteral("TfrmRegistro"), QStringLiteral(" Quarvenda - Archivio Visite"),
                 services, router) {
    QWidget* p = panel();
    // Goes first because it adds the status line, which the edits, the side buttons and the reload
    // button all use.
    buildSections(p);
    buildCardEdits(p);
    addBrowseArrows({QRect(20, 90, 40, 40), QRect(64, 90, 40, 40), QRect(188, 90, 40, 40),
                     QRect(232, 90, 40, 40)});
    addPositionLabel(QRect(108, 90, 76, 40), 14);
    buildSideButtons(p);
    m_lblFile = addHiddenLabel(p, QStringLiteral("lblFile"));
    buildReload();
}

// At the right end of the status line, shown while a change is told there.
void TfrmRegistro::buildReload() {
    m_btnRicarica = new QPushButton(kReloadCard, m_panInfo);
    m_btnRicarica->setObjectName(QStringLiteral("btnRicarica"));
    // Starts 112 from the right end and is 106 wide, so 6 stay free. The place is worked out once,
    // from the width at this moment.
    m_btnRicarica->setGeometry(m_panInfo->width() - 112, 3, 106, 24);
    m_btnRicarica->setCursor(Qt::PointingHandCursor);
    m_btnRicarica->hide();
    connect(m_btnRicarica, &QPushButton::clicked, this, &TfrmRegistro::reloadCard);
    // Without a ticker the card is not watched and the button stays hidden.
    if (m_services.ticker)
        m_services.ticker->every(this, 2000, [this] { watchCard(); });
}

namespace {
// The bound record as the file holds it now; none while the file's stamp is
// the one last seen, or when the look failed (the save tells of that).
struct CardLook {
    FileStamp stamp;
    // No value means there is nothing to compare; an empty array means the record is no longer in
    // the file.
    std::optional<QByteArray> bytes;
    bool failed = false;
};
} // namespace

// Another desk, an anonymisation or a quick exit may change the record
// while its card is shown: told, never put on the card unasked.
void TfrmRegistro::watchCard() {
    // A notice belongs to one position. Once the card has moved to another, the button is
    // withdrawn, even while the window is hidden.
    if (m_toldFor != position()) {
        m_btnRicarica->hide();
        m_toldFor.reset();
    }
    // A new card has no record to compare. m_looking keeps a slow look from being overtaken by the
    // next tick.
    if (!isVisible() || !position() || !boundRecord() || m_looking)
        return;
    m_looking = true;
    const int at = *position();
    runInBackground<CardLook>(
        *m_services.jobs, this,
        [path = recordFile(), at, seen = m_seen, disk = m_services.disk] {
            CardLook look;
            try {
                // The stamp is taken before the record is read. If the file changes in between,
                // the stamp kept is the older one, so the next look reads again; taken afterwards,
                // it could hide that change.
                look.stamp = disk->stamp(path);
                if (look.stamp == seen)
                    return look;
                RecordFile file(path, F::layout().size(), *disk, RecordFile::ReadOnly);
                CountedRecord record(F::layout());
                // Positions count from 1 and seek from 0: in a file of three records, position 3
                // is read at seek(2) and position 4 counts as gone.
                if (at <= file.count()) {
                    file.seek(at - 1);
                    file.read(record);
                    look.bytes = record.bytes();
                } else {
                    look.bytes = QByteArray(); // gone: the file is shorter
                }
                file.close();
            } catch (const IoError&) {
                look.failed = true;
            }
            return look;
        },
        [this, at, bound = boundRecord()->bytes()](CardLook look) {
            // Cleared here and in the failure callback; left set, it would stop every later look.
            m_looking = false;
            // m_seen keeps its old value, so the next tick tries again.
            if (look.failed)
                return;
            m_seen = look.stamp;
            // The answer is dropped when the card moved on, or its record was bound anew, while
            // the job ran: it would speak of a record no longer on show.
            if (!look.bytes || position() != at || !boundRecord() ||
                boundRecord()->bytes() != bound)
                return;
            // The file changed elsewhere, or the record is back to what the card was loaded from.
            // An earlier notice loses its button.
            if (*look.bytes == bound) {
                m_btnRicarica->hide();
                m_toldFor.reset();
                return;
            }
            m_panInfo->setText(kCardChangedElsewhere);
            m_btnRicarica->show();
            m_toldFor = at;
        },
        [this](const IoError&) { m_looking = false; });
}

// Puts the file's record on the card at the same position. The question comes only when there are
// edits to lose, and a record that cannot be read leaves both the card and the reload button as
// they are.
void TfrmRegistro::reloadCard() {
    if (!position())
        return;
    if (cardChanged() && m_services.messages->ask(this, kReloadOverEdits) == Answer::No)
        return;
    const int at = *position();
    F record;
    if (!readRecordAt(recordFile(), record, at))
        return;
    loadCard(recordTexts<F>(record.bytes()), at);
    m_btnRicarica->hide();
    m_toldFor.reset();
    m_panInfo->clear();
}

void TfrmRegistro::buildSections(QWidget* p) {
    auto* titolo = new PictureLabel(QStringLiteral("imgTitolo"),
                                    QStringLiteral(":/pictures/banner_registro.svg"), p);
    titolo->setGeometry(0, 0, 995, 70);

    addStatusLine(QStringLiteral("Pronto per archiviare una nuova scheda..."));
    for (const auto& [name, header, place] :
         {std::tuple{"shpIngresso", "INGRESSO", QRect(290, 80, 685, 92)},
          std::tuple{"shpVisitatore", "VISITATORE", QRect(290, 184, 685, 378)},
          std::tuple{"shpUscita", "USCITA", QRect(290, 574, 685, 84)}})
        m_panInfo->addBackground(addSection(p, str(name), str(header), place));
}

void TfrmRegistro::buildCardEdits(QWidget* p) {
    const QFont editFont = verdanaBold(12);
    QList<QWidget*> chain;
    for (const CardEdit& e : CardEdit::kRows) {
        // Object names are built from the record layout, so renaming a field there renames its
        // label and edit too.
        const QString field = F::layout().name(e.field);
        auto* label =
            addLabel(p, QStringLiteral("lbl") + field, str(e.label), QRect(e.x, e.y, e.width, 20),
                     verdanaBold(9), e.align | Qt::AlignVCenter);
        // The mouse passes through the label to what lies behind it.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        QLineEdit* edit = addEdit(p, QStringLiteral("txt") + field, F::layout().capacity(e.field),
                                  QRect(e.x, e.y + 20, e.width, 28), editFont);
        edit->setAlignment(e.align);
        label->setBuddy(edit); // what a screen reader calls the field
        FocusHighlight::attach(edit);
        // Indexed by field, not by table row, so the other methods find an edit wherever its row
        // stands.
        m_edits[e.field] = edit;
        bindField(e.field, FieldView(edit, edit));
        chain.append(edit);

        if (!e.button)
            continue;
        auto* button = new PictureButton(str(e.button), str(e.picture), p);
        // The button stands 6 to the right of the edit. For the entry date that is 305 + 130 + 6 =
        // 441, and it ends at 469, before the time edit at 490.
        button->setGeometry(e.x + e.width + 6, e.y + 20, 28, 28);
        m_panInfo->addHover(button, str(e.hover));
        // The row can be captured by reference because kRows is static and outlives the form.
        connect(button, &PictureButton::clicked, this, [this, &e] { (this->*e.click)(e); });
    }
    ReturnChain::cycle(chain);
    // The rule, not the edit, holds typing to 16 characters, after it has read a whole paste.
    m_edits[F::CodFisc]->setMaxLength(32767);
    TextRule::install(m_edits[F::CodFisc], {FieldRule::AnyChar, FieldRule::UpperAZ,
                                            FieldRule::Trimmed, F::layout().capacity(F::CodFisc)});
}

// Buttons are 38 high and 46 apart; the tenth starts at 150 + 9 * 46 = 564 and ends at 602.
void TfrmRegistro::buildSideButtons(QWidget* p) {
    int y = 150;
    for (const SideButton& b : SideButton::kRows) {
        auto* button = addButton(p, str(b.name), str(b.text), QRect(20, y, 252, 38));
        button->setFont(verdanaBold(10));
        m_panInfo->addHover(button, str(b.hover));
        if (b.click)
            connect(button, &QPushButton::clicked, this, [this, &b] { (this->*b.click)(); });
        y += 46;
    }
}

// Changes only the path, the hidden label and the title. The card itself is renewed by onShow, so
// this belongs before the window is shown.
void TfrmRegistro::setYearFile(const QString& path, const QString& caption) {
    m_yearFile = trimText(path);
    m_lblFile->setText(path);
    setWindowTitle(caption);
}

// Each showing starts with a new card, so none is carried over from the year opened before.
void TfrmRegistro::onShow() {
    blankCard();
}

QString TfrmRegistro::recordFile() const {
    return m_yearFile;
}

// The year passed to the check is today's by the clock, not the one of the open file.
std::optional<FieldFailure> TfrmRegistro::checkCard(const VisitTexts& texts) const {
    return checkVisitForSave(texts, m_services.clock->today().year());
}

// The exit fields stay empty; only the entry date and time are filled. markCardUnchanged comes
// after them, so that these proposals do not count as edits that would bring up a question later.
void TfrmRegistro::blankCard() {
    for (QLineEdit* edit : m_edits)
        edit->clear();
    m_edits[F::DataEnt]->setText(dateText(m_services.clock->today()));
    m_edits[F::OraEnt]->setText(timeText(m_services.clock->now()));
    clearPosition();
    markCardUnchanged();
    m_edits[F::OperatoreEnt]->setFocus();
}

void TfrmRegistro::fillToday(const CardEdit& row) {
    m_edits[row.field]->setText(dateText(m_services.clock->today()));
}

void TfrmRegistro::fillNow(const CardEdit& row) {
    m_edits[row.field]->setText(timeText(m_services.clock->now()));
}

// Does nothing until a visitor search has been supplied. The choice writes only the fields
// visitImport returns for it and leaves the rest of the card as typed; the card is not marked
// unchanged, since the import is an edit to the visit.
void TfrmRegistro::importVisitor(const CardEdit& row) {
    if (!m_findVisitor)
        return;
    m_findVisitor(this, row.choice, QString(),
                  [this](VisitorChoice choice, const VisitorTexts& visitor, int) {
                      for (const auto& [f, text] : visitImport(choice, visitor))
                          m_edits[f]->setText(text);
                  });
}

// The card stays as it is until the archive has answered. A failed read shows a warning and
// changes nothing.
void TfrmRegistro::takeTaxCode(const ScannedTaxCode& scan) {
    runInBackground<std::vector<FoundRecord>>(
        *m_services.jobs, this,
        [archive = m_services.folder.file(kArchiveFile), code = scan.code, disk = m_services.disk] {
            return cardsWithTaxCode(archive, code, *disk, nullptr);
        },
        [this, code = scan.code](std::vector<FoundRecord> cards) { cardForScan(code, cards); },
        [this](const IoError& failure) {
            m_services.messages->typed(this, MessageKind::Warning,
                                       readFailureText(failure, m_services.folder.path()));
        });
}

// Asked here, once the archive has answered, so that nothing typed meanwhile
// is set aside unasked.
void TfrmRegistro::cardForScan(const QString& code, const std::vector<FoundRecord>& cards) {
    // Answering no drops the scan and keeps the card.
    if (cardChanged() && m_services.messages->ask(this, kScanReplacesCard) == Answer::No)
        return;
    // Two or more cards with the code leave the choice to the visitor search, opened on that code.
    // One card is used directly, and none leads to a blank card that holds just the code.
    if (cards.size() > 1) {
        if (m_findVisitor)
            m_findVisitor(
                this, VisitorChoice::Visitatore, code,
                [this](VisitorChoice, const VisitorTexts& visitor, int) { startCardOf(visitor); });
        return;
    }
    if (cards.size() == 1) {
        startCardOf(recordTexts<TSchedaAnagrafica>(cards.front().bytes));
        return;
    }
    blankCard();
    m_edits[F::CodFisc]->setText(code);
    // Marked again after the code is set, so that another scan can replace this card without a
    // question while nothing has been typed.
    markCardUnchanged();
    m_edits[F::Cognome]->setFocus();
    m_panInfo->setText(kTaxCodeNotInArchive);
}

// Like a blank card, the imported one counts as unchanged until the operator edits it. The focus
// goes to the reason for the visit.
void TfrmRegistro::startCardOf(const VisitorTexts& visitor) {
    blankCard();
    for (const auto& [f, text] : visitImport(VisitorChoice::Visitatore, visitor))
        m_edits[f]->setText(text);
    markCardUnchanged();
    m_edits[F::Motivo]->setFocus();
}

// Hands over the code as it stands in the edit; no result is written back to the card.
void TfrmRegistro::checkTaxCode(const CardEdit& row) {
    m_services.links->openCheck(this, CodeCheck::TaxCode, m_edits[row.field]->text());
}

void TfrmRegistro::findVisit() {
    // exec returns only when the search is closed, so the window can live on the stack and its
    // callback can use this form.
    TfrmTrovaVisite search(m_services, this, recordFile(),
                           [this](const VisitTexts& texts, int at) { loadCard(texts, at); });
    search.setOpener(VisitSearchOpener::Registro);
    search.exec();
}

// if constexpr drops the other branch for each list type. That is needed because the list of those
// who have not left takes the exit desk as a fifth argument, which the other lists are not given.
template <class List> void TfrmRegistro::openList() {
    VisitHandBack handBack = [this](const VisitTexts& texts, int at) { loadCard(texts, at); };
    if constexpr (std::is_same_v<List, TfrmNonUsciti>) {
        List list(m_services, this, recordFile(), std::move(handBack), m_exitDesk);
        list.exec();
    } else {
        List list(m_services, this, recordFile(), std::move(handBack));
        list.exec();
    }
}

void TfrmRegistro::openHelp() {
    // The namespace is spelled out because the plain name would find this method and hide the free
    // function.
    quarvenda::openHelp(m_services, this, registerHelp());
}

void TfrmRegistro::printCard() {
    // A card not saved yet has no place in the year, so no code.
    const QString code = position()
                             ? visitCodeText(QFileInfo(m_yearFile).completeBaseName(), *position())
                             : QString();
    // Prints the texts of the card, not a record read afresh from the file.
    TfrmStampaVisita window(m_services, this, cardTexts(), code);
    window.exec();
}

// Reads the year file, so edits on the card that are not saved yet do not appear in the sheet.
void TfrmRegistro::exportYear() {
    TfrmExpVisite window(m_services, this, recordFile());
    window.exec();
}

} // namespace quarvenda
