/*
 * Sets up the general export window for the visit register, giving it the sheet, file name, help
 * topic and a reader for the year file.
 */
#include "TfrmExpVisite.h"

#include "RegisterHelp.h"
#include "common/Text.h"
#include "register/core/VisitSheet.h"

namespace quarvenda {

TfrmExpVisite::TfrmExpVisite(const Services& services, QWidget* parent, const QString& yearFile)
    : ExportWindow({"TfrmExpVisite", " Esporta archivio visite in Microsoft Excel", visitSheet(),
                    kVisitExportFile,
                    helpTopic(QStringLiteral(":/help/esporta_visite.txt"), kRegisterArea),
                    [path = trimText(yearFile)](DiskSteps& disk, Progress* progress) {
                        // The closure owns its trimmed path, so it can run after yearFile has
                        // gone.
                        return readVisitTable(path, disk, progress);
                    }},
                   services, parent) {}

} // namespace quarvenda
