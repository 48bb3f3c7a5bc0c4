#pragma once

#include "register/core/TSchedaVisita.h"

namespace quarvenda::test {

// A visit with every field that names the person filled, beside those that
// stay when it is anonymised.
inline QByteArray personalVisit(const QString& surname, const QString& name, const QString& taxCode,
                                const QString& entered,
                                const QString& reason = QStringLiteral("Riunione")) {
    using F = TSchedaVisita;
    F v;
    v.setText(F::DataEnt, entered);
    v.setText(F::OraEnt, "09:00");
    v.setText(F::OperatoreEnt, "Portineria");
    v.setText(F::Cognome, surname);
    v.setText(F::Nome, name);
    v.setText(F::CodFisc, taxCode);
    v.setText(F::Motivo, reason);
    v.setText(F::Tessera, "12");
    v.setText(F::TipoDoc, "Carta d'identità");
    v.setText(F::NumDoc, "AX123");
    v.setText(F::EnteRil, "Comune di Roma");
    v.setText(F::TelCel, "3331234567");
    v.setText(F::Note, "auto in cortile");
    v.setText(F::DataUsc, entered);
    v.setText(F::OraUsc, "10:00");
    v.setText(F::OperatoreUsc, "Portineria");
    return v.bytes();
}

// The visit at 0-based `index` of a year file's bytes.
inline QByteArrayView visitAt(const QByteArray& file, int index) {
    const int size = TSchedaVisita::layout().size();
    return QByteArrayView(file).sliced(qsizetype(index) * size, size);
}

} // namespace quarvenda::test
