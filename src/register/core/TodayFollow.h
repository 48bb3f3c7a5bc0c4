#pragma once

#include "VisitLines.h"

#include <QByteArray>

#include <map>
#include <set>

namespace quarvenda {

// A list of today as last read from its year file: its lines by visit, and
// what is needed to bring them up to date by reading only what changed.
struct TodayRead {
    TodayList list = TodayList::NonUsciti;
    QString today{};                      // the day the lines are of
    FileStamp stamp{};                    // the file when it was read
    qint64 records = 0;                   // how many were read
    std::map<qint64, QByteArray> lines{}; // the listed visits' lines, by 0-based position
    // Visits not yet left and not listed: an exit registered today may list them.
    std::set<qint64> watched{};
    bool complete = true; // the last whole read got to the end
    // Read just after a change: a change made in the same tick of the file
    // system's clock leaves the stamp as it was, so the next look reads the
    // listed and watched visits once more.
    bool settling = false;
};

// How a list was brought up to date.
enum class TodayRefresh {
    Unchanged, // the file is as it was read: nothing read
    Settled,   // as it was read, but just changed: the listed and watched visits read again
    Appended,  // visits added: those read, and the listed and watched visits again
    Whole,     // read from the first visit to the last
};

// Brings `read` up to date with the file at `path` for `today`. Nothing is
// read while the file's stamp is the one read (but once after a change);
// when only visits were added, they are read, and with them again the
// listed visits and those not yet left (an exit registered meanwhile is an
// overwrite of one of them).
// Anything else (a shorter file, a file changed but not longer, another
// day, `whole`) reads the whole year. A file that is not there reads as
// empty. Throws IoError when the file cannot be looked at or read; `read`
// is then left as it was.
TodayRefresh refreshToday(TodayRead& read, const QString& path, const QString& today, bool whole,
                          DiskSteps& disk, Progress* progress = nullptr);

// The lines of the list, in the file's order.
LineList todayLines(const TodayRead& read);

} // namespace quarvenda
