#pragma once

#include <QLoggingCategory>
#include <QString>

namespace quarvenda {

// Where the failures of the work on personal data are logged.
Q_DECLARE_LOGGING_CATEGORY(privacyLog)

// What the protection of personal data says to the operator, in one place.
// Counts come already written the Italian way ("1.234 visite").

extern const QString kBackupFirst;

// Anonymising the visits before a day.
extern const QString kDayForm;
extern const QString kDayInTheFuture;
QString nothingToAnonymise(const QString& day);
QString askAnonymiseBefore(const QString& day, const QString& visits);
QString askAnonymiseUndated(const QString& visits, const QString& day);
QString yearNotReadWhole(const QString& file);
QString anonymisedCount(const QString& count);
QString anonymisingStopped(const QString& done);
QString anonymisingBrokeOff(const QString& file, const QString& done, bool maybeDamaged);
extern const QString kRetentionNotSaved;
// Asked after the login when the retention period has passed for some visits.
QString proposeAnonymising(const QString& day, const QString& count, const QString& undated);

// A person's requests: the card read, its erasure and the person's visits.
QString cardNotRead(int position);
QString cardEmpty(int position);
extern const QString kMatchedByName;
QString matchedByTaxCode(const QString& code);
QString askErase(int position, const QString& name, const QString& folder);
QString askEraseForGood(const QString& name);
extern const QString kEraseFailed;
QString cardErased(const QString& name);
QString cardErasedFolderLeft(const QString& name, const QString& folder);
// What follows the erasure, after `done`.
QString noVisitsOfPerson(const QString& done, const QString& name);
QString askAnonymiseVisitsOf(const QString& done, const QString& name, const QString& matched,
                             const QString& count);
QString visitsNotSearched(const QString& done, const QString& file);
QString accessReportNotPrinted(const QString& file);

} // namespace quarvenda
