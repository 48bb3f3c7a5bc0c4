/*
 * Searches the visitor archive through ten filters and hands found records to the opener's
 * callback. The constructor ties each filter box to a field of the record layout, and search()
 * supplies the function that runs the query. Records go back only once setChoice() has set a
 * choice; before that, searching works but lineFinder() is empty and handBack() does nothing.
 */
#include "TfrmTrovaClienti.h"

#include "ArchiveHelp.h"
#include "archive/core/VisitorLines.h"
#include "common/DataFolder.h"

namespace quarvenda {

using A = TSchedaAnagrafica;

TfrmTrovaClienti::TfrmTrovaClienti(const Services& services, QWidget* parent,
                                   VisitorHandBack handBack)
    : SearchWindow(QStringLiteral("TfrmTrovaClienti"),
                   QStringLiteral(" Trova Visitatori in archivio"), kArchiveArea, services, parent,
                   A::layout(),
                   {{"txtCognome", "Cognome:", A::Cognome},
                    {"txtNome", "Nome:", A::Nome},
                    {"txtCodice", "Codice Cliente:", A::Codice},
                    {"txtCategoria", "Categoria:", A::Categoria},
                    {"txtCodFisc", "Codice fiscale:", A::CodFisc},
                    {"txtIva", "Partita IVA:", A::Iva},
                    {"txtZona", "Zona di appartenenza:", A::Zona},
                    {"txtProdotti", "Prodotti e servizi di interesse:", A::Prodotti},
                    {"txtAcquisto", "Acquisto rateale effettuato:", A::Acquisto},
                    {"txtNote", "Note:", A::Note}}),
      m_handBack(std::move(handBack)) {}

QString TfrmTrovaClienti::archiveFile() const {
    return m_services.folder.file(kArchiveFile);
}

SearchWindow::Search TfrmTrovaClienti::search() const {
    // The closure holds its own path and disk handle, so it reads no member of this window when it
    // runs.
    return [path = archiveFile(), disk = m_services.disk](const FilterSet& filters, Progress& p) {
        return searchRecords(path, filters, visitorSearchFormula(), *disk, &p);
    };
}

LineFinder TfrmTrovaClienti::lineFinder() const {
    if (!m_choice)
        return {};
    // Keep this formula the same as in search().
    return recordsOfLine(archiveFile(), A::layout(), visitorSearchFormula(), *m_services.disk);
}

void TfrmTrovaClienti::handBack(const std::vector<FoundRecord>& found) {
    // Copied so that the whole batch carries one choice, even if a callback calls setChoice()
    // midway.
    const auto choice = m_choice;
    if (!choice)
        return;
    handBackFound<A>(found, [&](RecordTexts<A> texts, int position) {
        m_handBack(*choice, std::move(texts), position);
    });
}

QString TfrmTrovaClienti::reportTitle() const {
    return QStringLiteral("Riepilogo Visitatori in archivio");
}

void TfrmTrovaClienti::takeTaxCode(const ScannedTaxCode& scan) {
    searchFor(TSchedaAnagrafica::CodFisc, scan.code);
}

} // namespace quarvenda
