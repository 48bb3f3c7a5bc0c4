/*
 * Builds and runs the modal help window. The constructor lays out the strip, title, text box and
 * manual link with placeholder contents; setTopic fills them, and openHelp joins the steps in the
 * order they need. The manual's path is worked out at the click, not when the window is built.
 */
#include "TfrmGuida.h"

#include "AreaStrip.h"
#include "FormKit.h"
#include "LinkLabel.h"
#include "OpenFile.h"
#include "Palette.h"
#include "PictureLabel.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>

namespace quarvenda {

// The extern declaration in the header gives this constant external linkage; a const at namespace
// scope would otherwise be private to its source file.
const QString kManual = QStringLiteral("Guida.pdf");

TfrmGuida::TfrmGuida(const Services& services, QWidget* parent)
    : PerUseWindow(QStringLiteral("TfrmGuida"), QStringLiteral(" Guida all'utilizzo del software"),
                   QSize(640, 520), {palette::kPanel, palette::kPanel}, services, parent) {
    m_strip = new AreaStrip(QStringLiteral("imgLogo"), QString(), this);
    m_strip->setGeometry(0, 0, 640, 46);
    QFont titleFont(QStringLiteral("Arial"), 16);
    titleFont.setBold(true);
    m_lblTitolo =
        addLabel(this, QStringLiteral("lblTitolo"), QStringLiteral("Argomento della guida."),
                 QRect(20, 56, 600, 32), titleFont);
    palette::setTextColor(m_lblTitolo, palette::kCrimson);

    m_txtGuida = new QPlainTextEdit(this);
    m_txtGuida->setObjectName(QStringLiteral("txtGuida"));
    m_txtGuida->setReadOnly(true);
    m_txtGuida->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_txtGuida->setFont(verdanaBold(12));
    // The box ends at 94 + 350 = 444, which leaves 18 pixels above the bottom row at 462.
    m_txtGuida->setGeometry(20, 94, 600, 350);

    buildManualLink();
    auto* chiudi = addButton(this, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"),
                             QRect(500, 462, 120, 34));
    // accept() ends the exec() that openHelp waits in.
    connect(chiudi, &QPushButton::clicked, this, &QDialog::accept);
}

// The manual as a PDF, opened by the system.
void TfrmGuida::buildManualLink() {
    auto* pdf = new PictureLabel(QStringLiteral("imgPDF"),
                                 QStringLiteral(":/pictures/tb_stampa.svg"), this);
    pdf->setGeometry(20, 462, 32, 32);
    auto* link = new LinkLabel(QStringLiteral("lnkWeb"),
                               QStringLiteral("Visualizza guida in formato PDF"), this);
    link->setGeometry(60, 462, 380, 32);
    link->follow(pdf);

    connect(link, &LinkLabel::clicked, this, [this] {
        // A path given in the services wins over the file in the data folder.
        const QString manual =
            m_services.manual.isEmpty() ? m_services.folder.file(kManual) : m_services.manual;
        // A manual that is not there gives no message; one that nothing opens is shown where it is.
        if (!m_services.opener->openPath(manual) && QFileInfo::exists(manual))
            m_services.messages->typed(this, MessageKind::Warning, notOpenedText(manual));
    });
}

// Replaces all three parts of the topic, so nothing of an earlier one stays on show.
void TfrmGuida::setTopic(const HelpTopic& topic) {
    m_strip->setArea(topic.area);
    m_lblTitolo->setText(topic.title);
    // The paragraphs come joined by CR LF pairs; the box breaks lines on LF alone.
    m_txtGuida->setPlainText(topic.text().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// The topic is set before exec(), which returns only once the window is closed. The window lives
// on the stack and is destroyed on return, so each opening starts with a new one.
void openHelp(const Services& services, QWidget* opener, const HelpTopic& topic) {
    TfrmGuida help(services, opener);
    help.setTopic(topic);
    help.exec();
}

} // namespace quarvenda
