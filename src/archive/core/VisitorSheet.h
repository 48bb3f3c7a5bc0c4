#pragma once

#include "common/RecordFile.h"
#include "common/Spreadsheet.h"
#include "common/TextTable.h"

namespace quarvenda {

// The archive as a worksheet: "Visitatori.xls", 25 columns; the card number,
// the instalment plan and the attachments are never among them.
extern const QString kVisitorExportFile;
const Sheet& visitorSheet();

// Every visitor in file order, one column per exported field (the first the
// surname and the name joined by a blank), trimmed. A missing archive is
// created empty, one that cannot be opened gives no row; a failure part-way
// keeps the rows read so far and marks the table incomplete.
TextTable readVisitorTable(const QString& path, DiskSteps& disk, Progress* progress = nullptr);

} // namespace quarvenda
