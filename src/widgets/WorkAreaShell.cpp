/*
 * Builds a placeholder window: a framed notice with the area's title and an exit button, all made
 * in the constructor on the panel of the base class. The button closes the window, and no pointer
 * to a control is kept.
 */
#include "WorkAreaShell.h"

#include "FormKit.h"
#include "PictureButton.h"

#include <QLabel>

namespace quarvenda {

WorkAreaShell::WorkAreaShell(const QString& name, const QString& caption, const QString& title,
                             const Services& services, Router& router)
    : ResidentWindow(name, caption, services, router) {
    QWidget* p = panel();
    addSection(p, QStringLiteral("shpAvviso"), QString(), QRect(197, 220, 600, 200));
    addLabel(p, QStringLiteral("lblTitolo"), title, QRect(217, 240, 560, 50), verdanaBold(16),
             Qt::AlignCenter);
    addLabel(p, QStringLiteral("lblAvviso"),
             QStringLiteral("Questo ambiente sarà disponibile in una prossima versione."),
             QRect(217, 300, 560, 40), QFont(QStringLiteral("Verdana"), 11), Qt::AlignCenter);
    auto* esci =
        new PictureButton(QStringLiteral("imgEsci"), QStringLiteral(":/pictures/esci.svg"), p);
    // Centred in the frame: 422 + 75 and 197 + 300 both give 497.
    esci->setGeometry(422, 350, 150, 55);
    connect(esci, &PictureButton::clicked, this, &QWidget::close);
}

} // namespace quarvenda
