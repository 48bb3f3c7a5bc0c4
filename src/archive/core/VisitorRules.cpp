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
    return checkPlan(texts[A::Decorrenza], texts[A::Scadenza], texts[A::Preavviso], currentYear);
}

} // namespace quarvenda
