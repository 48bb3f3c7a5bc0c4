#pragma once

#include <QString>

namespace quarvenda {

// What the backups say to the operator, in one place. Paths are shown with
// the system's separators.

extern const QString kNoBackupFolder;
QString backupMadeText(const QString& path);
QString backupFailedText(const QString& folder);
QString autoBackupFailedText(const QString& folder);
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
QString holdsAForeignFile(const QString& name);
QString holdsADamagedFile(const QString& name);
QString blockedByALink(const QString& link);
QString needsRoom(const QString& neededMb, const QString& freeMb);

} // namespace quarvenda
