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

ListLines TfrmTrovaVisite::search(const FilterSet& filters, Progress& progress) const {
    return searchRecords(m_yearFile, filters, visitSearchFormula(), *m_services.disk, &progress);
}

void TfrmTrovaVisite::setOpener(VisitSearchOpener opener) {
    m_opener = opener;
    setMarker(markerWord(opener));
}

void TfrmTrovaVisite::handBack(const QString& line) {
    if (m_opener != VisitSearchOpener::Registro)
        return;
    handBackLine<F>(m_yearFile, visitSearchFormula(), line, m_handBack);
}

QString TfrmTrovaVisite::reportTitle() const {
    return QStringLiteral("Riepilogo visite in archivio");
}

} // namespace quarvenda
