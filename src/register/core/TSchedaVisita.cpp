/*
 * Gives the record layout of a visit; its entries must stand in the order of the Field enum, whose
 * values index them.
 */
#include "TSchedaVisita.h"

namespace quarvenda {

const RecordLayout& TSchedaVisita::layout() {
    // The capacities add up to 776 bytes, and one count byte for each of the sixteen strings makes
    // 792.
    static const RecordLayout layout{
        {"DataEnt", 10}, {"OraEnt", 5},   {"OperatoreEnt", 50}, {"Cognome", 50},
        {"Nome", 50},    {"CodFisc", 16}, {"Motivo", 50},       {"Tessera", 30},
        {"TipoDoc", 50}, {"NumDoc", 50},  {"EnteRil", 50},      {"TelCel", 50},
        {"Note", 250},   {"DataUsc", 10}, {"OraUsc", 5},        {"OperatoreUsc", 50},
    };
    return layout;
}

} // namespace quarvenda
