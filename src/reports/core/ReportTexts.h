#pragma once

#include <QString>

namespace quarvenda {

// What the summaries and the monthly charts say to the operator, in one place.

// The period of a summary.
extern const QString kFirstDayMissing;
extern const QString kFirstMonthMissing;
extern const QString kLastDayMissing;
extern const QString kLastMonthMissing;
QString firstDayDoesNotExist(const QString& date);
QString lastDayDoesNotExist(const QString& date);
QString periodEndsBeforeItStarts(const QString& first, const QString& last);

// The summary itself.
extern const QString kArchiveNotAccessible;
extern const QString kSummaryIncomplete;
extern const QString kSummaryEmpty;
extern const QString kAskPrintSummary;

// The chart: its count and its print.
extern const QString kCountFailed;
extern const QString kAskPrintChart;
extern const QString kCopiesCaption;
extern const QString kCopiesPrompt;
extern const QString kZeroCopies;
QString copiesOutOfRange(int most);

} // namespace quarvenda
