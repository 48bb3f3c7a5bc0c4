/*
 * Builds two dialogs that differ in name, title, pictures and the action of their link.
 * buildAbout() sets the size, places the shared widgets and returns the link, so that each
 * constructor only has to connect its click. The click handlers hold `services` by reference, so
 * the services must outlive the windows.
 */
#include "AboutWindows.h"

#include "TfrmAvvio.h"
#include "widgets/FormKit.h"
#include "widgets/HelpWindow.h"
#include "widgets/PictureButton.h"

#include <QPushButton>

namespace quarvenda {

const QString kMakerEmail = QStringLiteral("info@quarvenda.it");

namespace {

// The shape both windows share: a picture on top, a link with its small
// picture, and "Chiudi".
LinkLabel* buildAbout(QDialog* window, const QString& picture, const QString& linkText,
                      const QString& linkPicture, const QString& linkPictureName) {
    // From top to bottom: the picture ends at 20 + 250 = 270, the link's row runs from 290 to 322
    // and the button from 334 to 368.
    window->setFixedSize(520, 380);
    auto* art = new PictureButton(QStringLiteral("imgLogo"), picture, window, false);
    art->setGeometry(20, 20, 480, 250);
    auto* small = new PictureButton(linkPictureName, linkPicture, window, false);
    small->setGeometry(20, 290, 32, 32);
    auto* link = new LinkLabel(QStringLiteral("lnkWeb"), linkText, window);
    link->setGeometry(60, 290, 440, 32);
    link->follow(small);
    auto* chiudi = addButton(window, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"),
                             QRect(380, 334, 120, 34));
    // In a QDialog a push button is auto-default unless told otherwise, and Return would then
    // press it from elsewhere in the window.
    chiudi->setAutoDefault(false);
    QObject::connect(chiudi, &QPushButton::clicked, window, &QDialog::accept);
    return link;
}

} // namespace

// The flags ask for a title bar without the default close button, which leaves "Chiudi" and Esc as
// the ways out.
TfrmInfo::TfrmInfo(const Services& services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("TfrmInfo"));
    setWindowTitle(QStringLiteral(" Informazioni su Quarvenda"));
    auto* link = buildAbout(this, QStringLiteral(":/pictures/titolo.svg"), kMakerEmail,
                            QStringLiteral(":/pictures/envelope.svg"), QStringLiteral("imgEmail"));
    // Only the address is taken from the constant; the subject and the opening of the message are
    // filled in for the user.
    connect(link, &LinkLabel::clicked, this, [&services] {
        services.opener->open(QStringLiteral("mailto:") + kMakerEmail +
                              QStringLiteral("?subject=Software Quarvenda&body=Salve, desidererei "
                                             "avere le seguenti informazioni sul software in "
                                             "oggetto:"));
    });
}

TfrmSplash::TfrmSplash(const Services& services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("TfrmSplash"));
    setWindowTitle(QStringLiteral("Quarvenda - realizzato dalla squadra di Quarvenda"));
    auto* link = buildAbout(this, QStringLiteral(":/pictures/foto_registro.svg"),
                            QStringLiteral("www.quarvenda.it"),
                            QStringLiteral(":/pictures/icon_info.svg"), QStringLiteral("imgWeb"));
    connect(link, &LinkLabel::clicked, this, [&services] { services.opener->open(kMakerSite); });
}

} // namespace quarvenda
