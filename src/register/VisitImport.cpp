/*
 * Turns a visitor from the archive into pairs of visit field and trimmed text, with the marker
 * word deciding which fields get a pair.
 */
#include "VisitImport.h"

#include "common/Text.h"

namespace quarvenda {

std::vector<std::pair<TSchedaVisita::Field, QString>> visitImport(const QString& marker,
                                                                  const VisitorTexts& visitor) {
    using F = TSchedaVisita;
    using A = TSchedaAnagrafica;
    auto v = [&](A::Field f) { return trimText(visitor[f]); };
    const QString person = v(A::Cognome) + u' ' + v(A::Nome);
    const QString word = trimText(marker);
    // A blank visitor field still gets its pair, with an empty text, so the number of pairs does
    // not depend on the visitor.
    if (word == u"visitatore")
        return {{F::Cognome, v(A::Cognome)}, {F::Nome, v(A::Nome)},     {F::CodFisc, v(A::CodFisc)},
                {F::TipoDoc, v(A::TipoDoc)}, {F::NumDoc, v(A::NumDoc)}, {F::EnteRil, v(A::EnteRil)},
                {F::TelCel, v(A::TelCel)}};
    if (word == u"operatore_ent")
        return {{F::OperatoreEnt, person}};
    if (word == u"operatore_usc")
        return {{F::OperatoreUsc, person}};
    return {};
}

} // namespace quarvenda
