/*
 * Explains the folder that belongs to a stored visitor and, on request, creates it and opens it.
 * The constructor lays out the window from top to bottom at fixed coordinates; the real work is in
 * btnApriCartellaClick, which derives the path from the record position given by the caller. The
 * window closes once opening has been attempted, but stays open when the folder cannot be made.
 */
#include "TfrmCartella.h"

#include "archive/core/ArchiveTexts.h"
#include "common/Log.h"

#include "archive/core/Attachments.h"
#include "common/DataFolder.h"
#include "common/FormMessages.h"
#include "widgets/FormKit.h"
#include "widgets/MarkerLabel.h"
#include "widgets/OpenFile.h"
#include "widgets/Palette.h"
#include "widgets/PictureLabel.h"

#include "common/IoError.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>

namespace quarvenda {

namespace {
// One centred line of the window's text.
void addTextLine(QWidget* window, const char* name, const char* words, int y) {
    // The words contain accented letters and are read as UTF-8, while the names are plain ASCII.
    // The width leaves 20 pixels on both sides: 671 - 2 * 20 = 631.
    addLabel(window, QString::fromLatin1(name), QString::fromUtf8(words), QRect(20, y, 631, 20),
             QFont(QStringLiteral("Verdana"), 9), Qt::AlignCenter);
}
} // namespace

TfrmCartella::TfrmCartella(const Services& services, QWidget* parent, int position)
    : PerUseWindow(QStringLiteral("TfrmCartella"),
                   QStringLiteral(" Gestione cartella abbinata alla scheda corrente"),
                   QSize(671, 545), {palette::kPanel, palette::kPanel}, services, parent),
      m_position(position) {
    buildTitle();
    buildOpening();
    buildBackupHint();
    auto* chiudi = addButton(this, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"),
                             QRect(531, 490, 120, 36));
    new MarkerLabel(this, QString::number(position));
    connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmCartella::buildTitle() {
    auto* title = addBar(this, QStringLiteral("shpTitolo"), QRect(0, 0, 671, 48));
    // The heading is a child of the bar, so its coordinates count from the bar's corner and not
    // from the window's.
    auto* heading = addLabel(title, QStringLiteral("lblTitolo"),
                             QStringLiteral("Gestione cartella abbinata alla scheda corrente"),
                             QRect(0, 0, 671, 48), verdanaBold(14), Qt::AlignCenter);
    palette::setTextColor(heading, Qt::white);
}

void TfrmCartella::buildOpening() {
    addTextLine(this, "lblTesto1",
                "E' possibile utilizzare una cartella abbinata alla scheda corrente in cui "
                "conservare qualsiasi file",
                66);
    addTextLine(this, "lblTesto2", "riferito al Visitatore.", 86);
    addTextLine(
        this, "lblTesto3",
        "Fare clic sul pulsante sottostante per aprire la cartella associata a questa scheda.",
        114);
    addBar(this, QStringLiteral("shpSepara1"), QRect(20, 146, 631, 4));
    auto* folder = new PictureLabel(QStringLiteral("imgCartella"),
                                    QStringLiteral(":/pictures/tb_cartella.svg"), this);
    // Picture and button are centred by hand: (671 - 100) / 2 gives 285 and (671 - 180) / 2 gives
    // 245. A new window width means new values here.
    folder->setGeometry(285, 166, 100, 100);
    auto* apri = addButton(this, QStringLiteral("btnApriCartella"), QStringLiteral("Apri cartella"),
                           QRect(245, 282, 180, 40));
    apri->setFont(verdanaBold(11));
    connect(apri, &QPushButton::clicked, this, &TfrmCartella::btnApriCartellaClick);
}

void TfrmCartella::buildBackupHint() {
    addBar(this, QStringLiteral("shpSepara2"), QRect(20, 342, 631, 4));
    addTextLine(this, "lblTesto4",
                "La cartella è posizionata nella stessa directory in cui è installato il software.",
                362);
    addTextLine(this, "lblTesto5",
                "Per effettuare un backup del programma e di tutti i dati archiviati, basta "
                "copiare la cartella di",
                390);
    addTextLine(this, "lblTesto6",
                "installazione e incollarla su un hard disk esterno o su una chiavetta USB.", 410);
    addBar(this, QStringLiteral("shpSepara3"), QRect(20, 446, 631, 4));
}

void TfrmCartella::btnApriCartellaClick() {
    const QString path = m_services.folder.file(linkedFolderName(m_position));
    // A missing folder is never handed to the file manager, nor one reached
    // through a link.
    const auto made = [&] {
        // Turns the exception into a yes or no. The technical detail goes to the log, while the
        // operator gets a message that names the data folder.
        try {
            m_services.disk->gate().makeFolders(path);
            return true;
        } catch (const IoError& failure) {
            qCWarning(archiveLog).noquote() << "linked folder not made:" << failureDetail(failure);
            return false;
        }
    };
    // The position is tested first, so a number below 1 does not create a folder.
    if (m_position < 1 || !made()) {
        m_services.messages->typed(this, MessageKind::Warning,
                                   namingDataFolder(kFolderNotCreated, m_services.folder.path()));
        return;
    }
    // No result is read from this call, so the window closes whether or not the file manager
    // opened.
    openOrTellWhere(m_services, this, path);
    accept();
}

} // namespace quarvenda
