#pragma once

#include "common/LineList.h"
#include "common/RecordFile.h"

#include <QDate>
#include <QStringList>

#include <array>

namespace quarvenda {

// The visits of a period, as the summary lists them in file order.
struct Summary {
    LineList lines;
    // "- - -" until a record is looked at, "Tutti i motivi" without a filter,
    // the trimmed filter with one.
    QString reason = QStringLiteral("- - -");
    // False when the reading stopped at a record it could not read: the
    // lines gathered so far are kept, but they are not the whole period.
    bool complete = true;
};

// Every visit entered from `from` to `to` (both included) whose reason holds
// the filter as typed (A to Z without regard to case); a filter of blanks is
// none, and with a filter an empty reason is never listed. A missing file is
// created empty; one that cannot be opened throws IoError.
Summary buildSummary(const QString& path, const QDate& from, const QDate& to, const QString& filter,
                     int currentYear, DiskSteps& disk, Progress* progress = nullptr,
                     const ReadSharing& sharing = {});

// The visits entered in each month of the year, by the entry dates written
// in full ("dd/mm/yyyy") with that year. A missing file is created empty.
// Throws IoError.
std::array<int, 12> countMonths(const QString& path, const QString& year, DiskSteps& disk,
                                Progress* progress = nullptr);

} // namespace quarvenda
