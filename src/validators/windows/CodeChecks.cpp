/*
 * Picks the window from the trimmed code: one that IsStrANumber accepts opens TfrmPartitaIva, an
 * empty or other one TfrmCodFisc.
 */
#include "CodeChecks.h"

#include "TfrmCodFisc.h"
#include "TfrmPartitaIva.h"

namespace quarvenda {

void openTaxCodeCheck(const Services& services, QWidget* opener, const QString& code) {
    const QString t = trimText(code);
    if (!t.isEmpty() && IsStrANumber(t))
        openCheck<TfrmPartitaIva>(services, opener, t);
    else
        openCheck<TfrmCodFisc>(services, opener, t);
}

} // namespace quarvenda
