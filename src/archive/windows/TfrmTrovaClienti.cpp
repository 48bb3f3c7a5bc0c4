#include "TfrmTrovaClienti.h"

#include "ArchiveHelp.h"
#include "archive/core/VisitorLines.h"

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

ListLines TfrmTrovaClienti::search(const FilterSet& filters, Progress& progress) const {
    return searchRecords(archiveFile(), filters, visitorSearchFormula(), *m_services.disk,
                         &progress);
}

void TfrmTrovaClienti::handBack(const QString& line) {
    const auto choice = m_choice;
    if (!choice)
        return;
    handBackLine<A>(archiveFile(), visitorSearchFormula(), line,
                    [&](RecordTexts<A> texts, int position) {
                        m_handBack(*choice, std::move(texts), position);
                    });
}

QString TfrmTrovaClienti::reportTitle() const {
    return QStringLiteral("Riepilogo Visitatori in archivio");
}

} // namespace quarvenda
