#pragma once

#include "widgets/ResidentWindow.h"

#include <array>

class QLineEdit;
class QPushButton;

namespace quarvenda {

// The change-password window: the old password, the new one twice. Closing
// it, after a change or not, goes back to the login window.
class TfrmCambiaPassword : public ResidentWindow {
    Q_OBJECT
public:
    TfrmCambiaPassword(const Services& services, Router& router);

private:
    void buildNotice(QWidget* p);
    void buildFields(QWidget* p);
    void onShow() override;
    void onClose() override;
    void cmdOKClick();
    void updateOK();

    QLineEdit* m_txtPasswordOld;
    QLineEdit* m_txtPasswordNew;
    QLineEdit* m_txtConferma;
    QPushButton* m_cmdOK;
};

} // namespace quarvenda
