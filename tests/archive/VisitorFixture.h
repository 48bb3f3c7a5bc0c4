/*
 * Builds the bytes of one visitor record, ready to be joined with others into an archive file. The
 * function is inline so that several test sources can include it.
 */
#pragma once

#include "archive/core/TSchedaAnagrafica.h"

namespace quarvenda::test {

// A visitor with an instalment plan, as the list tests need one.
inline QByteArray visitor(const QString& surname, const QString& name,
                          const QString& scadenza = "20/05/2014", const QString& preavviso = "10",
                          const QString& zona = {}) {
    TSchedaAnagrafica r;
    r.setText(TSchedaAnagrafica::Cognome, surname);
    r.setText(TSchedaAnagrafica::Nome, name);
    r.setText(TSchedaAnagrafica::CodFisc, "RSSMRA80A01H501U");
    r.setText(TSchedaAnagrafica::Zona, zona);
    r.setText(TSchedaAnagrafica::Recapito, "ufficio");
    r.setText(TSchedaAnagrafica::Note, "cliente storico");
    r.setText(TSchedaAnagrafica::Decorrenza, "01/01/2014");
    // The default date and notice make the visitor due from 10 May 2014, ten days before 20 May;
    // tests of the due list pass their own values to move that day.
    r.setText(TSchedaAnagrafica::Scadenza, scadenza);
    r.setText(TSchedaAnagrafica::Preavviso, preavviso);
    r.setText(TSchedaAnagrafica::Rata, "150,00");
    r.setText(TSchedaAnagrafica::Acquisto, "Abbonamento sala");
    r.setText(TSchedaAnagrafica::ProvRes, "MI");
    r.setText(TSchedaAnagrafica::File02, "/srv/doc.pdf");
    return r.bytes();
}

} // namespace quarvenda::test
