/*
 * Searches the visits of one year file by ten filters and gives the chosen one back through the
 * caller's VisitHandBack. The search and the line finder share the same path, disk and
 * visitSearchFormula, so a line is traced back under the formula that listed it. setOpener decides
 * whether lines can be traced at all.
 */
#include "TfrmTrovaVisite.h"

#include "RegisterHelp.h"
#include "common/Text.h"

namespace quarvenda {

using F = TSchedaVisita;

TfrmTrovaVisite::TfrmTrovaVisite(const Services& services, QWidget* parent, const QString& yearFile,
                                 VisitHandBack handBack)
    : SearchWindow(QStringLiteral("TfrmTrovaVisite"), QStringLiteral(" Trova visite in archivio"),
                   kRegisterArea, services, parent, F::layout(),
                   {{"txtDataEnt", "Data ingresso:", F::DataEnt},
                    {"txtDataUsc", "Data uscita:", F::DataUsc},
                    {"txtCognome", "Cognome Visitatore:", F::Cognome},
                    {"txtNome", "Nome Visitatore:", F::Nome},
                    {"txtCodFisc", "Codice fiscale:", F::CodFisc},
                    {"txtTelCel", "Cellulare:", F::TelCel},
                    {"txtTessera", "Numero tessera:", F::Tessera},
                    {"txtNumDoc", "Numero documento:", F::NumDoc},
                    {"txtMotivo", "Motivo della visita:", F::Motivo},
                    {"txtNote", "Note:", F::Note}}),
      m_yearFile(trimText(yearFile)), m_handBack(std::move(handBack)) {}

SearchWindow::Search TfrmTrovaVisite::search() const {
    // Path and disk pointer are captured by value, so the search does not touch the window's
    // members while it runs; the disk must outlive it.
    return [path = m_yearFile, disk = m_services.disk](const FilterSet& filters, Progress& p) {
        return searchRecords(path, filters, visitSearchFormula(), *disk, &p);
    };
}

void TfrmTrovaVisite::setOpener(VisitSearchOpener opener) {
    m_opener = opener;
    setMarker(markerWord(opener));
}

LineFinder TfrmTrovaVisite::lineFinder() const {
    // Openers other than the register get an empty finder. m_opener starts as Other, so this also
    // holds until setOpener is called.
    if (m_opener != VisitSearchOpener::Registro)
        return {};
    return recordsOfLine(m_yearFile, F::layout(), visitSearchFormula(), *m_services.disk);
}

void TfrmTrovaVisite::handBack(const std::vector<FoundRecord>& found) {
    handBackFound<F>(found, m_handBack);
}

QString TfrmTrovaVisite::reportTitle() const {
    return QStringLiteral("Riepilogo visite in archivio");
}

void TfrmTrovaVisite::takeTaxCode(const ScannedTaxCode& scan) {
    searchFor(TSchedaVisita::CodFisc, scan.code);
}

} // namespace quarvenda
