#pragma once

#include "TSchedaVisita.h"
#include "archive/core/TSchedaAnagrafica.h"
#include "archive/core/VisitorChoice.h"

#include <utility>
#include <vector>

namespace quarvenda {

// What a visitor picked in the archive writes into the visit card for the
// choice the visit form gave the search; nothing for a choice of the archive form.
std::vector<std::pair<TSchedaVisita::Field, QString>> visitImport(VisitorChoice choice,
                                                                  const VisitorTexts& visitor);

} // namespace quarvenda
