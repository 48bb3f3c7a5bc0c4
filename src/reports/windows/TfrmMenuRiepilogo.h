#pragma once

#include "widgets/WorkAreaShell.h"

namespace quarvenda {

// The summary period selection; for now it only takes its place in the routing.
class TfrmMenuRiepilogo : public WorkAreaShell {
    Q_OBJECT
public:
    TfrmMenuRiepilogo(const Services& services, Router& router)
        : WorkAreaShell(QStringLiteral("TfrmMenuRiepilogo"),
                        QStringLiteral(" Quarvenda - Riepilogo Visite"),
                        QStringLiteral("Riepilogo Visite"), services, router) {}
};

} // namespace quarvenda
