#pragma once

#include "TSchedaAnagrafica.h"
#include "common/Message.h"

#include <QDate>

#include <array>
#include <optional>

namespace quarvenda {

// The amount as the field shows it once it loses the focus ("12,5" gives
// "12,50"); nullopt when the result would not fit the 15 characters of the
// field, which then keeps what it holds.
std::optional<QString> normaliseAmount(const QString& text);
extern const QString kAmountTooLong;

struct PlanFailure {
    Message message;
    std::optional<TSchedaAnagrafica::Field> focus; // none: the focus stays
};

// The instalment plan checks of "Salva", in their order.
std::optional<PlanFailure> checkPlan(const QString& decorrenza, const QString& scadenza,
                                     const QString& preavviso, int currentYear);

using VisitorTexts = std::array<QString, TSchedaAnagrafica::FieldCount>;

// The checks of the archive form's "Salva": surname, first name, then the plan.
std::optional<PlanFailure> checkVisitorForSave(const VisitorTexts& texts, int currentYear);

// Due when Scadenza minus Preavviso days is not later than today; nullopt
// when the record cannot be read that way (a file changed from outside).
std::optional<bool> isDue(const QString& scadenza, const QString& preavviso, const QDate& today);

} // namespace quarvenda
