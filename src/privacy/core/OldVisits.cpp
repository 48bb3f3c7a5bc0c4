#include "OldVisits.h"

#include "common/DataFolder.h"
#include "common/IoError.h"
#include "register/core/Anonymise.h"

#include <QDir>

namespace quarvenda {

VisitSelection enteredBeforeDay(const QDate& day) {
    return
        [day](QByteArrayView visit, int fileYear) { return enteredBefore(visit, day, fileYear); };
}

QList<YearVisits> countVisits(const QString& folder, const VisitSelection& selected,
                              std::optional<int> lastYear, Progress* progress) {
    QList<YearVisits> years;
    for (const QString& name : yearFiles(folder)) {
        const int year = name.left(4).toInt();
        if (!lastYear || year <= *lastYear)
            years.append({QDir(folder).filePath(name), year, 0});
    }
    if (progress)
        progress->setTotal(years.size());
    for (YearVisits& y : years) {
        if (progress && progress->stopped())
            break;
        try {
            y.count = countToAnonymise(
                y.path, [&, year = y.year](QByteArrayView visit) { return selected(visit, year); });
        } catch (const IoError& failure) {
            throw IoError(QString::fromStdString(failure.what()), IoError::Access, std::nullopt,
                          y.path);
        }
        if (progress)
            progress->advance(1);
    }
    return years;
}

AnonymiseAllResult anonymiseYears(const QList<YearVisits>& years, const VisitSelection& selected,
                                  DiskSteps& disk, Progress* progress) {
    AnonymiseAllResult all;
    if (progress) {
        qint64 total = 0;
        for (const YearVisits& y : years)
            total += y.count;
        progress->setTotal(total);
    }
    for (const YearVisits& y : years) {
        if (progress && progress->stopped())
            break;
        try {
            const AnonymiseResult one = anonymiseVisits(
                y.path, [&](QByteArrayView visit) { return selected(visit, y.year); }, disk,
                progress);
            all.done += one.done;
            if (!one.complete) {
                all.complete = false;
                all.damaged = one.damaged;
                all.failedFile = y.path;
                break;
            }
        } catch (const IoError&) {
            all.complete = false; // the file could not be read: nothing of it changed
            all.failedFile = y.path;
            break;
        }
    }
    all.stopped = all.complete && progress && progress->stopped();
    return all;
}

} // namespace quarvenda
