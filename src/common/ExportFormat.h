#pragma once

#include "Progress.h"
#include "Spreadsheet.h"
#include "TextTable.h"

#include <QString>
#include <QStringList>

namespace quarvenda {

class DiskSteps;
class SettingsStore;

// The file an export writes: the Excel worksheet the exports have always
// written (".xls", the first), or a workbook of typed cells (".xlsx").
enum class ExportFormat { Xls, Xlsx };

// What the export windows offer, in the order of ExportFormat.
QStringList exportFormatNames();
// The choice kept in the data folder's settings; the worksheet where none
// is or it cannot be read. Writing throws IoError.
ExportFormat readExportFormat(SettingsStore& settings);
void writeExportFormat(SettingsStore& settings, ExportFormat format);
// "Registro_Visite.xls" as the format names it.
QString exportFileName(const QString& worksheetName, ExportFormat format);
// Writes the export in that format (writeSpreadsheet, writeWorkbook).
bool writeExport(ExportFormat format, const QString& path, const Sheet& sheet,
                 const TextTable& rows, DiskSteps& disk, Progress* progress);

} // namespace quarvenda
