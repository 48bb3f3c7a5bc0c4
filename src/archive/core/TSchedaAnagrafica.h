/*
 * Ties names to places in a visitor's record: the enumerators number the fields from 0 and the
 * layout gives their widths. A card is built on that one shared layout, and VisitorTexts is
 * indexed with the same enumerators.
 */
#pragma once

#include "common/CountedRecord.h"

#include <QString>

namespace quarvenda {

// One visitor of the archive "Visitatori.pro": 4043 bytes, 51 counted strings.
class TSchedaAnagrafica : public CountedRecord {
public:
    // A new field goes into this list and into layout() at the same place. FieldCount comes to 51
    // only by standing last.
    enum Field {
        Cognome,
        Nome,
        CodFisc,
        Sesso,
        DataNasc,
        ComuneNasc,
        ProvNasc,
        Iva,
        Indirizzo,
        Cap,
        ComuneRes,
        ProvRes,
        Stato,
        Familiari,
        Recapito,
        TelCasa,
        TelCel,
        TelUff,
        Fax,
        Email,
        Qualifiche,
        Professione,
        Iban,
        Intestatario,
        Banca,
        Carta,
        ScadeCarta,
        Prodotti,
        Pagamento,
        Note,
        TipoDoc,
        NumDoc,
        EnteRil,
        DataRil,
        DataSca,
        Codice,
        Categoria,
        Zona,
        Acquisto,
        Decorrenza,
        Scadenza,
        Preavviso,
        Totale,
        Frazionamento,
        Rata,
        File01,
        File02,
        File03,
        Desc01,
        Desc02,
        Desc03,
        FieldCount
    };
    // The fields the form shows, Cognome to Rata; the six after them are hidden.
    static constexpr int kVisibleFields = File01;

    // The widths add up to 3992 bytes; one count byte for each of the 51 strings brings the record
    // to 4043.
    static const RecordLayout& layout();

    TSchedaAnagrafica() : CountedRecord(layout()) {}
};

using VisitorTexts = RecordTexts<TSchedaAnagrafica>;

} // namespace quarvenda
