#pragma once

#include "ArchiveTexts.h"
#include "TSchedaAnagrafica.h"
#include "common/FormMessages.h"

#include <QDate>

#include <optional>

namespace quarvenda {

// The amount as the field shows it once it loses the focus ("12,5" gives
// "12,50"); nullopt when the result would not fit the 15 characters of the
// field, which then keeps what it holds.
std::optional<QString> normaliseAmount(const QString& text);

// The instalment plan checks of "Salva", in their order.
std::optional<FieldFailure> checkPlan(const QString& decorrenza, const QString& scadenza,
                                      const QString& preavviso, int currentYear);

// Due when Scadenza minus Preavviso days is not later than today; nullopt
// when the record cannot be read that way (a file changed from outside).
std::optional<bool> isDue(const QString& scadenza, const QString& preavviso, const QDate& today);

} // namespace quarvenda
