#pragma once

#include "common/CountedRecord.h"

#include <QString>

namespace quarvenda {

// One visit: 792 bytes, sixteen counted strings. The field order is also the
// order of the visit form's edits and of their Return chain.
class TSchedaVisita : public CountedRecord {
public:
    enum Field {
        DataEnt,
        OraEnt,
        OperatoreEnt,
        Cognome,
        Nome,
        CodFisc,
        Motivo,
        Tessera,
        TipoDoc,
        NumDoc,
        EnteRil,
        TelCel,
        Note,
        DataUsc,
        OraUsc,
        OperatoreUsc,
        FieldCount
    };
    static const RecordLayout& layout();

    TSchedaVisita() : CountedRecord(layout()) {}
};

using VisitTexts = RecordTexts<TSchedaVisita>;

} // namespace quarvenda
