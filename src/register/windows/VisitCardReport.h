#pragma once

#include "register/core/TSchedaVisita.h"
#include "widgets/Page.h"

namespace quarvenda {

// The visit card on one A4 page, twice: the upper copy for the visitor, the
// lower for the organisation, a cut line between them, the print time below.
// A saved visit's `code` goes on each copy as a QR code with its text.
PageDocument visitCardReport(const VisitTexts& texts, const QString& footer,
                             const QString& code = {});

} // namespace quarvenda
