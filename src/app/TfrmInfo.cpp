/*
 * Fills the shared frame with the product's title and a link that starts an e-mail, then adds two
 * lines for support: the folder of the data and the log of failures. The base constructor lays out
 * the upper part first; the labels here are placed around it, and the window is made taller to
 * hold the second.
 */
#include "TfrmInfo.h"

#include "widgets/FormKit.h"
#include "widgets/LinkLabel.h"

#include <QDir>
#include <QLabel>

namespace quarvenda {

const QString kMakerEmail = QStringLiteral("info@quarvenda.it");

TfrmInfo::TfrmInfo(const Services& services, QWidget* parent)
    : AboutWindow({"TfrmInfo", " Informazioni su Quarvenda", ":/pictures/titolo.svg", kMakerEmail,
                   ":/pictures/envelope.svg", "imgEmail"},
                  services, parent) {
    connect(link(), &LinkLabel::clicked, this, [this] {
        m_services.opener->open(QStringLiteral("mailto:") + kMakerEmail +
                                QStringLiteral("?subject=Software Quarvenda&body=Salve, "
                                               "desidererei avere le seguenti informazioni sul "
                                               "software in oggetto:"));
    });
    // Where this desk keeps its data: the program's folder, a shared one or
    // the user's own.
    auto* data = addLabel(this, QStringLiteral("lblCartellaDati"),
                          QStringLiteral("Cartella dei dati:\n") +
                              QDir::toNativeSeparators(QDir::cleanPath(m_services.folder.path())),
                          QRect(20, 330, 350, 42), QFont(QStringLiteral("Verdana"), 8));
    data->setWordWrap(true);
    // Lets the path be selected and copied.
    data->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // What to send when calling for help: the failures this user met.
    setFixedSize(520, 424);
    auto* log = addLabel(this, QStringLiteral("lblRegistroErrori"),
                         QStringLiteral("Registro degli errori:\n") +
                             QDir::toNativeSeparators(m_services.failureLog),
                         QRect(20, 376, 480, 42), QFont(QStringLiteral("Verdana"), 8));
    log->setWordWrap(true);
    log->setTextInteractionFlags(Qt::TextSelectableByMouse);
}

} // namespace quarvenda
