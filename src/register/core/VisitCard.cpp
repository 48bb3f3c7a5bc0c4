/*
 * Supplies the printed card's row labels, matched to the record's fields by index alone;
 * "Registrato da:" appears twice, first for OperatoreEnt and then for OperatoreUsc.
 */
#include "VisitCard.h"

namespace quarvenda {

const std::array<const char*, TSchedaVisita::FieldCount> kVisitCardLabels = {
    "Data ingresso:",
    "Ora ingresso:",
    "Registrato da:",
    "Cognome Visitatore:",
    "Nome Visitatore:",
    "Codice fiscale:",
    "Motivo della visita:",
    "Numero tessera:",
    "Tipo documento:",
    "Numero documento:",
    "Ente di rilascio:",
    "Cellulare:",
    "Note:",
    "Data uscita:",
    "Ora uscita:",
    "Registrato da:",
};

} // namespace quarvenda
