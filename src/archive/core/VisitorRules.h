#pragma once

#include "TSchedaAnagrafica.h"
#include "common/FormMessages.h"

#include <optional>

namespace quarvenda {

// The checks of the archive form's "Salva": surname, first name, then the plan.
std::optional<FieldFailure> checkVisitorForSave(const VisitorTexts& texts, int currentYear);

} // namespace quarvenda
