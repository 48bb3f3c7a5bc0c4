/*
 * Describes the VAT number check to CodeCheckWindow, with partitaIvaVerdict as its judge.
 */
#include "TfrmPartitaIva.h"

#include "validators/core/Verdicts.h"

namespace quarvenda {

// Digits have no capitals, so DigitsOnly goes with AsTyped; 11 is the length partitaIvaVerdict
// requires.
TfrmPartitaIva::TfrmPartitaIva(const Services& services, QWidget* parent)
    : CodeCheckWindow({"TfrmPartitaIva",
                       " Controllo partita IVA",
                       {480, 254},
                       "Immettere il numero di partita IVA e premere il pulsante di controllo.",
                       "txtPartitaIva",
                       11,
                       11,
                       Design::DigitsOnly,
                       Design::AsTyped,
                       partitaIvaVerdict},
                      services, parent) {}

} // namespace quarvenda
