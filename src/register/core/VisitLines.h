#pragma once

#include "TSchedaVisita.h"
#include "common/RecordLines.h"

namespace quarvenda {

enum class TodayList { NonUsciti, EntratiOggi, UscitiOggi };

const LineFormula& todayFormula(TodayList list);
const LineFormula& visitSearchFormula();

// Whether a visit belongs to the list: not yet left, entered today, left today.
bool belongsTo(TodayList list, QByteArrayView record, const QString& today);

// The lines of the list. A file that cannot be opened gives no line; a
// failure part-way keeps the lines gathered so far, marked incomplete.
ListLines fillTodayList(const QString& path, TodayList list, const QString& today, DiskSteps& disk,
                        Progress* progress = nullptr);

} // namespace quarvenda
