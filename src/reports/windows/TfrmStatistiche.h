#pragma once

#include "widgets/WorkAreaShell.h"

namespace quarvenda {

// The monthly statistics; for now it only takes its place in the routing.
class TfrmStatistiche : public WorkAreaShell {
    Q_OBJECT
public:
    TfrmStatistiche(const Services& services, Router& router)
        : WorkAreaShell(QStringLiteral("TfrmStatistiche"),
                        QStringLiteral(" Quarvenda - Statistiche visite mensili"),
                        QStringLiteral("Grafici statistici visite mensili"), services, router) {}
};

} // namespace quarvenda
