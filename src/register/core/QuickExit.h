#pragma once

#include "common/RecordStore.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

namespace quarvenda {

class DiskSteps;

// The code a visit card carries for its visit: "QV-2026-000123", the year
// of its file and its 1-based position there.
struct VisitCode {
    QString year;
    int position = 0;
};

QString visitCodeText(const QString& year, int position);

// The code as a person types it or a scanner sends it: blanks around it,
// "qv" in any case, and any one of - ' / . _ or a blank between the parts
// (a scanner set for another keyboard layout sends its "-" as one of them);
// the prefix may be left out. None for anything else.
std::optional<VisitCode> readVisitCode(const QString& typed);

// What a scanner sends for a card's code: the whole of it, "QV" included,
// with one of the separators above between the parts.
bool isScannedCode(const QString& keys);
// The keys of the longest such code.
constexpr int kLongestScannedCode = 17;
// Whether the keys sent so far can still become one.
bool mayBecomeScannedCode(const QString& keys);

// The exit of the visit named by a code, registered as a save is: under the
// save lock, written over only while the visit still reads as it was read,
// never over an exit already there. `yearFile` is the file of the code's
// year in the data folder.
struct QuickExit {
    QString message;      // one line for the operator
    bool written = false; // false: the message says why nothing was
};

QuickExit registerExit(const QString& typed, const QString& dataFolder, const QDate& today,
                       const QTime& now, const QString& exitOperator, DiskSteps& disk,
                       const SaveOptions& options = {});

} // namespace quarvenda
