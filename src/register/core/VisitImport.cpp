/*
 * Maps an archive person to the visit fields a choice fills, returning pairs of field and trimmed
 * text in place of writing to the form. Visitatore yields seven personal and document fields; the
 * two operator choices yield a single field with surname and name.
 */
#include "VisitImport.h"

#include "common/Text.h"

namespace quarvenda {

std::vector<std::pair<TSchedaVisita::Field, QString>> visitImport(VisitorChoice choice,
                                                                  const VisitorTexts& visitor) {
    using F = TSchedaVisita;
    using A = TSchedaAnagrafica;
    auto v = [&](A::Field f) { return trimText(visitor[f]); };
    const QString person = v(A::Cognome) + u' ' + v(A::Nome);
    switch (choice) {
    case VisitorChoice::Visitatore:
        return {{F::Cognome, v(A::Cognome)}, {F::Nome, v(A::Nome)},     {F::CodFisc, v(A::CodFisc)},
                {F::TipoDoc, v(A::TipoDoc)}, {F::NumDoc, v(A::NumDoc)}, {F::EnteRil, v(A::EnteRil)},
                {F::TelCel, v(A::TelCel)}};
    case VisitorChoice::OperatoreEnt:
        return {{F::OperatoreEnt, person}};
    case VisitorChoice::OperatoreUsc:
        return {{F::OperatoreUsc, person}};
    case VisitorChoice::Clienti:
        break;
    }
    return {};
}

} // namespace quarvenda
