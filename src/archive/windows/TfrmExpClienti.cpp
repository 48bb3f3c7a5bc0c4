/*
 * Sets up the shared export window for the visitor archive by passing it the sheet, file name,
 * help topic and a reader.
 */
#include "TfrmExpClienti.h"

#include "ArchiveHelp.h"
#include "archive/core/TSchedaAnagrafica.h"
#include "archive/core/VisitorSheet.h"
#include "common/DataFolder.h"

namespace quarvenda {

TfrmExpClienti::TfrmExpClienti(const Services& services, QWidget* parent)
    : ExportWindow(
          {"TfrmExpClienti", " Esporta archivio Visitatori in Microsoft Excel", visitorSheet(),
           kVisitorExportFile,
           helpTopic(QStringLiteral(":/help/esporta_visitatori.txt"), kArchiveArea),
           [path = services.folder.file(kArchiveFile)](DiskSteps& disk, Progress* progress) {
               // The path is captured when the window is built, so the reader uses neither this
               // object nor the services.
               return readVisitorTable(path, disk, progress);
           }},
          services, parent) {}

} // namespace quarvenda
