#pragma once

#include "Progress.h"
#include "Spreadsheet.h"
#include "TextTable.h"

#include <QString>

namespace quarvenda {

class DiskSteps;

// Writes the export as an Office Open XML workbook (.xlsx): the sheet's name,
// a bold header row, frozen and with an autofilter, the columns at the
// sheet's widths. A cell is typed by its column: a valid dd/mm/yyyy date of
// a Date column is a real date shown the same way, an hh:mm of a Time column
// a time; any other text, identifiers above all, is written as text as it
// stands (trimmed), so a malformed date is never turned into a wrong one
// and a leading zero is never lost. Written row by row in the library's
// constant-memory mode in a private folder of this machine, then put in
// place as every export is: a failed or stopped export (false) leaves the
// earlier file as it was. Throws IoError.
bool writeWorkbook(const QString& path, const Sheet& sheet, const TextTable& rows, DiskSteps& disk,
                   Progress* progress);

} // namespace quarvenda
