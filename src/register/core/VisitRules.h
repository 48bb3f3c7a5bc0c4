#pragma once

#include "RegisterTexts.h"
#include "TSchedaVisita.h"
#include "common/FormMessages.h"

#include <optional>

namespace quarvenda {

// The checks of "Salva", in their order; the first that fails is returned.
std::optional<FieldFailure> checkVisitForSave(const VisitTexts& texts, int currentYear);

// A year for a file name: exactly four digits, nothing that could reach
// outside the program folder.
bool isYearText(const QString& text);
// The year a year box holds, when it is one for a file name; none when the
// box must be answered with kYearWarning.
std::optional<QString> typedYear(const QString& text);

} // namespace quarvenda
