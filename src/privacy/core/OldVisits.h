#pragma once

#include "common/Progress.h"
#include "common/RecordFile.h"

#include <QByteArrayView>
#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace quarvenda {

// Which visits a piece of work takes: the visit and the year of its file.
using VisitSelection = std::function<bool(QByteArrayView visit, int fileYear)>;

// The visits entered before `day`, their dates read as the forms read them.
VisitSelection enteredBeforeDay(const QDate& day);

// The visits whose entry date cannot be read: no day takes them, so they
// are counted and anonymised apart.
VisitSelection undatedVisits();

// The visits either selection takes.
VisitSelection eitherOf(VisitSelection one, VisitSelection other);

// The visits of one year file that the selection would anonymise.
struct YearVisits {
    QString path;
    int year = 0;
    qint64 count = 0;
    // Of the others that still name someone, those with no readable entry date.
    qint64 undated = 0;
};

// The year files of the folder up to `lastYear` (all without one), by name,
// with nothing counted yet.
QList<YearVisits> yearFilesOf(const FolderGate& gate, std::optional<int> lastYear = std::nullopt);

// Runs `read` over one year file; when it throws IoError or stops short,
// throws IoError with the file as its subject, so that the window can name it.
void readYearFile(const QString& path, const std::function<bool()>& read);

// Every year file of the disk's data folder up to `lastYear` (all without one), by name,
// with how many of its visits still name someone and are selected, and how
// many of the rest have no readable entry date. Throws
// IoError with the first file that cannot be read whole as its subject.
QList<YearVisits> countVisits(const VisitSelection& selected, DiskSteps& disk,
                              std::optional<int> lastYear = std::nullopt,
                              Progress* progress = nullptr);

// How many visits the counted year files hold in all; how many undated ones.
qint64 totalVisits(const QList<YearVisits>& years);
qint64 totalUndated(const QList<YearVisits>& years);

struct AnonymiseAllResult {
    qint64 done = 0;
    bool complete = true; // false: a file failed after `done` visits
    bool damaged = false; // a failed write could not be put back either
    QString failedFile;   // the file that stopped the work
    bool stopped = false; // ended early on request, nothing failing
};

// Anonymises the selected visits of each year file in turn, record by record
// under the save lock; the first file that cannot be read or written stops
// the whole work with every record either as it was or fully anonymised, and
// the result says how many were done. A stop asked through `progress` ends
// it at the next record. The progress counts the visits of `years`.
AnonymiseAllResult anonymiseYears(const QList<YearVisits>& years, const VisitSelection& selected,
                                  DiskSteps& disk, Progress* progress = nullptr);

} // namespace quarvenda
