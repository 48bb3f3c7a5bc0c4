#include "TfrmExpClienti.h"

#include "ArchiveHelp.h"
#include "archive/core/TSchedaAnagrafica.h"
#include "archive/core/VisitorSheet.h"

namespace quarvenda {

TfrmExpClienti::TfrmExpClienti(const Services& services, QWidget* parent)
    : ExportWindow(
          {"TfrmExpClienti",
           " Esporta archivio Visitatori in Microsoft Excel",
           {{"colDipendente", "Cognome e nome Visitatore", 250},
            {"colCodFisc", "Codice fiscale", 150},
            {"colDataNasc", "Data di nascita", 120},
            {"colComuneNasc", "Comune / Stato estero di nascita", 250},
            {"colIva", "Partita IVA", 150},
            {"colIndirizzo", "Indirizzo di residenza", 250},
            {"colComuneRes", "Comune di residenza", 250},
            {"colRecapito", "Recapito preferenziale", 200},
            {"colTelCasa", "Tel. casa", 200},
            {"colTelCel", "Tel. cellulare", 200},
            {"colEmail", "E-mail", 250},
            {"colProfessione", "Professione", 250},
            {"colIban", "IBAN", 250},
            {"colIntestatario", "Intestatario C/C", 250},
            {"colPagamento", "Modalità di pagamento", 250},
            {"colProdotti", "Prodotti e servizi di interesse", 300},
            {"colTipoDoc", "Tipo documento", 250},
            {"colNumDoc", "Numero documento", 200},
            {"colEnteRil", "Ente di rilascio", 250},
            {"colDataRil", "Data rilascio", 200},
            {"colDataSca", "Data scadenza", 200},
            {"colCodice", "Codice Cliente", 250},
            {"colCategoria", "Categoria", 250},
            {"colZona", "Zona di appartenenza", 250},
            {"colNote", "Note", 300}},
           visitorSheet(),
           kVisitorExportFile,
           helpTopic(QStringLiteral(":/help/esporta_visitatori.txt"), kArchiveArea),
           [path = services.folder.file(kArchiveFile)](DiskSteps& disk, Progress* progress) {
               return readVisitorTable(path, disk, progress);
           }},
          services, parent) {}

} // namespace quarvenda
