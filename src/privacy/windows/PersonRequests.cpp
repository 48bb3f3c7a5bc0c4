#include "PersonRequests.h"

#include "PrivacySteps.h"
#include "archive/core/Attachments.h"
#include "archive/core/EraseVisitor.h"
#include "common/DataFolder.h"
#include "common/Dates.h"
#include "common/IoError.h"
#include "common/RecordStore.h"
#include "common/Text.h"
#include "privacy/core/PersonData.h"
#include "widgets/JobRunner.h"
#include "widgets/ListReport.h"
#include "widgets/Printing.h"

#include <QDir>
#include <QFileInfo>

namespace quarvenda {

namespace {

using A = TSchedaAnagrafica;

QString nameOf(const VisitorTexts& card) {
    return (trimText(card[A::Cognome]) + QStringLiteral(" ") + trimText(card[A::Nome])).trimmed();
}

// The card as stored, read under the save lock; none, with the warning
// given, when it cannot be read or no longer names anyone.
std::optional<VisitorTexts> storedCard(const Services& services, QWidget* parent, int position) {
    VisitorTexts card;
    try {
        updateRecord(services.folder.file(kArchiveFile), A::layout(), position,
                     [&](CountedRecord& stored) {
                         card = recordTexts<A>(stored.bytes());
                         return false;
                     });
    } catch (const IoError&) {
        services.messages->typed(
            parent, MessageKind::Warning,
            QStringLiteral("Attenzione: la scheda n. %1 non può essere letta dall'archivio.\n\r\n\r"
                           "Accertarsi che nessun'altra postazione stia salvando e riprovare.")
                .arg(position));
        return std::nullopt;
    }
    if (nameOf(card).isEmpty() && trimText(card[A::CodFisc]).isEmpty()) {
        services.messages->typed(
            parent, MessageKind::Warning,
            QStringLiteral("Attenzione: la scheda n. %1 è vuota: non contiene dati di alcun "
                           "Visitatore.")
                .arg(position));
        return std::nullopt;
    }
    return card;
}

QString matchedBy(const VisitorTexts& card) {
    return trimText(card[A::CodFisc]).isEmpty()
               ? QStringLiteral("riconosciute dal cognome e dal nome")
               : QStringLiteral("riconosciute dal codice fiscale %1")
                     .arg(trimText(card[A::CodFisc]));
}

void offerVisits(const Services& services, JobRunner& jobs, QWidget* parent,
                 const VisitorTexts& card, const QString& done) {
    const VisitSelection selected = visitsOfPerson(PersonMatch(card));
    jobs.run<QList<YearVisits>>(
        [folder = services.folder.path(), selected, disk = services.disk](Progress& progress) {
            return countVisits(folder, selected, std::nullopt, &progress, *disk);
        },
        [&services, &jobs, parent, card, done, selected](QList<YearVisits> years) {
            const qint64 total = totalVisits(years);
            if (total == 0) {
                services.messages->typed(
                    parent, MessageKind::Information,
                    done + QStringLiteral("\n\r\n\rNegli archivi delle visite non ci sono visite "
                                          "di %1 con i dati della persona.")
                               .arg(nameOf(card)));
                return;
            }
            const QString question =
                done + QStringLiteral("\n\r\n\rVisite di %1 negli archivi delle visite (%2): "
                                      "%3.\n\r\n\rSi vogliono anonimizzare anche queste "
                                      "visite?")
                           .arg(nameOf(card), matchedBy(card), italianNumber(total));
            if (services.messages->ask(parent, question) == Answer::No)
                return;
            anonymiseInJob(services, jobs, parent, years, selected);
        },
        [&services, parent, done](const IoError& failure) {
            services.messages->typed(
                parent, MessageKind::Warning,
                done + QStringLiteral("\n\r\n\rAttenzione: l'archivio \"%1\" non può essere letto "
                                      "per intero e le visite della persona non sono state "
                                      "cercate.")
                           .arg(QFileInfo(failure.subject()).fileName()));
        });
}

} // namespace

void eraseOnRequest(const Services& services, JobRunner& jobs, QWidget* parent, int position,
                    std::function<void()> erased) {
    const std::optional<VisitorTexts> card = storedCard(services, parent, position);
    if (!card)
        return;
    const QString folder = linkedFolderName(position);
    if (services.messages->ask(
            parent,
            QStringLiteral("Si vuole cancellare dall'archivio la scheda n. %1 di %2?\n\r\n\r"
                           "Tutti i dati della scheda saranno cancellati e la cartella "
                           "abbinata \"%3\" sarà eliminata con i file che contiene.")
                .arg(position)
                .arg(nameOf(*card), folder)) == Answer::No)
        return;
    if (services.messages->ask(
            parent, QStringLiteral("Attenzione: la cancellazione è definitiva e non potrà essere "
                                   "annullata.\n\r\n\rConfermare la cancellazione dei dati di %1?")
                        .arg(nameOf(*card))) == Answer::No)
        return;
    // One copy before the card and the person's visits are emptied covers both.
    offerBackup(services, parent);
    VisitorTexts was;
    QString done = QStringLiteral("La scheda di %1 è stata cancellata.").arg(nameOf(*card));
    try {
        was = eraseVisitor(services.folder.file(kArchiveFile), position, services.folder.path());
    } catch (const IoError& failure) {
        if (failure.subject().isEmpty()) {
            services.messages->typed(
                parent, MessageKind::Warning,
                QStringLiteral("Attenzione: la scheda non è stata cancellata ed è rimasta come "
                               "era.\n\r\n\rAccertarsi che nessun'altra postazione stia salvando "
                               "e di possedere i privilegi di scrittura nella cartella del "
                               "programma."));
            return;
        }
        // The card is empty already; the folder is left to remove by hand.
        was = *card;
        done = QStringLiteral("La scheda di %1 è stata cancellata, ma la cartella \"%2\" non "
                              "è stata eliminata del tutto: eliminarla a mano.")
                   .arg(nameOf(*card), QDir::toNativeSeparators(failure.subject()));
    }
    if (erased)
        erased();
    offerVisits(services, jobs, parent, was, done);
}

void printAccessReport(const Services& services, JobRunner& jobs, QWidget* parent, int position) {
    const std::optional<VisitorTexts> card = storedCard(services, parent, position);
    if (!card)
        return;
    const QString title = accessReportTitle(*card);
    printInJob(
        services, jobs, parent, title,
        [folder = services.folder.path(), card = *card, position, title,
         date = dateText(services.clock->today()), disk = services.disk] {
            const QList<PersonVisit> visits = visitsOf(folder, PersonMatch(card), nullptr, *disk);
            return listReport(title, LineList(accessReportLines(card, position, visits)), date);
        },
        {},
        [&services, parent](const IoError& failure) {
            services.messages->typed(
                parent, MessageKind::Warning,
                QStringLiteral("Attenzione: l'archivio \"%1\" non può essere letto per "
                               "intero e il resoconto non è stato stampato.")
                    .arg(QFileInfo(failure.subject()).fileName()));
        });
}

} // namespace quarvenda
