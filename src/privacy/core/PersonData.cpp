/*
 * Gathers a person's visits from the year files and lays them out, with the archive card, as the
 * text lines of a report. PersonMatch decides which visits belong to the person, both for the
 * report through visitsOf and for anonymising through visitsOfPerson. The line builders work on
 * texts already read and touch no file, so a read failure can come only from visitsOf.
 */
#include "PersonData.h"

#include "common/Text.h"
#include "register/core/VisitCard.h"

#include <array>

namespace quarvenda {

namespace {

using A = TSchedaAnagrafica;

// The labels of the archive form, and names for the attachments it keeps hidden.
constexpr std::array<const char*, A::FieldCount> kCardLabels = {
    "Cognome:",
    "Nome:",
    "Codice fiscale:",
    "Sesso:",
    "Data di nascita:",
    "Comune di nascita:",
    "Provincia di nascita:",
    "Partita IVA:",
    "Via e numero civico:",
    "CAP:",
    "Comune di residenza:",
    "Provincia di residenza:",
    "Stato civile:",
    "Familiari a carico:",
    "Recapito preferenziale:",
    "Tel. casa:",
    "Tel. cellulare:",
    "Tel. ufficio:",
    "Fax:",
    "E-mail:",
    "Titolo di studio:",
    "Professione:",
    "IBAN:",
    "Intestatario C/C:",
    "Banca:",
    "Carta di credito n.",
    "Scadenza carta:",
    "Prodotti e servizi di interesse:",
    "Modalità di pagamento:",
    "Note:",
    "Tipo di documento:",
    "Numero documento:",
    "Ente di rilascio:",
    "Data di rilascio:",
    "Data di scadenza:",
    "Codice Cliente:",
    "Categoria:",
    "Zona di appartenenza:",
    "Acquisto rateale effettuato:",
    "Data decorrenza:",
    "Prossima scadenza:",
    "Giorni di preavviso:",
    "Importo totale: €",
    "Frazionamento:",
    "Importo rata: €",
    "File allegato 1:",
    "File allegato 2:",
    "File allegato 3:",
    "Descrizione allegato 1:",
    "Descrizione allegato 2:",
    "Descrizione allegato 3:",
};

// The negative width left-aligns the label and pads it to 34 characters, so values line up:
// "Cognome:" has 8 and gets 26 spaces. A longer label is not cut and would push its value to the
// right. The value goes in last, so a percent sign typed by an operator is not taken for a marker.
QString row(const char* label, const QString& value) {
    return QStringLiteral("   %1 %2").arg(QString::fromUtf8(label), -34).arg(value);
}

} // namespace

// A stop asked through `progress` is not looked at here, so a list that is returned covers all the
// year files; one unreadable file discards it by throwing.
QList<PersonVisit> visitsOf(const PersonMatch& person, DiskSteps& disk, Progress* progress) {
    const QList<YearVisits> years = yearFilesOf(disk.gate());
    if (progress)
        progress->setTotal(years.size());
    QList<PersonVisit> visits;
    for (const YearVisits& y : years) {
        readYearFile(y.path, [&] {
            return scanRecords(
                y.path, TSchedaVisita::layout().size(),
                [&](qint64 index, QByteArrayView v) {
                    // scanRecords numbers records from 0 and the report from 1, so record 0 is
                    // shown as visit 1.
                    if (person.matches(v))
                        visits.append({y.year, index + 1, recordTexts<TSchedaVisita>(v)});
                },
                disk);
        });
        if (progress)
            progress->advance(1);
    }
    return visits;
}

// The closure holds its own copy of `person`, so the selection can outlive a temporary
// PersonMatch. The file's year plays no part in the match.
VisitSelection visitsOfPerson(const PersonMatch& person) {
    return [person](QByteArrayView visit, int) { return person.matches(visit); };
}

QString accessReportTitle(const VisitorTexts& card) {
    return QStringLiteral("Dati personali di %1 %2")
        .arg(trimText(card[A::Cognome]), trimText(card[A::Nome]))
        .trimmed();
}

QStringList accessReportLines(const VisitorTexts& card, int position,
                              const QList<PersonVisit>& visits) {
    QStringList lines{
        QStringLiteral("ARCHIVIO ANAGRAFICO DEI VISITATORI - SCHEDA N. %1").arg(position)};
    // The field number indexes both the card and kCardLabels, so a field added or moved in
    // TSchedaAnagrafica needs its label at the same place.
    for (int f = 0; f < A::FieldCount; ++f)
        if (const QString value = trimText(card[f]); !value.isEmpty())
            lines << row(kCardLabels[f], value);
    lines << QString();
    lines << (visits.isEmpty() ? QStringLiteral("VISITE REGISTRATE: NESSUNA")
                               : QStringLiteral("VISITE REGISTRATE: %1").arg(visits.size()));
    for (const PersonVisit& visit : visits) {
        lines << QString()
              << QStringLiteral("Archivio delle visite %1 - visita n. %2")
                     .arg(visit.year)
                     .arg(visit.position);
        // Empty fields are skipped, but the visit's heading is already written, so a visit is
        // listed even if no field of it holds text.
        for (int f = 0; f < TSchedaVisita::FieldCount; ++f)
            if (const QString value = trimText(visit.texts[f]); !value.isEmpty())
                lines << row(kVisitCardLabels[f], value);
    }
    return lines;
}

} // namespace quarvenda
