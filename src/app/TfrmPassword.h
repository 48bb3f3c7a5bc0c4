#pragma once

#include "widgets/WorkAreaShell.h"

namespace quarvenda {

// The login window; until the password is kept it only takes its place as
// the first resident window. Leaving it ends the program.
class TfrmPassword : public WorkAreaShell {
    Q_OBJECT
public:
    TfrmPassword(const Services& services, Router& router)
        : WorkAreaShell(QStringLiteral("TfrmPassword"),
                        QStringLiteral("Quarvenda - Autenticazione"), QStringLiteral("Accesso"),
                        services, router) {}
    void present() override { show(); }

private:
    void onClose() override { m_router.endProgram(); }
};

} // namespace quarvenda
