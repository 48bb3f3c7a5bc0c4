#include "RetentionProposal.h"

#include "PrivacySteps.h"
#include "TfrmPrivacy.h"
#include "common/Dates.h"
#include "common/IoError.h"
#include "privacy/core/PrivacyTexts.h"
#include "register/core/Retention.h"
#include "widgets/JobRunner.h"

namespace quarvenda {

void proposeAnonymisation(const Services& services, QWidget* parent) {
    std::optional<QDate> cutoff;
    try {
        cutoff = retentionCutoff(readRetentionMonths(*services.settings), services.clock->today());
    } catch (const IoError&) {
        return; // the privacy window tells what cannot be read
    }
    if (!cutoff)
        return;
    // Counted off the window's thread: the start menu is up meanwhile. Only
    // the years up to the cutoff's are read.
    runInBackground<QList<YearVisits>>(
        *services.jobs, parent,
        [day = *cutoff, disk = services.disk] {
            return countVisits(enteredBeforeDay(day), *disk, day.year());
        },
        [services, parent, day = *cutoff](QList<YearVisits> years) {
            // Asked on the start menu only: elsewhere it waits for the next login.
            const qint64 total = totalVisits(years);
            if (total == 0 || !parent->isVisible())
                return;
            // Those no day takes are named too, or nobody would ever hear of them.
            const qint64 undated = totalUndated(years);
            const QString question =
                proposeAnonymising(dateText(day), italianNumber(total),
                                   undated == 0 ? QString() : italianNumber(undated));
            if (services.messages->ask(parent, question) == Answer::No)
                return;
            TfrmPrivacy window(services, parent, day);
            window.exec();
        },
        [services, parent](const IoError& failure) {
            if (failure.kind() == IoError::Unexpected)
                services.messages->typed(parent, MessageKind::Error, kWorkNotCompleted);
        });
}

} // namespace quarvenda
