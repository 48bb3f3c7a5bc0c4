#pragma once

#include "common/Spreadsheet.h"
#include "common/TextTable.h"

namespace quarvenda {

// The visit register as a worksheet: "Registro_Visite.xls", 16 columns.
extern const QString kVisitExportFile;
const Sheet& visitSheet();

// Every visit of the year file in file order, one column a field, trimmed. A
// missing file is created empty; a failure ends the reading quietly, keeping
// the rows read so far.
TextTable readVisitTable(const QString& path);

} // namespace quarvenda
