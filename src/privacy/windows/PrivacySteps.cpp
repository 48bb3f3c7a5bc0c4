/*
 * Runs an anonymisation as a job and words its outcome for the operator. anonymiseInJob calls
 * anonymiseYears, shows what anonymisedMessage makes of the result and then calls the caller's
 * follow-up; offerBackup is a separate step that the caller takes first.
 */
#include "PrivacySteps.h"

#include "common/IoError.h"
#include "privacy/core/PrivacyTexts.h"
#include "widgets/FeatureLinks.h"
#include "widgets/JobRunner.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace quarvenda {

QString italianNumber(qint64 count) {
    return QLocale(QLocale::Italian, QLocale::Italy).toString(count);
}

QString visitsText(qint64 count) {
    return italianNumber(count) +
           (count == 1 ? QStringLiteral(" visita") : QStringLiteral(" visite"));
}

Message anonymisedMessage(const AnonymiseAllResult& result) {
    const QString done = anonymisedCount(italianNumber(result.done));
    // A run the operator stopped still counts as complete and only gets a different text. The
    // warning below is for a run that broke off at a file.
    if (result.complete)
        return Message::typed(MessageKind::Information,
                              result.stopped ? anonymisingStopped(done) : done);
    const QString file = QFileInfo(result.failedFile).fileName();
    return Message::typed(MessageKind::Warning, anonymisingBrokeOff(file, done, result.damaged));
}

void offerBackup(const Services& services, QWidget* parent) {
    if (services.messages->ask(parent, kBackupFirst) == Answer::No)
        return;
    services.links->openBackup(parent);
}

void anonymiseInJob(const Services& services, JobRunner& jobs, QWidget* parent,
                    const QList<YearVisits>& years, const VisitSelection& selected,
                    std::function<void()> after) {
    // The years and the selection are copied into the job, but services is held by reference until
    // the result is shown, so it must outlive the job.
    jobs.runToEnd<AnonymiseAllResult>(
        [years, selected, disk = services.disk](Progress& progress) {
            return anonymiseYears(years, selected, *disk, &progress);
        },
        [&services, parent, after](AnonymiseAllResult result) {
            services.messages->show(parent, anonymisedMessage(result));
            if (after)
                after();
        });
}

} // namespace quarvenda
