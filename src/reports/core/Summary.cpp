#include "Summary.h"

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

// Thrown out of the scan at a candidate whose entry date cannot be read.
struct Unreadable {};
} // namespace

Summary buildSummary(const QString& path, const QDate& from, const QDate& to, const QString& filter,
                     int currentYear, DiskSteps& disk, Progress* progress) {
    Summary summary;
    const bool filtered = !trimText(filter).isEmpty();
    const QString needle = lowerAZ(filter);
    try {
        summary.complete = scanRecords(
            path, F::layout().size(),
            [&](qint64, QByteArrayView record) {
                const QString reason = field(record, F::Motivo);
                if (filtered) {
                    if (reason.isEmpty())
                        return;
                    summary.reason = trimText(filter);
                    if (!lowerAZ(reason).contains(needle))
                        return;
                } else {
                    summary.reason = QStringLiteral("Tutti i motivi");
                }
                const auto entered = readDate(field(record, F::DataEnt), currentYear);
                if (!entered)
                    throw Unreadable{};
                if (*entered >= from && *entered <= to)
                    visitSearchFormula().appendTo(record, summary.lines);
            },
            disk, progress);
    } catch (const Unreadable&) {
        summary.complete = false;
    }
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
            auto piece = [&](qsizetype from, qsizetype length) {
                return trimBytes(date.size() > from
                                     ? date.sliced(from, std::min(length, date.size() - from))
                                     : QByteArrayView());
            };
            const QByteArrayView month = piece(3, 2);
            if (month.size() != 2 || month[0] < '0' || month[0] > '1' || month[1] < '0' ||
                month[1] > '9' || piece(6, 4) != QByteArrayView(wanted))
                return;
            const int m = (month[0] - '0') * 10 + (month[1] - '0');
            if (m >= 1 && m <= 12)
                ++counts[size_t(m - 1)];
        },
        disk, progress);
    if (!complete)
        throw IoError(QStringLiteral("%1 could not be read to its end").arg(path));
    return counts;
}

} // namespace quarvenda
