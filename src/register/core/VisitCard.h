#pragma once

#include "TSchedaVisita.h"

#include <array>

namespace quarvenda {

// The labels of the sixteen rows of the printed visit card, in record order.
extern const std::array<const char*, TSchedaVisita::FieldCount> kVisitCardLabels;

} // namespace quarvenda
