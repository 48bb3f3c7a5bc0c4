/*
 * Carries out two requests about one person: erasing the archive card, and printing a report of
 * the data held. Both first read the stored card afresh and end there if it is unreadable or
 * empty. Erasure asks twice, offers a backup, empties the card and then hands its former texts to
 * a job that counts the person's visits and may go on to anonymise them. The report gathers its
 * visits inside the print job.
 */
#include "PersonRequests.h"

#include "PrivacySteps.h"
#include "archive/core/Attachments.h"
#include "archive/core/EraseVisitor.h"
#include "common/DataFolder.h"
#include "common/Dates.h"
#include "common/IoError.h"
#include "common/Log.h"
#include "common/RecordStore.h"
#include "common/Text.h"
#include "privacy/core/PersonData.h"
#include "privacy/core/PrivacyTexts.h"
#include "widgets/JobRunner.h"
#include "widgets/ListReport.h"
#include "widgets/Printing.h"

#include <QDir>
#include <QFileInfo>

namespace quarvenda {

namespace {

using A = TSchedaAnagrafica;

// The outer trim removes the joining space when one part is missing and gives an empty text when
// both are, which storedCard tests for.
QString nameOf(const VisitorTexts& card) {
    return (trimText(card[A::Cognome]) + QStringLiteral(" ") + trimText(card[A::Nome])).trimmed();
}

// The card as stored, read under the save lock; none, with the warning
// given, when it cannot be read or no longer names anyone.
std::optional<VisitorTexts> storedCard(const Services& services, QWidget* parent, int position) {
    VisitorTexts card;
    try {
        updateRecord(
            services.folder.file(kArchiveFile), A::layout(), position,
            [&](CountedRecord& stored) {
                // Copies the texts out while the record is held; the false that follows goes with
                // having changed nothing in it.
                card = recordTexts<A>(stored.bytes());
                return false;
            },
            *services.disk);
    } catch (const IoError& failure) {
        qCWarning(privacyLog).noquote() << "card not read:" << failureDetail(failure);
        services.messages->typed(parent, MessageKind::Warning, cardNotRead(position));
        return std::nullopt;
    }
    // A card counts as empty only when both name and tax code are blank. One with a tax code alone
    // passes, and the later messages then show an empty name.
    if (nameOf(card).isEmpty() && trimText(card[A::CodFisc]).isEmpty()) {
        services.messages->typed(parent, MessageKind::Warning, cardEmpty(position));
        return std::nullopt;
    }
    return card;
}

// Tells the operator how the visits were recognised, so its choice has to stay in step with the
// rule PersonMatch applies to the same card.
QString matchedBy(const VisitorTexts& card) {
    return trimText(card[A::CodFisc]).isEmpty() ? kMatchedByName
                                                : matchedByTaxCode(trimText(card[A::CodFisc]));
}

// `services` and `jobs` are captured by reference and must live until the callbacks have run;
// card, selection and `done` are copied because the locals end with this function.
void offerVisits(const Services& services, JobRunner& jobs, QWidget* parent,
                 const VisitorTexts& card, const QString& done) {
    const VisitSelection selected = visitsOfPerson(PersonMatch(card));
    jobs.run<QList<YearVisits>>(
        [selected, disk = services.disk](Progress& progress) {
            return countVisits(selected, *disk, std::nullopt, &progress);
        },
        [&services, &jobs, parent, card, done, selected](QList<YearVisits> years) {
            const qint64 total = totalVisits(years);
            if (total == 0) {
                services.messages->typed(parent, MessageKind::Information,
                                         noVisitsOfPerson(done, nameOf(card)));
                return;
            }
            const QString question =
                askAnonymiseVisitsOf(done, nameOf(card), matchedBy(card), italianNumber(total));
            // Refusing keeps the visits as they are, but the card stays erased: this question
            // comes after that step.
            if (services.messages->ask(parent, question) == Answer::No)
                return;
            anonymiseInJob(services, jobs, parent, years, selected);
        },
        [&services, parent, done](const IoError& failure) {
            // The failure's subject is the full path that readYearFile put there; only the file
            // name is shown.
            services.messages->typed(
                parent, MessageKind::Warning,
                visitsNotSearched(done, QFileInfo(failure.subject()).fileName()));
        });
}

} // namespace

void eraseOnRequest(const Services& services, JobRunner& jobs, QWidget* parent, int position,
                    std::function<void()> erased) {
    const std::optional<VisitorTexts> card = storedCard(services, parent, position);
    if (!card)
        return;
    // The folder name follows from the card's position alone, so it can be shown before anything
    // is touched.
    const QString folder = linkedFolderName(position);
    if (services.messages->ask(parent, askErase(position, nameOf(*card), folder)) == Answer::No)
        return;
    if (services.messages->ask(parent, askEraseForGood(nameOf(*card))) == Answer::No)
        return;
    // One copy before the card and the person's visits are emptied covers both.
    offerBackup(services, parent);
    // Keeps the card's texts after the record is emptied; without them PersonMatch would have
    // nothing to find the visits by.
    VisitorTexts was;
    QString done = cardErased(nameOf(*card));
    try {
        was = eraseVisitor(services.folder.file(kArchiveFile), position, services.folder.path(),
                           *services.disk);
    } catch (const IoError& failure) {
        qCWarning(privacyLog).noquote() << "visitor not erased:" << failureDetail(failure);
        // The subject tells two failures apart: empty means the card was not erased and the work
        // ends, while a path means only the folder could not be removed and the work goes on.
        if (failure.subject().isEmpty()) {
            services.messages->typed(parent, MessageKind::Warning, kEraseFailed);
            return;
        }
        // The card is empty already; the folder is left to remove by hand.
        was = *card;
        done = cardErasedFolderLeft(nameOf(*card), QDir::toNativeSeparators(failure.subject()));
    }
    // Called once the card is empty, also when its folder was left behind, and before the visits
    // are searched; a refusal or a failed erasure never reaches it.
    if (erased)
        erased();
    offerVisits(services, jobs, parent, was, done);
}

void printAccessReport(const Services& services, JobRunner& jobs, QWidget* parent, int position) {
    const std::optional<VisitorTexts> card = storedCard(services, parent, position);
    if (!card)
        return;
    const QString title = accessReportTitle(*card);
    // The job gets its own copies of card, title and date, the date being taken now and not when
    // the job runs.
    printInJob(
        services, jobs, parent, title,
        [card = *card, position, title, date = dateText(services.clock->today()),
         disk = services.disk] {
            // An unreadable year file throws here, before listReport is reached, so no report with
            // visits missing is built.
            const QList<PersonVisit> visits = visitsOf(PersonMatch(card), *disk);
            return listReport(title, LineList(accessReportLines(card, position, visits)), date);
        },
        {},
        [&services, parent](const IoError& failure) {
            services.messages->typed(
                parent, MessageKind::Warning,
                accessReportNotPrinted(QFileInfo(failure.subject()).fileName()));
        });
}

} // namespace quarvenda
