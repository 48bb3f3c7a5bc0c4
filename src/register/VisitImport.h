#pragma once

#include "TSchedaVisita.h"
#include "archive/InstalmentRules.h"

#include <utility>
#include <vector>

namespace quarvenda {

// What a visitor picked in the archive writes into the visit card, by the
// marker word the visit form gave the search; nothing for any other word.
std::vector<std::pair<TSchedaVisita::Field, QString>> visitImport(const QString& marker,
                                                                  const VisitorTexts& visitor);

} // namespace quarvenda
