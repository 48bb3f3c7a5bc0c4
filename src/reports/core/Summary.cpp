/*
 * Reads a year file into either the visits entered within a period or twelve monthly counts. The
 * summary scan may be shared among threads, so each part of the file fills its own slot and the
 * slots are joined afterwards in order. The two readings treat dates differently: the summary
 * parses them through entryDate, while the count compares digits at fixed positions. They also
 * fail differently: an unreadable date ends the summary early with complete set to false, whereas
 * an unfinished count throws IoError.
 */
#include "Summary.h"

#include "common/Cp1252.h"
#include "common/Dates.h"
#include "common/RecordFile.h"
#include "common/Text.h"
#include "register/core/TSchedaVisita.h"
#include "register/core/VisitLines.h"

namespace quarvenda {

namespace {
using F = TSchedaVisita;

QString field(QByteArrayView record, int f) {
    return readField(record, F::layout(), f);
}

// Gives -1 unless both bytes are digits, so callers test for >= 0. It reads two bytes unchecked;
// the caller must know they exist.
int twoDigits(const char* at) {
    return at[0] >= '0' && at[0] <= '9' && at[1] >= '0' && at[1] <= '9'
               ? (at[0] - '0') * 10 + (at[1] - '0')
               : -1;
}

// An entry date as readDate reads it; the form the program writes,
// "dd/mm/yyyy", straight from the bytes, as it stands in nearly every record.
std::optional<QDate> entryDate(QByteArrayView bytes, int currentYear) {
    // The size test comes first because the bytes up to index 9 are then read without further
    // checks.
    if (bytes.size() == 10 && bytes[2] == '/' && bytes[5] == '/') {
        const int day = twoDigits(bytes.data()), month = twoDigits(bytes.data() + 3);
        const int century = twoDigits(bytes.data() + 6), year = twoDigits(bytes.data() + 8);
        // "21/03/2024" gives 21, 3, 20 and 24, hence 20 * 100 + 24 = 2024. "31/02/2024" passes
        // this test but is no valid date, so it goes on to readDate.
        if (day >= 0 && month >= 0 && century >= 0 && year >= 0) {
            const QDate date(century * 100 + year, month, day);
            if (date.isValid())
                return date;
        }
    }
    return readDate(fromCp1252(bytes), currentYear);
}
} // namespace

Summary buildSummary(const QString& path, const QDate& from, const QDate& to, const QString& filter,
                     int currentYear, DiskSteps& disk, Progress* progress,
                     const ReadSharing& sharing) {
    const bool filtered = !trimText(filter).isEmpty();
    const QString needle = lowerAZ(filter);
    const LineFormula& formula = visitSearchFormula();
    const int dateOffset = F::layout().offset(F::DataEnt);
    const int dateCapacity = F::layout().capacity(F::DataEnt);
    // What each stretch of the file gave; a stretch ends at a candidate
    // whose entry date cannot be read.
    struct Part {
        LineList lines;
        bool looked = false;
        bool unreadable = false;
    };
    // Sized before the scan, with at least one slot, so the callbacks write to their own part and
    // the vector is not resized under them.
    std::vector<Part> parts(size_t(std::max(1, sharing.threads)));
    const SharedRead read = scanRecordsShared(
        path, F::layout().size(), sharing,
        [&](int part, qint64, QByteArrayView record) {
            Part& p = parts[size_t(part)];
            if (filtered) {
                const QString reason = field(record, F::Motivo);
                // Returns before looked is set: a file where no visit has a reason leaves the
                // summary's "- - -" in place.
                if (reason.isEmpty())
                    return true;
                p.looked = true;
                // A visit with another reason is passed over before its date is parsed, so a bad
                // date there does not stop the reading.
                if (!lowerAZ(reason).contains(needle))
                    return true;
            } else {
                p.looked = true;
            }
            const auto entered =
                entryDate(countedBytes(record.data() + dateOffset, dateCapacity), currentYear);
            if (!entered) {
                p.unreadable = true;
                return false;
            }
            if (*entered >= from && *entered <= to)
                formula.appendTo(record, p.lines);
            return true;
        },
        disk, progress);
    Summary summary;
    summary.complete = read.complete;
    bool looked = false;
    for (int part = 0; part < read.kept; ++part) {
        Part& p = parts[size_t(part)];
        summary.lines.append(std::move(p.lines));
        looked = looked || p.looked;
        summary.complete = summary.complete && !p.unreadable;
    }
    if (looked)
        summary.reason = filtered ? trimText(filter) : QStringLiteral("Tutti i motivi");
    return summary;
}

std::array<int, 12> countMonths(const QString& path, const QString& year, DiskSteps& disk,
                                Progress* progress) {
    std::array<int, 12> counts{};
    const QByteArray wanted = trimText(year).toLatin1();
    const bool complete = scanRecords(
        path, F::layout().size(),
        [&](qint64, QByteArrayView record) {
            // The entry date followed by blanks: the month stands at 4-5, the year
            // at 7-10. Read on the bytes: a big year is counted at the pace of its reading.
            const QByteArrayView date = fieldBytes(record, F::layout(), F::DataEnt);
            // Clamped to the bytes present: a date shorter than the wanted position gives an empty
            // piece, which then fails the comparison.
            auto piece = [&](qsizetype from, qsizetype length) {
                return trimBytes(date.size() > from
                                     ? date.sliced(from, std::min(length, date.size() - from))
                                     : QByteArrayView());
            };
            const QByteArrayView month = piece(3, 2);
            if (month.size() != 2 || month[0] < '0' || month[0] > '1' || month[1] < '0' ||
                month[1] > '9' || piece(6, 4) != QByteArrayView(wanted))
                return;
            // "05/11/2023" has "11" at offset 3, so m is 11 and counts[10] grows. The digit test
            // still lets "00" and "13" to "19" through, hence the range check.
            const int m = (month[0] - '0') * 10 + (month[1] - '0');
            if (m >= 1 && m <= 12)
                ++counts[size_t(m - 1)];
        },
        disk, progress);
    // Partial counts would look like a finished chart, so they are not returned.
    if (!complete)
        throw IoError(QStringLiteral("%1 could not be read to its end").arg(path));
    return counts;
}

} // namespace quarvenda
