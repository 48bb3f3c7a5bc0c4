#pragma once

#include "CountedRecord.h"

#include <QString>

#include <optional>

namespace quarvenda {

// Writes the record at 1-based `position`, or appends it when there is none;
// returns the position it now has. Throws IoError unless it reached the disk.
int saveRecord(const QString& path, const CountedRecord& record, std::optional<int> position);

enum class Browse { First, Previous, Next, Last };

struct BrowseStep {
    bool emptyArchive = false;  // say that there is nothing to browse
    bool clearPosition = false; // empty the position label
    std::optional<int> load;    // 1-based record to load
};

// What a browse arrow does given the position label and the record count.
BrowseStep browseStep(Browse arrow, const QString& positionText, qint64 count);

// Runs a browse arrow on the file: opens it (creating it when missing),
// decides the step and, when a record is to be loaded, reads it into
// `record`. Throws IoError.
BrowseStep browseFile(const QString& path, CountedRecord& record, Browse arrow,
                      const QString& positionText);

} // namespace quarvenda
