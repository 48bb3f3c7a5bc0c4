/*
 * Builds the fixed-size login window and decides what a typed password leads to. The constructor
 * lays out the notice, the entry field and the buttons, and from then on a change of the text runs
 * updateOK, which enables OK only when something other than blanks is typed. OK and the Enter keys
 * meet in cmdOKClick, which asks checkStoredPassword and either hands over to the start menu, asks
 * again or reports an unreadable value. Handing over means showing the next window and hiding this
 * one; closing it ends the program through onClose.
 */
#include "TfrmPassword.h"
#include "app/core/AppTexts.h"

#include "app/core/AccessPassword.h"
#include "common/Text.h"
#include "widgets/FocusHighlight.h"
#include "widgets/FormKit.h"
#include "widgets/MarkerLabel.h"
#include "widgets/Palette.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace quarvenda {

namespace {
constexpr QSize kClient{520, 400};
}

TfrmPassword::TfrmPassword(const Services& services, Router& router, const QString& initialPassword,
                           std::function<void()> loggedIn)
    : ResidentWindow(QStringLiteral("TfrmPassword"), QStringLiteral("Quarvenda - Autenticazione"),
                     services, router),
      m_loggedIn(std::move(loggedIn)) {
    makeFixedSize(kClient);
    QWidget* p = panel();

    buildNotice(p, initialPassword);
    buildEntry(p);
    buildButtons(p);
    new MarkerLabel(p);
    // Must come after buildButtons, since it uses m_cmdOK; the field is still empty, so OK starts
    // disabled.
    updateOK();
}

// How the program is protected, and the password of a new installation.
void TfrmPassword::buildNotice(QWidget* p, const QString& initialPassword) {
    addSection(p, QStringLiteral("shpAvviso"), QString(), QRect(20, 20, 480, 150));
    const QFont notice(QStringLiteral("Verdana"), 10);
    const QString lines[] = {
        QStringLiteral("E' possibile proteggere l'accesso al programma"),
        QStringLiteral("con una password di propria scelta."),
        QStringLiteral("Per il primo accesso dopo ogni installazione del software,"),
        QStringLiteral("usare la password \"%1\" (senza le virgolette).").arg(initialPassword),
    };
    // Tops fall at 34, 64, 94 and 124, so the last label ends at 148, above the section's bottom
    // edge at 170.
    for (int i = 0; i < 4; ++i) {
        auto* label = addLabel(p, QStringLiteral("lblAvviso%1").arg(i + 1), lines[i],
                               QRect(35, 34 + i * 30, 450, 24), notice, Qt::AlignCenter);
        if (i >= 2)
            palette::setTextColor(label, palette::kCrimson);
    }
}

void TfrmPassword::buildEntry(QWidget* p) {
    addLabel(p, QStringLiteral("lblIstruzioni"),
             QStringLiteral("Immettere la password e premere OK."), QRect(20, 190, 480, 24),
             verdanaBold(10), Qt::AlignCenter);
    QFont editFont = verdanaBold(14);
    m_txtPassword =
        addEdit(p, QStringLiteral("txtPassword"), 32767, QRect(110, 224, 300, 36), editFont);
    m_txtPassword->setEchoMode(QLineEdit::Password);
    FocusHighlight::attach(m_txtPassword);
    m_txtPassword->installEventFilter(this);

    connect(m_txtPassword, &QLineEdit::textChanged, this, &TfrmPassword::updateOK);
}

void TfrmPassword::buildButtons(QWidget* p) {
    m_cmdOK = addButton(p, QStringLiteral("cmdOK"), QStringLiteral("OK"), QRect(110, 280, 140, 36));
    auto* esci =
        addButton(p, QStringLiteral("cmdEsci"), QStringLiteral("Esci"), QRect(270, 280, 140, 36));
    auto* cambia = addButton(p, QStringLiteral("btnCambiaPassword"),
                             QStringLiteral("Cambia Password"), QRect(110, 334, 300, 36));

    connect(m_cmdOK, &QPushButton::clicked, this, &TfrmPassword::cmdOKClick);
    connect(esci, &QPushButton::clicked, this, &QWidget::close);
    connect(cambia, &QPushButton::clicked, this, [this] {
        m_router.showResident(Resident::CambiaPassword);
        hide();
    });
}

// The window can be shown again after being hidden, so an earlier password must not still be in
// the field; clearing it also disables OK through textChanged.
void TfrmPassword::onShow() {
    m_txtPassword->clear();
    m_txtPassword->setFocus();
}

void TfrmPassword::onClose() {
    m_router.endProgram();
}

bool TfrmPassword::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_txtPassword && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (!trimText(m_txtPassword->text()).isEmpty())
                cmdOKClick();
            // Swallowed even when the field holds only blanks, so the key goes no further in
            // either case.
            return true;
        }
    }
    return ResidentWindow::eventFilter(watched, event);
}

void TfrmPassword::updateOK() {
    m_cmdOK->setEnabled(!trimText(m_txtPassword->text()).isEmpty());
}

void TfrmPassword::cmdOKClick() {
    switch (checkStoredPassword(*m_services.settings, m_txtPassword->text())) {
    case PasswordCheck::Match:
        m_router.showResident(Resident::Avvio);
        hide();
        // The callback defaults to an empty function, and calling that would throw.
        if (m_loggedIn)
            m_loggedIn();
        return;
    case PasswordCheck::NoMatch:
        m_services.messages->typed(this, MessageKind::Warning, kWrongPassword);
        m_txtPassword->clear();
        m_txtPassword->setFocus();
        return;
    case PasswordCheck::Unreadable:
        // The typed text stays, as retyping it would not make the stored value readable.
        m_services.messages->plain(this, kPasswordReadError);
        return;
    }
}

} // namespace quarvenda
