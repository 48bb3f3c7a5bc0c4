/*
 * Counts the visits in the year files that still name someone, and anonymises those a selection
 * takes. A selection is a predicate over a visit and its file's year, so a day limit, unreadable
 * dates and a single person all go down one path. countVisits comes first: its list gives
 * anonymiseYears the files and the progress total, and the same selection is then applied again.
 * Counting throws on a file it cannot read, while anonymising reports it in the result.
 */
#include "OldVisits.h"

#include "PrivacyTexts.h"
#include "common/DataFolder.h"
#include "common/IoError.h"
#include "common/Log.h"
#include "register/core/Anonymise.h"

#include <QDir>

namespace quarvenda {

VisitSelection enteredBeforeDay(const QDate& day) {
    return
        [day](QByteArrayView visit, int fileYear) { return enteredBefore(visit, day, fileYear); };
}

VisitSelection undatedVisits() {
    return entryDateUnreadable;
}

VisitSelection eitherOf(VisitSelection one, VisitSelection other) {
    return [one = std::move(one), other = std::move(other)](QByteArrayView visit, int fileYear) {
        return one(visit, fileYear) || other(visit, fileYear);
    };
}

// The year is the first four characters of the file name, and `lastYear` is inclusive: with 2015,
// a file of 2015 is kept and one of 2016 is left out.
QList<YearVisits> yearFilesOf(const FolderGate& gate, std::optional<int> lastYear) {
    QList<YearVisits> years;
    for (const QString& name : yearFiles(gate)) {
        const int year = name.left(4).toInt();
        if (!lastYear || year <= *lastYear)
            years.append({QDir(gate.path()).filePath(name), year, 0});
    }
    return years;
}

// A false result and an IoError from `read` both end in the same new IoError, so callers can rely
// on subject() being the path.
void readYearFile(const QString& path, const std::function<bool()>& read) {
    bool whole = false;
    try {
        whole = read();
    } catch (const IoError&) {
    }
    if (!whole)
        throw IoError(QStringLiteral("%1 could not be read to its end").arg(path), IoError::Access,
                      std::nullopt, path);
}

QList<YearVisits> countVisits(const VisitSelection& selected, DiskSteps& disk,
                              std::optional<int> lastYear, Progress* progress) {
    QList<YearVisits> years = yearFilesOf(disk.gate(), lastYear);
    if (progress)
        progress->setTotal(years.size());
    for (YearVisits& y : years) {
        // After a stop the remaining files stay in the list with counts of zero, so the totals
        // cover only the files scanned before it.
        if (progress && progress->stopped())
            break;
        readYearFile(y.path, [&] {
            return scanRecords(
                y.path, TSchedaVisita::layout().size(),
                [&](qint64, QByteArrayView visit) {
                    if (!namesSomeone(visit))
                        return;
                    // The order matters: under undatedVisits() an unreadable date goes to `count`
                    // and `undated` stays 0, while under a day limit it goes to `undated`.
                    if (selected(visit, y.year))
                        ++y.count;
                    else if (entryDateUnreadable(visit, y.year))
                        ++y.undated;
                },
                disk);
        });
        if (progress)
            progress->advance(1);
    }
    return years;
}

qint64 totalVisits(const QList<YearVisits>& years) {
    qint64 total = 0;
    for (const YearVisits& y : years)
        total += y.count;
    return total;
}

qint64 totalUndated(const QList<YearVisits>& years) {
    qint64 total = 0;
    for (const YearVisits& y : years)
        total += y.undated;
    return total;
}

AnonymiseAllResult anonymiseYears(const QList<YearVisits>& years, const VisitSelection& selected,
                                  DiskSteps& disk, Progress* progress) {
    AnonymiseAllResult all;
    if (progress)
        progress->setTotal(totalVisits(years));
    for (const YearVisits& y : years) {
        if (progress && progress->stopped())
            break;
        try {
            const AnonymiseResult one = anonymiseVisits(
                y.path, [&](QByteArrayView visit) { return selected(visit, y.year); }, disk,
                progress);
            // Added before the completeness check, so that visits done in the failing file count
            // too: 40 from one file and 7 before a failure in the next give 47.
            all.done += one.done;
            if (!one.complete) {
                all.complete = false;
                all.damaged = one.damaged;
                all.failedFile = y.path;
                break;
            }
        } catch (const IoError& failure) {
            qCWarning(privacyLog).noquote() << "old visits not read:" << failureDetail(failure);
            all.complete = false; // the file could not be read: nothing of it changed
            all.failedFile = y.path;
            break;
        }
    }
    // A failure outranks a stop: `stopped` is set only when no file failed.
    all.stopped = all.complete && progress && progress->stopped();
    return all;
}

} // namespace quarvenda
