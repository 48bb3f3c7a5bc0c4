#pragma once

#include "common/Progress.h"
#include "common/RecordFile.h"

#include <QString>
#include <QStringList>

namespace quarvenda {

// What a read of the data folder found, as the lines the window lists and
// prints: for each record file its count of records, then each fault.
struct IntegrityReport {
    QStringList lines;
    int faults = 0;
};

// Reads every year file and the visitor archive of the folder, never
// changing a byte: a tail that is no whole record, a length byte beyond its
// field, a date that is no date, a wholly blank record, an attachment that no
// longer exists, a linked folder "Visitatore_<n>" with no record n. A file
// that cannot be read is a fault of its own. Tells `progress` the records read
// out of those of every file.
IntegrityReport checkDataFolder(const QString& folder, int currentYear, DiskSteps& disk,
                                Progress* progress = nullptr);

} // namespace quarvenda
