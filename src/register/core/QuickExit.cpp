/*
 * Registers a visitor's exit from a visit code made of a year and a record position. The code is
 * parsed, the year's file is looked up and the position is checked against its length; only then
 * is the record changed through updateRecord, where its state is judged again. Separate tests on
 * the raw keys tell a scanned code, complete or still arriving, from other typing.
 */
#include "QuickExit.h"

#include "Anonymise.h"
#include "RegisterTexts.h"
#include "TSchedaVisita.h"
#include "common/DataFolder.h"
#include "common/Dates.h"
#include "common/RecordFile.h"
#include "common/Text.h"

#include <QDir>
#include <QRegularExpression>

namespace quarvenda {

namespace {
using F = TSchedaVisita;

QString nameOf(const CountedRecord& visit) {
    const QString surname = trimText(visit.text(F::Cognome));
    const QString name = trimText(visit.text(F::Nome));
    // When either part is empty the plain sum is the other part alone, without a stray space.
    return surname.isEmpty() || name.isEmpty() ? surname + name : surname + u' ' + name;
}
} // namespace

// Positions are padded to six digits and longer ones are kept whole: position 42 of 2024 gives
// QV-2024-000042.
QString visitCodeText(const QString& year, int position) {
    return QStringLiteral("QV-%1-%2").arg(year).arg(position, 6, 10, QLatin1Char('0'));
}

std::optional<VisitCode> readVisitCode(const QString& typed) {
    // The prefix is optional and the separators may be mixed, so "qv/2024-42" and "2024 42" both
    // mean position 42 of 2024. Nine digits at most keep the position within an int.
    static const QRegularExpression code(
        QStringLiteral("^(?:[Qq][Vv][-'/._ ])?([0-9]{4})[-'/._ ]([0-9]{1,9})$"));
    const QRegularExpressionMatch m = code.match(trimText(typed));
    if (!m.hasMatch())
        return std::nullopt;
    const int position = m.captured(2).toInt();
    // Positions start at 1, so a code ending in zeros alone names no record.
    if (position < 1)
        return std::nullopt;
    return VisitCode{m.captured(1), position};
}

namespace {
// Stricter than readVisitCode: the prefix is required and nothing is trimmed, so a bare "2024-42"
// typed by hand does not count as scanned.
const QRegularExpression& scannedCode() {
    static const QRegularExpression code(
        QStringLiteral("^[Qq][Vv][-'/._ ][0-9]{4}[-'/._ ][0-9]{1,9}$"));
    return code;
}
} // namespace

bool isScannedCode(const QString& keys) {
    return scannedCode().match(keys).hasMatch();
}

bool mayBecomeScannedCode(const QString& keys) {
    if (keys.isEmpty())
        return true;
    // A partial match means the keys ran out before the pattern failed: "QV-20" may still become a
    // code, "QX" cannot. Qt reports partial and complete matches separately, so both are asked
    // for.
    const QRegularExpressionMatch m =
        scannedCode().match(keys, 0, QRegularExpression::PartialPreferCompleteMatch);
    return m.hasMatch() || m.hasPartialMatch();
}

QuickExit registerExit(const QString& typed, const QString& dataFolder, const QDate& today,
                       const QTime& now, const QString& exitOperator, DiskSteps& disk,
                       const SaveOptions& options) {
    const auto code = readVisitCode(typed);
    if (!code)
        return {notAVisitCode(trimText(typed))};
    const QString shown = visitCodeText(code->year, code->position);
    const QString path = QDir(dataFolder).filePath(yearFileName(code->year));
    struct stat file {};
    if (FolderGate::look(disk.gate().placeOf(path), &file) != Standing::File)
        return {noYearFileForCode(shown, code->year)};
    // Whole-number division leaves an incomplete record at the end of the file out of the count.
    const qint64 count = qint64(file.st_size) / F::layout().size();
    if (code->position > count)
        return {codePastTheEnd(shown, code->year, count)};

    QuickExit outcome;
    const QString day = dateText(today);
    const QString time = timeText(now);
    updateRecord(
        path, F::layout(), code->position,
        [&](CountedRecord& visit) {
            // Judged as the visit stands under the lock, not as it was scanned.
            if (!namesSomeone(visit.bytes())) {
                outcome.message = nobodyLeftInVisit(shown);
                return false;
            }
            const QString who = nameOf(visit);
            // The exit date alone decides, so a second scan of the same code reports the first
            // exit and does not overwrite it.
            if (!trimText(visit.text(F::DataUsc)).isEmpty()) {
                outcome.message = exitAlreadyRegistered(who, trimText(visit.text(F::DataUsc)),
                                                        trimText(visit.text(F::OraUsc)),
                                                        trimText(visit.text(F::OperatoreUsc)));
                return false;
            }
            visit.setText(F::DataUsc, day);
            visit.setText(F::OraUsc, time);
            visit.setText(F::OperatoreUsc, exitOperator);
            outcome.message = exitRegistered(who, time);
            outcome.written = true;
            return true;
        },
        disk, options);
    return outcome;
}

} // namespace quarvenda
