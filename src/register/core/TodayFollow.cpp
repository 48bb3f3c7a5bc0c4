/*
 * Keeps one of today's lists in step with its year file while reading as little as it can.
 * refreshToday compares the file's stamp with that of the last read and either does nothing, reads
 * again the followed visits plus those added, or hands over to readWhole. Both ways of reading
 * pass each record to file, which puts it among the lines, among the watched, or in neither. The
 * lines are gathered in a separate TodayRead that replaces the caller's at the end.
 */
#include "TodayFollow.h"

#include "common/Text.h"

namespace quarvenda {

namespace {

using F = TSchedaVisita;

// Visits read one by one cost about as much as this many read together.
constexpr qint64 kWholeIsCheaper = 32;

// Files the visit at `position` in the list, or among the watched, or nowhere.
void file(TodayRead& read, qint64 position, QByteArrayView record, LineList& scratch) {
    const bool inside = readField(record, F::layout(), F::DataUsc).isEmpty();
    if (belongsTo(read.list, record, read.today)) {
        todayFormula(read.list).appendTo(record, scratch);
        // scratch is not emptied between visits, so the line just added is its last.
        read.lines[position] = scratch.bytes(scratch.size() - 1).toByteArray();
        read.watched.erase(position);
        return;
    }
    // For NonUsciti nothing is ever watched, since a visit without an exit date is already listed;
    // the other two lists watch the visits still open.
    read.lines.erase(position);
    if (inside)
        read.watched.insert(position);
    else
        read.watched.erase(position);
}

TodayRefresh readWhole(TodayRead& read, const QString& path, const FileStamp& stamp,
                       DiskSteps& disk, Progress* progress) {
    TodayRead fresh{.list = read.list, .today = read.today, .stamp = stamp};
    LineList scratch;
    fresh.complete = scanRecordsIfOpen(
        path, F::layout().size(),
        [&](qint64 index, QByteArrayView record) {
            file(fresh, index, record, scratch);
            fresh.records = index + 1;
        },
        disk, progress);
    fresh.settling = true;
    read = std::move(fresh);
    return TodayRefresh::Whole;
}

} // namespace

TodayRefresh refreshToday(TodayRead& read, const QString& path, const QString& today, bool whole,
                          DiskSteps& disk, Progress* progress) {
    // Taken before any reading: a visit added meanwhile leaves the file different from this stamp,
    // and the next look notices.
    const FileStamp stamp = disk.stamp(path);
    const bool sameDay = today == read.today;
    read.today = today;
    const qint64 recordSize = F::layout().size();
    const bool readable = !whole && sameDay && read.complete && read.stamp.size >= 0;
    if (readable && stamp == read.stamp && !read.settling)
        return TodayRefresh::Unchanged;
    const bool settle = readable && stamp == read.stamp;
    const bool appended = readable && stamp.size > read.stamp.size;
    if (!settle && !appended)
        return readWhole(read, path, stamp, disk, progress);

    // Past this many, one read of the whole year costs less than a read each.
    if (qint64(read.lines.size() + read.watched.size()) > read.records / kWholeIsCheaper)
        return readWhole(read, path, stamp, disk, progress);
    TodayRead next = read;
    next.stamp = stamp;
    // A settling read clears the flag, so one more look at an unchanged file reads nothing; an
    // appended read sets it again.
    next.settling = !settle;
    RecordFile records(path, int(recordSize), disk, RecordFile::ReadOnly);
    if (records.count() < read.records)
        return readWhole(read, path, stamp, disk, progress); // shortened since the look
    LineList scratch;
    CountedRecord buffer(F::layout());
    // Listed and watched visits are merged into one ascending set, so the seeks run forward
    // through the file. Listed ones are included because an exit may change their line or take
    // them off the list.
    std::set<qint64> again(read.watched);
    for (const auto& [position, line] : read.lines)
        again.insert(position);
    for (const qint64 position : again) {
        records.seek(position);
        records.read(buffer);
        file(next, position, buffer.bytes(), scratch);
    }
    if (appended) {
        records.forRange(read.records, records.count(), [&](qint64 index, QByteArrayView record) {
            file(next, index, record, scratch);
            return true;
        });
        next.records = records.count();
    }
    records.close();
    read = std::move(next);
    return settle ? TodayRefresh::Settled : TodayRefresh::Appended;
}

LineList todayLines(const TodayRead& read) {
    LineList lines;
    for (const auto& [position, line] : read.lines)
        lines.append(QByteArrayView(line));
    return lines;
}

} // namespace quarvenda
