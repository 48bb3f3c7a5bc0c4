/*
 * Lets the operator replace the stored password. The edits report each change to updateOK(), which
 * enables "OK" once all three hold text. cmdOKClick() then checks the old password, compares the
 * two new entries, tests the new one against the rules and writes it, stopping with a message at
 * the first step that fails. The window is kept and shown again, so onShow() empties it each time.
 * Every way of closing it passes through onClose(), back to the login window.
 */
#include "TfrmCambiaPassword.h"
#include "app/core/AppTexts.h"
#include "common/Log.h"

#include "app/core/AccessPassword.h"
#include "common/RecordFile.h"
#include "common/Text.h"
#include "widgets/FocusHighlight.h"
#include "widgets/FormKit.h"
#include "widgets/KeyRules.h"
#include "widgets/MarkerLabel.h"

#include <QLineEdit>
#include <QPushButton>

namespace quarvenda {

namespace {

// Leaves a margin of 20 to the right of the notice (20 + 440 = 460) and room below the buttons,
// which end at 290 + 36 = 326.
constexpr QSize kClient{480, 360};

} // namespace

TfrmCambiaPassword::TfrmCambiaPassword(const Services& services, Router& router)
    : ResidentWindow(QStringLiteral("TfrmCambiaPassword"), QStringLiteral(" Modifica Password"),
                     services, router) {
    makeFixedSize(kClient);
    QWidget* p = panel();

    // The order matters: updateOK() reads all three edits and the button, so it can run only when
    // they all exist. Until then no text may be set on an edit that is already connected.
    buildNotice(p);
    buildFields(p);
    m_cmdOK = addButton(p, QStringLiteral("cmdOK"), QStringLiteral("OK"), QRect(130, 290, 140, 36));
    auto* chiudi =
        addButton(p, QStringLiteral("cmdEsci"), QStringLiteral("Chiudi"), QRect(290, 290, 140, 36));
    new MarkerLabel(p);
    connect(m_cmdOK, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdOKClick);
    connect(chiudi, &QPushButton::clicked, this, &QWidget::close);
    updateOK();
}

void TfrmCambiaPassword::buildNotice(QWidget* p) {
    addSection(p, QStringLiteral("shpAvviso"), QString(), QRect(20, 20, 440, 80));
    addLabel(p, QStringLiteral("lblAvviso1"),
             QStringLiteral("Per cambiare la password, compilare i campi"), QRect(30, 32, 420, 26),
             QFont(QStringLiteral("Verdana"), 10), Qt::AlignCenter);
    addLabel(p, QStringLiteral("lblAvviso2"),
             QStringLiteral("sottostanti e premere il pulsante OK."), QRect(30, 60, 420, 26),
             QFont(QStringLiteral("Verdana"), 10), Qt::AlignCenter);
}

// The old password, the new one and its confirmation, in a Return cycle.
void TfrmCambiaPassword::buildFields(QWidget* p) {
    // `edit` names the member that receives the widget, so that one loop can fill three different
    // pointers.
    struct Field {
        const char* name;
        const char* label;
        QLineEdit* TfrmCambiaPassword::*edit;
    };
    static constexpr Field kFields[] = {
        {"txtPasswordOld", "Vecchia PW:", &TfrmCambiaPassword::m_txtPasswordOld},
        {"txtPasswordNew", "Nuova PW:", &TfrmCambiaPassword::m_txtPasswordNew},
        {"txtConferma", "Conferma nuova PW:", &TfrmCambiaPassword::m_txtConferma},
    };
    QList<QWidget*> chain;
    int y = 124;
    for (const Field& f : kFields) {
        // The label takes its name from the edit's: "txtPasswordOld" loses its first three letters
        // and becomes "lblPasswordOld".
        auto* label = addLabel(p, QStringLiteral("lbl") + QString::fromLatin1(f.name).mid(3),
                               QString::fromUtf8(f.label), QRect(20, y, 170, 32), verdanaBold(10),
                               Qt::AlignRight | Qt::AlignVCenter);
        QLineEdit* edit =
            addEdit(p, QString::fromLatin1(f.name), 32767, QRect(200, y, 250, 32), verdanaBold(12));
        label->setBuddy(edit);
        edit->setEchoMode(QLineEdit::Password);
        FocusHighlight::attach(edit);
        connect(edit, &QLineEdit::textChanged, this, &TfrmCambiaPassword::updateOK);
        this->*f.edit = edit;
        chain.append(edit);
        // The rows start at 124, 174 and 224; the last ends at 256, above the buttons at 290.
        y += 50;
    }
    ReturnChain::cycle(chain);
}

// Passwords typed on an earlier visit must not remain. Clearing a filled edit emits textChanged,
// so "OK" is disabled again without a call here.
void TfrmCambiaPassword::onShow() {
    for (QLineEdit* edit : {m_txtPasswordOld, m_txtPasswordNew, m_txtConferma})
        edit->clear();
    m_txtPasswordOld->setFocus();
}

void TfrmCambiaPassword::onClose() {
    m_router.showResident(Resident::Password);
}

// Text is trimmed first, so a field with nothing but spaces counts as empty.
void TfrmCambiaPassword::updateOK() {
    m_cmdOK->setEnabled(!trimText(m_txtPasswordOld->text()).isEmpty() &&
                        !trimText(m_txtPasswordNew->text()).isEmpty() &&
                        !trimText(m_txtConferma->text()).isEmpty());
}

void TfrmCambiaPassword::cmdOKClick() {
    switch (checkStoredPassword(*m_services.settings, m_txtPasswordOld->text())) {
    // Nothing is cleared here: the fault lies in reading the stored password, not in what was
    // typed.
    case PasswordCheck::Unreadable:
        m_services.messages->plain(this, kPasswordChangeError);
        return;
    case PasswordCheck::NoMatch:
        m_services.messages->plain(this, kOldPasswordWrong);
        // Only the old password has to be typed again; the new one and its confirmation stay.
        m_txtPasswordOld->clear();
        m_txtPasswordOld->setFocus();
        return;
    case PasswordCheck::Match:
        break;
    }
    // Both new entries are emptied, as their characters are hidden and the operator cannot see
    // which one is wrong. The old password, already accepted, stays.
    auto retypeNew = [this](const QString& warning) {
        m_services.messages->plain(this, warning);
        m_txtPasswordNew->clear();
        m_txtConferma->clear();
        m_txtPasswordNew->setFocus();
    };
    // Compared trimmed but not yet normalised: "abc" and "abc " agree, while entries that only
    // normalisePassword() would make equal are refused.
    if (trimText(m_txtPasswordNew->text()) != trimText(m_txtConferma->text())) {
        retypeNew(kNewPasswordNotConfirmed);
        return;
    }
    // The rules are applied to the normalised text, the same one that is stored below, so what was
    // checked is what is kept.
    const QString normalised = normalisePassword(m_txtPasswordNew->text());
    if (const auto problem = newPasswordProblem(normalised)) {
        retypeNew(*problem);
        return;
    }
    try {
        m_services.settings->write(kAccessSection, kAccessKey, storedForm(normalised));
    } catch (const IoError& failure) {
        qCWarning(appLog).noquote() << "password not changed:" << failureDetail(failure);
        m_services.messages->plain(this, kPasswordChangeError);
        return;
    }
    m_services.messages->plain(this, kPasswordChanged);
    // Closing also brings back the login window, through onClose().
    close();
}

} // namespace quarvenda
