#pragma once

#include "ResidentWindow.h"

namespace quarvenda {

// A resident window whose own controls are not built yet: it takes its place
// in the routing, says so, and hands back on "Esci".
class WorkAreaShell : public ResidentWindow {
    Q_OBJECT
public:
    WorkAreaShell(const QString& name, const QString& caption, const QString& title,
                  const Services& services, Router& router);
};

} // namespace quarvenda
