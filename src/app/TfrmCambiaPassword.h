#pragma once

#include "widgets/WorkAreaShell.h"

namespace quarvenda {

// The change-password window; closing it goes back to the login window.
class TfrmCambiaPassword : public WorkAreaShell {
    Q_OBJECT
public:
    TfrmCambiaPassword(const Services& services, Router& router)
        : WorkAreaShell(QStringLiteral("TfrmCambiaPassword"), QStringLiteral(" Modifica Password"),
                        QStringLiteral("Modifica Password"), services, router) {}
    void present() override { show(); }

private:
    void onClose() override { m_router.showResident(Resident::Password); }
};

} // namespace quarvenda
