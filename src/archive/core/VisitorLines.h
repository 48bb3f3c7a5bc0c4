#pragma once

#include "TSchedaAnagrafica.h"
#include "common/RecordLines.h"

#include <QDate>

namespace quarvenda {

const LineFormula& visitorSearchFormula();
const LineFormula& dueFormula();

// The lines of the visitors whose instalment is due; a record that cannot be
// read as a plan is passed over. A file that cannot be opened gives no line;
// a failure part-way keeps the lines gathered so far, marked incomplete.
ListLines fillDueList(const QString& path, const QDate& today, DiskSteps& disk,
                      Progress* progress = nullptr);

} // namespace quarvenda
