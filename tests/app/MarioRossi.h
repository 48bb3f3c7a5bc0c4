#pragma once

#include "archive/core/TSchedaAnagrafica.h"

namespace quarvenda::test {

// Mario Rossi's card in the archive, whose health card the scan tests read.
inline QByteArray marioRossiCard() {
    using A = TSchedaAnagrafica;
    A mario;
    mario.setText(A::Cognome, "Rossi");
    mario.setText(A::Nome, "Mario");
    mario.setText(A::CodFisc, "RSSMRA80A01H501U");
    mario.setText(A::TipoDoc, "Patente");
    return mario.bytes();
}

} // namespace quarvenda::test
