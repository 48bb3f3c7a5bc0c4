#pragma once

#include "common/Spreadsheet.h"
#include "common/TextTable.h"

namespace quarvenda {

// The archive as a worksheet: "Visitatori.xls", 25 columns; the card number,
// the instalment plan and the attachments are never among them.
extern const QString kVisitorExportFile;
const Sheet& visitorSheet();

// Every visitor in file order, one column per exported field (the first the
// surname and the name joined by a blank), trimmed. A missing archive is
// created empty; a failure ends the reading quietly, keeping the rows read.
TextTable readVisitorTable(const QString& path);

} // namespace quarvenda
