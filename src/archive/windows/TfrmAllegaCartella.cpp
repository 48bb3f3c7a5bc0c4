/*
 * Lets the user choose, clear, describe and open the three files attached to a visitor's card. The
 * constructor builds the slots and fills them from the texts it is given; from then on the edit
 * fields themselves hold the state. Nothing goes back to the opener until Applica e chiudi, which
 * gathers the fields and passes them to the hand-back function, while Annulla just closes the
 * window. setOpener has to name the archive form first, or that button has no effect.
 */
#include "TfrmAllegaCartella.h"

#include "common/Text.h"
#include "widgets/FormKit.h"
#include "widgets/MarkerLabel.h"
#include "widgets/OpenFile.h"
#include "widgets/Palette.h"
#include "widgets/PictureButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quarvenda {

TfrmAllegaCartella::TfrmAllegaCartella(const Services& services, QWidget* parent,
                                       const AttachmentTexts& attached, HandBack handBack)
    : PerUseWindow(QStringLiteral("TfrmAllegaCartella"), QStringLiteral(" Allega file"),
                   QSize(634, 534), {palette::kPanel, palette::kPanel}, services, parent),
      m_handBack(std::move(handBack)) {
    buildInstructions();
    QPalette grey = palette();
    grey.setColor(QPalette::Text, palette::kSlateGrey);
    for (int s = 0; s < 3; ++s)
        buildSlot(s, attached, grey);

    auto* annulla = addButton(this, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"),
                              QRect(16, 490, 140, 34));
    auto* applica = addButton(this, QStringLiteral("btnApplica"),
                              QStringLiteral("Applica e chiudi"), QRect(458, 490, 160, 34));
    m_lblMemory = new MarkerLabel(this);
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(applica, &QPushButton::clicked, this, &TfrmAllegaCartella::btnApplicaClick);
}

void TfrmAllegaCartella::buildInstructions() {
    const QFont text(QStringLiteral("Verdana"), 9);
    const char* const intro[] = {
        "Selezionare i file da allegare alla scheda corrente servendosi del pulsante Sfoglia.",
        "Quindi fare clic su Applica e chiudi e poi sul pulsante Salva per salvare le modifiche.",
        "Per aprire un file è sufficiente premere il pulsante Apri."};
    for (int i = 0; i < 3; ++i)
        addLabel(this, QStringLiteral("lblIstruzioni%1").arg(i + 1), QString::fromUtf8(intro[i]),
                 QRect(16, 12 + i * 20, 602, 20), text);
}

// The attachment `s` (0 to 2): its file, the buttons that choose, clear and
// open it, and its description, filled with what the card holds.
void TfrmAllegaCartella::buildSlot(int s, const AttachmentTexts& attached, const QPalette& grey) {
    const QFont text(QStringLiteral("Verdana"), 9);
    const QString n = QStringLiteral("0%1").arg(s + 1);
    // Slots stand 136 apart and are 124 high: they start at 84, 220 and 356, and the last ends at
    // 480, above the buttons at 490.
    const int top = 84 + s * 136;
    addSection(this, QStringLiteral("shpAllegato") + n, QString(), QRect(16, top, 602, 124));
    auto* fileLabel = addLabel(this, QStringLiteral("lblFile") + n,
                               QStringLiteral("Percorso %1° file allegato:").arg(s + 1),
                               QRect(30, top + 8, 400, 18), verdanaBold(9));
    Slot& slot = m_slots[size_t(s)];
    slot.file =
        addEdit(this, QStringLiteral("txtFile") + n, 32767, QRect(30, top + 28, 380, 28), text);
    // Read-only stops typing but not calls from the program, so browse and the clear button can
    // still change the path.
    slot.file->setReadOnly(true);
    slot.file->setPalette(grey);
    auto* clear = new PictureButton(QStringLiteral("imgCancella") + n,
                                    QStringLiteral(":/pictures/cancella.svg"), this);
    clear->setGeometry(416, top + 30, 24, 24);
    auto* sfoglia = addButton(this, QStringLiteral("btnSfoglia") + n, QStringLiteral("Sfoglia..."),
                              QRect(448, top + 26, 80, 32));
    slot.apri = addButton(this, QStringLiteral("btnApri") + n, QStringLiteral("Apri"),
                          QRect(534, top + 26, 70, 32));
    slot.apri->setEnabled(false);
    auto* descriptionLabel = addLabel(this, QStringLiteral("lblDesc") + n,
                                      QStringLiteral("Descrizione %1° file allegato:").arg(s + 1),
                                      QRect(30, top + 62, 400, 18), verdanaBold(9));
    slot.description =
        addEdit(this, QStringLiteral("txtDesc") + n, 32767, QRect(30, top + 82, 574, 28), text);
    fileLabel->setBuddy(slot.file);
    descriptionLabel->setBuddy(slot.description);

    QLineEdit* file = slot.file;
    QPushButton* apri = slot.apri;
    // textChanged also fires for text set by the program, so connecting before the setText below
    // lets a stored path enable Apri. An empty path changes nothing and leaves the button
    // disabled.
    connect(file, &QLineEdit::textChanged, apri,
            [apri](const QString& path) { apri->setEnabled(!trimText(path).isEmpty()); });
    connect(clear, &PictureButton::clicked, file, &QLineEdit::clear);
    connect(sfoglia, &QPushButton::clicked, this, [this, s] { browse(m_slots[size_t(s)]); });
    connect(apri, &QPushButton::clicked, this, [this, file] { openAttachment(file); });
    // The texts lie in pairs, path then description: slot 1 takes entries 2 and 3.
    file->setText(attached[size_t(2 * s)]);
    slot.description->setText(attached[size_t(2 * s + 1)]);
    // setText leaves the cursor at the end; moving it back shows a long path from its beginning.
    file->setCursorPosition(0);
    slot.description->setCursorPosition(0);
}

// The opener starts as Other, so this sets both what btnApplicaClick will accept and the word
// shown.
void TfrmAllegaCartella::setOpener(AttachmentsOpener opener) {
    m_opener = opener;
    m_lblMemory->setText(markerWord(opener));
}

void TfrmAllegaCartella::browse(Slot& slot) {
    const FileChoice choice =
        m_services.files->openFile(this, QStringLiteral("Selezionare il file da allegare:"),
                                   QStringLiteral("Tutti i file (*.*)"));
    switch (choice.outcome) {
    case FileChoice::Cancelled:
        return;
    case FileChoice::Failed:
        // A failed choice empties the slot, whereas a cancelled or refused one keeps the path it
        // had.
        slot.file->clear();
        return;
    case FileChoice::Chosen:
        break;
    }
    // A path the record cannot store whole would point nowhere after "Salva".
    if (const auto problem = attachmentPathProblem(choice.path)) {
        m_services.messages->typed(this, MessageKind::Warning, *problem);
        return;
    }
    slot.file->setText(choice.path);
    slot.file->setCursorPosition(0);
}

// Opens the path the field shows now, even one not yet applied to the card.
void TfrmAllegaCartella::openAttachment(QLineEdit* file) {
    // The slot may hold whatever the archive file holds, written by anyone.
    const QString path = trimText(file->text());
    if (const auto problem = attachmentOpenProblem(path)) {
        m_services.messages->typed(this, MessageKind::Warning, *problem);
        return;
    }
    openOrTellWhere(m_services, this, path);
}

void TfrmAllegaCartella::btnApplicaClick() {
    if (m_opener != AttachmentsOpener::Anagrafica)
        return;
    AttachmentTexts texts;
    for (size_t s = 0; s < m_slots.size(); ++s) {
        texts[2 * s] = trimText(m_slots[s].file->text());
        texts[2 * s + 1] = trimText(m_slots[s].description->text());
    }
    // The hand-back runs before the window closes. It must hold a function, since calling an empty
    // std::function throws.
    m_handBack(texts);
    accept();
}

} // namespace quarvenda
