#pragma once

#include "common/SettingsStore.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace quarvenda {

// Where the backups go and how many are kept, in a section of our own of the
// settings file: "[Copia di sicurezza]" with Cartella, Conserva and Ultima.
struct BackupSettings {
    QString folder; // empty: none chosen, and no automatic backup
    int keep = 10;  // the newest kept by the automatic backup
    QDate last;     // the day of the last automatic backup
};

extern const QString kBackupSection;

// Missing or unreadable values read as the defaults. Throws IoError.
BackupSettings readBackupSettings(SettingsStore& settings);
void writeBackupFolder(SettingsStore& settings, const QString& folder);
void writeBackupKeep(SettingsStore& settings, int keep);
void writeLastBackup(SettingsStore& settings, const QDate& day);

// An automatic backup is made on exit at most once a day, and only with a folder.
bool autoBackupDue(const BackupSettings& settings, const QDate& today);

// Our backups in the folder, newest first by the time in their names.
QStringList backupsIn(const QString& folder);
// Removes all but the newest `keep` of them; returns those removed.
QStringList pruneBackups(const QString& folder, int keep);

} // namespace quarvenda
