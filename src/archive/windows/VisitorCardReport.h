#pragma once

#include "archive/core/TSchedaAnagrafica.h"
#include "widgets/Page.h"

namespace quarvenda {

// "SCHEDA INFORMATIVA DEL VISITATORE" on one A4 page: the logo, the title,
// 24 rows and the print time.
PageDocument visitorCardReport(const VisitorTexts& texts, const QString& footer);

} // namespace quarvenda
