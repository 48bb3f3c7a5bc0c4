/*
 * Describes the card check to CodeCheckWindow, with cartaVerdict as its judge.
 */
#include "TfrmCarta.h"

#include "validators/core/Verdicts.h"

namespace quarvenda {

// Up to 30 characters may be typed, while the edit is sized to show 19.
TfrmCarta::TfrmCarta(const Services& services, QWidget* parent)
    : CodeCheckWindow(
          {"TfrmCarta",
           " Controllo carta di credito",
           {519, 254},
           "Immettere il numero di carta di credito e premere il pulsante di controllo.",
           "txtNumero",
           30,
           19, // the longest card number
           Design::DigitsOnly,
           Design::UpperTrimmed,
           cartaVerdict},
          services, parent) {}

} // namespace quarvenda
