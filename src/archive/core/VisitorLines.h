#pragma once

#include "TSchedaAnagrafica.h"
#include "common/RecordLines.h"

#include <QDate>

namespace quarvenda {

const LineFormula& visitorSearchFormula();
const LineFormula& dueFormula();

// The lines of the visitors the filters let through. Throws IoError.
QStringList searchVisitors(const QString& path, const FilterSet& filters);

// The lines of the visitors whose instalment is due; a record that cannot be
// read as a plan is passed over, and a failure ends the filling quietly.
QStringList fillDueList(const QString& path, const QDate& today);

} // namespace quarvenda
