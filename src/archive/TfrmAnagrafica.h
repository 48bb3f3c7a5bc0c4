#pragma once

#include "widgets/WorkAreaShell.h"

namespace quarvenda {

// The visitor archive form; for now it only takes its place in the routing.
class TfrmAnagrafica : public WorkAreaShell {
    Q_OBJECT
public:
    TfrmAnagrafica(const Services& services, Router& router)
        : WorkAreaShell(QStringLiteral("TfrmAnagrafica"), QStringLiteral(" Quarvenda - Archivio Anagrafico"),
                        QStringLiteral("Archivio Anagrafico"), services, router) {}
};

} // namespace quarvenda
