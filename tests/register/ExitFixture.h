#pragma once

#include "register/core/TSchedaVisita.h"

namespace quarvenda::test {

// A visit as the quick exit reads it: who, the day of entry and, once out,
// the exit with its operator.
inline QByteArray visitOf(const QString& surname, const QString& name, const QString& entered,
                          const QString& out = {}, const QString& outTime = {},
                          const QString& by = {}) {
    using F = TSchedaVisita;
    F v;
    v.setText(F::DataEnt, entered);
    v.setText(F::OraEnt, "09:00");
    v.setText(F::OperatoreEnt, "Portineria");
    v.setText(F::Cognome, surname);
    v.setText(F::Nome, name);
    v.setText(F::Motivo, "Riunione");
    v.setText(F::DataUsc, out);
    v.setText(F::OraUsc, outTime);
    v.setText(F::OperatoreUsc, by);
    return v.bytes();
}

} // namespace quarvenda::test
