#pragma once

#include "register/core/TSchedaVisita.h"

namespace quarvenda::test {

// A visit's entry: who came, when, and why.
inline TSchedaVisita enteredVisit(const QString& surname, const QString& name,
                                  const QString& entered, const QString& reason) {
    using F = TSchedaVisita;
    F v;
    v.setText(F::DataEnt, entered);
    v.setText(F::OraEnt, "09:00");
    v.setText(F::OperatoreEnt, "Portineria");
    v.setText(F::Cognome, surname);
    v.setText(F::Nome, name);
    v.setText(F::Motivo, reason);
    return v;
}

// A visit with every field that names the person filled, beside those that
// stay when it is anonymised.
inline QByteArray personalVisit(const QString& surname, const QString& name, const QString& taxCode,
                                const QString& entered,
                                const QString& reason = QStringLiteral("Riunione")) {
    using F = TSchedaVisita;
    F v = enteredVisit(surname, name, entered, reason);
    v.setText(F::CodFisc, taxCode);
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

// A visit as the quick exit reads it: who, the day of entry and, once out,
// the exit with its operator.
inline QByteArray visitOf(const QString& surname, const QString& name, const QString& entered,
                          const QString& out = {}, const QString& outTime = {},
                          const QString& by = {}) {
    using F = TSchedaVisita;
    F v = enteredVisit(surname, name, entered, QStringLiteral("Riunione"));
    v.setText(F::DataUsc, out);
    v.setText(F::OraUsc, outTime);
    v.setText(F::OperatoreUsc, by);
    return v.bytes();
}

// The visit at 0-based `index` of a year file's bytes.
inline QByteArrayView visitAt(const QByteArray& file, int index) {
    const int size = TSchedaVisita::layout().size();
    return QByteArrayView(file).sliced(qsizetype(index) * size, size);
}

} // namespace quarvenda::test
