#pragma once

#include "TSchedaVisita.h"
#include "common/RecordLines.h"

namespace quarvenda {

enum class TodayList { NonUsciti, EntratiOggi, UscitiOggi };

const LineFormula& todayFormula(TodayList list);
const LineFormula& visitSearchFormula();

// Whether a visit belongs to the list: not yet left, entered today, left today.
bool belongsTo(TodayList list, QByteArrayView record, const QString& today);

// The lines of the list; a failure ends the filling quietly, keeping the
// lines gathered so far.
QStringList fillTodayList(const QString& path, TodayList list, const QString& today);

// The lines of the visits the filters let through. Throws IoError.
QStringList searchVisits(const QString& path, const FilterSet& filters);

} // namespace quarvenda
