#pragma once

#include <QLoggingCategory>
#include <QString>

namespace quarvenda {

// Where the failures of the visit register are logged.
Q_DECLARE_LOGGING_CATEGORY(registerLog)

// What the visit register says to the operator, in one place.

// The year of a year file, typed wrong.
extern const QString kYearWarning;
// The visit form's "Salva" with half an exit.
extern const QString kExitTimeWithoutDate;
extern const QString kExitDateWithoutTime;

// The quick exit: its field's caption, the question for the desk's operator
// and its answers.
extern const QString kQuickExitCaption;
// The line under a list of today: when it was last brought up to date with
// the year file, or that it could not be since then.
QString listUpdatedAt(const QString& time);
QString listNotUpdated(const QString& time);
// The visit form's status line after a scanned tax code the archive does not know.
extern const QString kTaxCodeNotInArchive;
extern const QString kExitOperatorPrompt;
QString exitOperatorTooLong(int capacity);
QString exitRegistered(const QString& who, const QString& time);
QString notAVisitCode(const QString& typed);
QString noYearFileForCode(const QString& code, const QString& year);
QString codePastTheEnd(const QString& code, const QString& year, qint64 count);
// `who`, `time` and `by` may be empty: the text leaves them out.
QString exitAlreadyRegistered(const QString& who, const QString& day, const QString& time,
                              const QString& by);
QString nobodyLeftInVisit(const QString& code);

} // namespace quarvenda
