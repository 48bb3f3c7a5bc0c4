/*
 * Ties the chosen export format to its settings word, its file name and its writer. The choice is
 * stored as a short word and read back as an enum value, which then steers both exportFileName and
 * writeExport. Callers have to hand the same value to both, or the name will not match the
 * contents.
 */
#include "ExportFormat.h"

#include "Log.h"
#include "SettingsStore.h"
#include "Workbook.h"

namespace quarvenda {

namespace {
const QString kExportSection = QStringLiteral("Esportazione");
const QString kFormatKey = QStringLiteral("Formato");
const QString kXlsx = QStringLiteral("xlsx");
} // namespace

QStringList exportFormatNames() {
    return {QStringLiteral("Excel 97 (.xls)"), QStringLiteral("Excel (.xlsx)")};
}

ExportFormat readExportFormat(SettingsStore& settings) {
    try {
        // Any stored word other than exactly "xlsx" counts as Xls, so an unknown one is no
        // failure.
        return settings.read(kExportSection, kFormatKey) == kXlsx ? ExportFormat::Xlsx
                                                                  : ExportFormat::Xls;
    } catch (const IoError& failure) {
        qCWarning(commonLog).noquote() << "export format not read:" << failureDetail(failure);
        return ExportFormat::Xls;
    }
}

void writeExportFormat(SettingsStore& settings, ExportFormat format) {
    settings.write(kExportSection, kFormatKey,
                   format == ExportFormat::Xlsx ? kXlsx : QStringLiteral("xls"));
}

QString exportFileName(const QString& worksheetName, ExportFormat format) {
    // Appends a single letter, so the name passed in has to end in ".xls".
    return format == ExportFormat::Xlsx ? worksheetName + u'x' : worksheetName;
}

bool writeExport(ExportFormat format, const QString& path, const Sheet& sheet,
                 const TextTable& rows, DiskSteps& disk, Progress* progress) {
    return format == ExportFormat::Xlsx ? writeWorkbook(path, sheet, rows, disk, progress)
                                        : writeSpreadsheet(path, sheet, rows, disk, progress);
}

} // namespace quarvenda
