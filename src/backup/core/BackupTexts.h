#pragma once

#include "common/IoError.h"

#include <QLoggingCategory>
#include <QString>

namespace quarvenda {

// Where the failures of the backups, their restore and the integrity check are logged.
Q_DECLARE_LOGGING_CATEGORY(backupLog)

// What the backups say to the operator, in one place. Paths are shown with
// the system's separators.

extern const QString kNoBackupFolder;
QString backupMadeText(const QString& path);
QString backupFailedText(const QString& folder);
QString autoBackupFailedText(const QString& folder);
// A backup not made because a link, or something that is neither a file nor
// a folder, stands where the data folder holds data: `name` inside it.
QString backupBlockedByALink(const QString& name);
QString backupBlockedByAStrangeFile(const QString& name);
// What a failed backup says: the link or the odd file named, or `otherwise`.
QString backupNotMadeText(const IoError& failure, const QString& otherwise);
extern const QString kNothingToPrint;

extern const QString kRestoreAsk;
QString restoreDoneText(const QString& safety);
extern const QString kRestoreStopped;
extern const QString kRestoreFailed;

// A backup refused before anything is changed: the zip and why.
QString backupRefusedText(const QString& zip, const QString& why);
// The reasons, to follow "la copia di sicurezza "…"".
extern const QString kNotOurBackup;
QString namesAFileTwice(const QString& name);
QString leavesTheDataFolder(const QString& name);
QString inflatesTooMuch(const QString& name, const QString& packedMb, const QString& inflatedMb);
QString inflatesTooMuchInAll(const QString& packedMb, const QString& inflatedMb);
QString holdsTooManyFiles(const QString& count);
QString holdsAForeignFile(const QString& name);
QString holdsADamagedFile(const QString& name);
QString blockedByALink(const QString& link);
QString needsRoom(const QString& neededMb, const QString& freeMb);
// No room in the backup folder, on another disk, for the backup of the data as they are.
QString needsRoomForTheSafetyBackup(const QString& folder, const QString& neededMb,
                                    const QString& freeMb);

} // namespace quarvenda
