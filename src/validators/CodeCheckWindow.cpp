/*
 * One dialog serves four code checks. Each subclass constructor only fills in a Design with texts,
 * size, input rules and a judging function, and CodeCheckWindow builds the widgets from it. On
 * btnControlla the entry goes to that function, whose Verdict decides whether a message is shown
 * and whether the dialog closes. openTaxCodeCheck() chooses between two of the checks by looking
 * at the code it is given.
 */
#include "CodeCheckWindow.h"

#include "common/Text.h"
#include "widgets/FormKit.h"
#include "widgets/KeyRules.h"
#include "widgets/PictureButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace quarvenda {

// CustomizeWindowHint with only the title hint gives a title bar without a close button, so the
// user leaves through btnChiudi or Esc, both of which reject.
CodeCheckWindow::CodeCheckWindow(const Design& design, const Services& services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_services(services), m_judge(design.judge) {
    setObjectName(QString::fromLatin1(design.name));
    setWindowTitle(QString::fromUtf8(design.caption));
    setFixedSize(design.client);
    setAttribute(Qt::WA_DeleteOnClose, false);

    const int w = design.client.width();
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("panContainer"));
    panel->setGeometry(10, 10, w - 20, design.client.height() - 64);
    panel->setStyleSheet(QStringLiteral("QWidget#panContainer { background: #e6e6e6; "
                                        "border-radius: 6px; }"));
    auto* strip = new PictureButton(QStringLiteral("imgStriscia"),
                                    QStringLiteral(":/pictures/strip_check.svg"), panel, false);
    strip->setGeometry(0, 0, w - 20, 50);

    auto* text =
        addLabel(panel, QStringLiteral("lblIstruzioni"), QString::fromUtf8(design.instruction),
                 QRect(15, 56, w - 50, 44), QFont(QStringLiteral("Arial"), 12));
    text->setWordWrap(true);

    auto* band = new QWidget(panel);
    band->setObjectName(QStringLiteral("shpBanda"));
    band->setGeometry(0, 106, w - 20, 72);
    band->setStyleSheet(QStringLiteral("QWidget#shpBanda { background: qlineargradient(x1:0, y1:0, "
                                       "x2:1, y2:0, stop:0 #5d8fd0, stop:1 white); }"));
    QFont courier(QStringLiteral("Courier New"), 20);
    courier.setBold(true);
    // The width leaves room for the button on the right: in a window 478 wide the edit runs from
    // 12 to 318 and btnControlla from 328 to 446, inside a band of 458.
    m_edit = addEdit(band, QString::fromLatin1(design.edit), design.maxLength,
                     QRect(12, 14, w - 20 - 12 - 140, 44), courier);
    auto* controlla = addButton(band, QStringLiteral("btnControlla"), QStringLiteral("Controlla"),
                                QRect(w - 20 - 130, 16, 118, 40));
    auto* chiudi = addButton(this, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"),
                             QRect(w - 130, design.client.height() - 46, 120, 36));

    // The two rules are independent: TfrmPartitaIva uses the first, TfrmCodFisc and TfrmIban the
    // second, and TfrmCarta both.
    if (design.digitsOnly)
        DigitOnlyFilter::install(m_edit);
    if (design.normaliseOnRelease)
        ReleaseRule::install(m_edit, [](const QString& t) { return upperAZ(trimText(t)); });
    ReturnChain::link(m_edit, controlla);
    // Push buttons in a QDialog are auto-default, so Return in the edit could click one by itself
    // besides what ReturnChain does.
    controlla->setAutoDefault(false);
    chiudi->setAutoDefault(false);
    connect(controlla, &QPushButton::clicked, this, &CodeCheckWindow::btnControllaClick);
    connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);
}

void CodeCheckWindow::setEntry(const QString& text) {
    m_edit->setText(text);
}

void CodeCheckWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_edit->setFocus();
}

void CodeCheckWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0x19, 0x19, 0x70)); // midnight blue
    g.setColorAt(1, Qt::white);
    p.fillRect(rect(), g);
}

// Message and closing are separate answers, so a verdict may carry either, both or neither. If the
// dialog stays open, the focus returns to the edit for another try. Closing here gives Accepted,
// unlike btnChiudi.
void CodeCheckWindow::btnControllaClick() {
    const Verdict verdict = m_judge(m_edit->text());
    if (verdict.message)
        m_services.messages->show(this, *verdict.message);
    if (verdict.close)
        accept();
    else
        m_edit->setFocus();
}

// The braces fill Design by position. The two flags after the maximum length are digitsOnly and
// normaliseOnRelease, in that order; swapping them would still compile.
TfrmCodFisc::TfrmCodFisc(const Services& services, QWidget* parent)
    : CodeCheckWindow({"TfrmCodFisc",
                       " Controllo codice fiscale",
                       {478, 254},
                       "Immettere il codice fiscale e premere il pulsante di controllo.",
                       "txtCodFisc",
                       16,
                       false,
                       true,
                       codFiscVerdict},
                      services, parent) {}

TfrmPartitaIva::TfrmPartitaIva(const Services& services, QWidget* parent)
    : CodeCheckWindow({"TfrmPartitaIva",
                       " Controllo partita IVA",
                       {480, 254},
                       "Immettere il numero di partita IVA e premere il pulsante di controllo.",
                       "txtPartitaIva",
                       11,
                       true,
                       false,
                       partitaIvaVerdict},
                      services, parent) {}

TfrmCarta::TfrmCarta(const Services& services, QWidget* parent)
    : CodeCheckWindow(
          {"TfrmCarta",
           " Controllo carta di credito",
           {519, 254},
           "Immettere il numero di carta di credito e premere il pulsante di controllo.",
           "txtNumero",
           30,
           true,
           true,
           cartaVerdict},
          services, parent) {}

TfrmIban::TfrmIban(const Services& services, QWidget* parent)
    : CodeCheckWindow({"TfrmIban",
                       " Controllo IBAN",
                       {608, 270},
                       "Immettere l'IBAN e premere il pulsante di controllo.",
                       "txtIban",
                       27,
                       false,
                       true,
                       ibanVerdict},
                      services, parent) {}

void openTaxCodeCheck(const Services& services, QWidget* opener, const QString& code) {
    // An empty code goes to TfrmCodFisc without asking IsStrANumber(). The check opens with the
    // trimmed text, the same text the choice was based on.
    const QString t = trimText(code);
    if (!t.isEmpty() && IsStrANumber(t))
        openCheck<TfrmPartitaIva>(services, opener, t);
    else
        openCheck<TfrmCodFisc>(services, opener, t);
}

} // namespace quarvenda
