#pragma once

#include "register/core/TSchedaVisita.h"

namespace quarvenda::test {

// A visit as the summaries and the counts read it: who, when, why.
inline QByteArray visit(const QString& surname, const QString& entered,
                        const QString& reason = {}) {
    using F = TSchedaVisita;
    F r;
    r.setText(F::Cognome, surname);
    r.setText(F::Nome, "N.");
    r.setText(F::DataEnt, entered);
    r.setText(F::OraEnt, "09:00");
    r.setText(F::Motivo, reason);
    return r.bytes();
}

} // namespace quarvenda::test
