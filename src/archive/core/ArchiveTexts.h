#pragma once

#include <QLoggingCategory>
#include <QString>

namespace quarvenda {

// Where the failures of the visitor archive are logged.
Q_DECLARE_LOGGING_CATEGORY(archiveLog)

// What the archive of visitors says to the operator, in one place.

// An amount of more than 12 digits before the comma.
extern const QString kAmountTooLong;
// The next instalment due before the instalments start.
QString dueBeforeStart(const QString& due, const QString& from);

// What only a stored card can have.
extern const QString kPersonDataNeedsStoredCard;
extern const QString kErasureNeedsStoredCard;
extern const QString kFolderNeedsStoredCard;
// The linked folder that could not be made.
extern const QString kFolderNotCreated;

// Attachments: a path the archive cannot keep, and a file that cannot be opened.
extern const QString kAttachmentPathBeyondCodePage;
QString attachmentPathTooLong(int capacity);
QString attachmentNotFound(const QString& path);

} // namespace quarvenda
