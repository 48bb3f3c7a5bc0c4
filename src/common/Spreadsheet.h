#pragma once

#include "Progress.h"
#include "TextTable.h"

#include <QString>

#include <vector>

namespace quarvenda {

class DiskSteps;

// One column of an export, as the worksheet and the grid of its window show
// it, and what it holds: one table serves the reader, the grid and the writer.
struct SheetColumn {
    const char* title; // worksheet heading, UTF-8
    int width;         // worksheet width
    // Identifiers (codes, numbers with leading zeros) are marked as text for
    // Excel (mso-number-format) and LibreOffice (sdnum), which would read
    // "01543210601" as a number otherwise. Dates (dd/mm/yyyy) and times
    // (hh:mm) are typed as such in a workbook; the worksheet holds them as text.
    enum Kind { General, Identifier, Date, Time } kind = General;
    int field = 0;                    // the record field, as the export's reader takes it
    const char* gridName = nullptr;   // colXxx
    const char* gridHeader = nullptr; // UTF-8
    int gridWidth = 0;
};

// One worksheet of the spreadsheet export file: its name and its columns.
struct Sheet {
    const char* name;
    std::vector<SheetColumn> columns;
};

// Writes the Excel-readable HTML worksheet: the frame, the header row, one
// row per table row, all in Windows-1252 on a single line with no final line
// break, the file created anew. Values are written trimmed, with "&", "<",
// ">" and '"' as character references so that they read back as typed.
// Tells `progress` the rows written and stops when asked, returning false.
// Throws IoError. A failed or stopped export leaves the earlier file as it
// was; written through the disk's gate, it replaces a link, never writes through it.
bool writeSpreadsheet(const QString& path, const Sheet& sheet, const TextTable& rows,
                      DiskSteps& disk, Progress* progress = nullptr);

} // namespace quarvenda
