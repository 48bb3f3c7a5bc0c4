/*
 * Builds the frame that the information window fills with its own texts and pictures. The derived
 * class passes a Design to the constructor, which creates the widgets and wires "Chiudi" to
 * accept(). What a click on the link does is left to the derived class, which connects to link()
 * in its own constructor; the pointer is set by then, because the base constructor has finished.
 */
#include "AboutWindow.h"

#include "widgets/FormKit.h"
#include "widgets/LinkLabel.h"
#include "widgets/Palette.h"
#include "widgets/PictureLabel.h"

#include <QPushButton>

namespace quarvenda {

AboutWindow::AboutWindow(const Design& design, const Services& services, QWidget* parent)
    : PerUseWindow(QString::fromLatin1(design.name), QString::fromUtf8(design.caption),
                   QSize(520, 380), {palette::kPanel, palette::kPanel}, services, parent) {
    auto* art =
        new PictureLabel(QStringLiteral("imgLogo"), QString::fromLatin1(design.picture), this);
    // 20 + 480 + 20 fills the window's width of 520.
    art->setGeometry(20, 20, 480, 250);
    auto* small = new PictureLabel(QString::fromLatin1(design.linkPictureName),
                                   QString::fromLatin1(design.linkPicture), this);
    small->setGeometry(20, 290, 32, 32);
    m_link = new LinkLabel(QStringLiteral("lnkWeb"), design.linkText, this);
    m_link->setGeometry(60, 290, 440, 32);
    m_link->follow(small);
    auto* chiudi = addButton(this, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"),
                             QRect(380, 334, 120, 34));
    connect(chiudi, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace quarvenda
