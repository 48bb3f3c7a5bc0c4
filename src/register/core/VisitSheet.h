#pragma once

#include "common/RecordFile.h"
#include "common/Spreadsheet.h"
#include "common/TextTable.h"

namespace quarvenda {

// The visit register as a worksheet: "Registro_Visite.xls", 16 columns.
extern const QString kVisitExportFile;
const Sheet& visitSheet();

// Every visit of the year file in file order, one column a field, trimmed. A
// missing file is created empty, one that cannot be opened gives no row; a
// failure part-way keeps the rows read so far and marks the table incomplete.
TextTable readVisitTable(const QString& path, DiskSteps& disk, Progress* progress = nullptr);

} // namespace quarvenda
