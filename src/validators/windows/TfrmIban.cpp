/*
 * Describes the IBAN check to CodeCheckWindow, with ibanVerdict as its judge.
 */
#include "TfrmIban.h"

#include "validators/core/Verdicts.h"

namespace quarvenda {

// The 27 given as typing limit and as width shown is the length ibanVerdict requires.
TfrmIban::TfrmIban(const Services& services, QWidget* parent)
    : CodeCheckWindow({"TfrmIban",
                       " Controllo IBAN",
                       {608, 270},
                       "Immettere l'IBAN e premere il pulsante di controllo.",
                       "txtIban",
                       27,
                       27,
                       Design::AnyKey,
                       Design::UpperTrimmed,
                       ibanVerdict},
                      services, parent) {}

} // namespace quarvenda
