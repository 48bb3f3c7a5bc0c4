#include "VisitorRules.h"

#include "InstalmentRules.h"
#include "common/Text.h"

namespace quarvenda {

std::optional<FieldFailure> checkVisitorForSave(const VisitorTexts& texts, int currentYear) {
    using A = TSchedaAnagrafica;
    if (trimText(texts[A::Cognome]).isEmpty())
        return FieldFailure{missingFieldWarning(QStringLiteral("il cognome del Visitatore")),
                            A::Cognome};
    if (trimText(texts[A::Nome]).isEmpty())
        return FieldFailure{missingFieldWarning(QStringLiteral("il nome del Visitatore")), A::Nome};
    if (auto failure =
            checkPlan(texts[A::Decorrenza], texts[A::Scadenza], texts[A::Preavviso], currentYear))
        return failure;
    // An amount that left its field unnormalised (the field kept the focus)
    // and is too big ever to be normalised must not reach the archive.
    for (const A::Field amount : {A::Totale, A::Rata})
        if (!normaliseAmount(texts[amount]))
            return FieldFailure{Message::typed(MessageKind::Warning, kAmountTooLong), amount};
    return std::nullopt;
}

} // namespace quarvenda
