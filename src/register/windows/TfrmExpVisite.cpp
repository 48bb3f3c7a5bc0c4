#include "TfrmExpVisite.h"

#include "RegisterHelp.h"
#include "common/Text.h"
#include "register/core/VisitSheet.h"

namespace quarvenda {

TfrmExpVisite::TfrmExpVisite(const Services& services, QWidget* parent, const QString& yearFile)
    : ExportWindow({"TfrmExpVisite",
                    " Esporta archivio visite in Microsoft Excel",
                    {{"colDataEnt", "Data ingresso", 120},
                     {"colOraEnt", "Ora ingresso", 120},
                     {"colOperatoreEnt", "Operatore entrata", 250},
                     {"colCognome", "Cognome Visitatore", 250},
                     {"colNome", "Nome Visitatore", 250},
                     {"colCodFisc", "Codice fiscale", 150},
                     {"colMotivo", "Motivo della visita", 300},
                     {"colTessera", "Numero tessera", 200},
                     {"colTipoDoc", "Tipo documento", 250},
                     {"colNumDoc", "Numero documento", 200},
                     {"colEnteRil", "Ente di rilascio", 250},
                     {"colTelCel", "Tel. cellulare", 200},
                     {"colNote", "Note", 300},
                     {"colDataUsc", "Data uscita", 120},
                     {"colOraUsc", "Ora uscita", 120},
                     {"colOperatoreEsc", "Operatore uscita", 250}},
                    visitSheet(),
                    kVisitExportFile,
                    helpTopic(QStringLiteral(":/help/esporta_visite.txt"), kRegisterArea),
                    [path = trimText(yearFile)](DiskSteps& disk, Progress* progress) {
                        return readVisitTable(path, disk, progress);
                    }},
                   services, parent) {}

} // namespace quarvenda
