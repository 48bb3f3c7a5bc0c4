#pragma once

#include "widgets/ResidentWindow.h"

#include <functional>

class QLineEdit;
class QPushButton;

namespace quarvenda {

// The login window, first at start-up: the password of the installation or
// the one changed since opens the start menu; "Esci" ends the program.
class TfrmPassword : public ResidentWindow {
    Q_OBJECT
public:
    // `initialPassword` is the installation's, shown in the fourth notice
    // line; `loggedIn` runs once the start menu shows after a login.
    TfrmPassword(const Services& services, Router& router, const QString& initialPassword,
                 std::function<void()> loggedIn = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildNotice(QWidget* p, const QString& initialPassword);
    void buildEntry(QWidget* p);
    void buildButtons(QWidget* p);
    void onShow() override;
    void onClose() override;
    void cmdOKClick();
    void updateOK();

    QLineEdit* m_txtPassword;
    QPushButton* m_cmdOK;
    std::function<void()> m_loggedIn;
};

} // namespace quarvenda
