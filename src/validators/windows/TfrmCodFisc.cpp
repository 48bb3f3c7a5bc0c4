/*
 * Describes the tax code check to CodeCheckWindow, with codFiscVerdict as its judge.
 */
#include "TfrmCodFisc.h"

#include "validators/core/Verdicts.h"

namespace quarvenda {

// The code mixes letters and digits, hence AnyKey; the typing limit equals the 16 characters
// codFiscVerdict asks for.
TfrmCodFisc::TfrmCodFisc(const Services& services, QWidget* parent)
    : CodeCheckWindow({"TfrmCodFisc",
                       " Controllo codice fiscale",
                       {478, 254},
                       "Immettere il codice fiscale e premere il pulsante di controllo.",
                       "txtCodFisc",
                       16,
                       16,
                       Design::AnyKey,
                       Design::UpperTrimmed,
                       codFiscVerdict},
                      services, parent) {}

} // namespace quarvenda
