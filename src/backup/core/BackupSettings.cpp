/*
 * Keeps the backup preferences in one section of the settings file and manages the backup zips by
 * their file names. The reader turns missing or unusable values into defaults, so the due check
 * and the pruning work on a filled-in struct. The writers each store one key and leave the others
 * alone. Listing picks out our zips and orders them newest first, and pruning relies on that
 * order, since it removes whatever stands past the first `keep` names.
 */
#include "BackupSettings.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace quarvenda {

// Visible outside this file only because the header declares it extern; a namespace-level const is
// otherwise private to its file.
const QString kBackupSection = QStringLiteral("Copia di sicurezza");

namespace {
// The keys and the day format are what existing settings files hold: a changed key would read as
// missing, and a changed format would make the stored day invalid, so a backup would count as due
// again.
const QString kFolderKey = QStringLiteral("Cartella");
const QString kKeepKey = QStringLiteral("Conserva");
const QString kLastKey = QStringLiteral("Ultima");
const QString kDayFormat = QStringLiteral("yyyy-MM-dd");
} // namespace

BackupSettings readBackupSettings(SettingsStore& settings) {
    BackupSettings read;
    read.folder = settings.read(kBackupSection, kFolderKey).value_or(QString()).trimmed();
    bool ok = false;
    const int keep = settings.read(kBackupSection, kKeepKey).value_or(QString()).toInt(&ok);
    // A missing value, text that is no number, 0 or a negative count leaves the default of 10 in
    // place, so a bad setting cannot make the pruning remove every backup.
    if (ok && keep >= 1)
        read.keep = keep;
    // Text that does not fit the format gives an invalid QDate, which autoBackupDue() takes as no
    // backup made yet.
    read.last =
        QDate::fromString(settings.read(kBackupSection, kLastKey).value_or(QString()), kDayFormat);
    return read;
}

void writeBackupFolder(SettingsStore& settings, const QString& folder) {
    settings.write(kBackupSection, kFolderKey, folder);
}

void writeBackupKeep(SettingsStore& settings, int keep) {
    settings.write(kBackupSection, kKeepKey, QString::number(keep));
}

void writeLastBackup(SettingsStore& settings, const QDate& day) {
    settings.write(kBackupSection, kLastKey, day.toString(kDayFormat));
}

// Days are compared, not hours: with the last backup on 4 May, one is due on 5 May but not again
// on 4 May. A last day in the future holds backups off until that day has passed.
bool autoBackupDue(const BackupSettings& settings, const QDate& today) {
    return !settings.folder.isEmpty() && (!settings.last.isValid() || settings.last < today);
}

QStringList backupsIn(const QString& folder) {
    // The wildcard below lets through names such as "Quarvenda copia vecchia.zip"; this pattern
    // drops them, so that pruning never deletes a zip somebody named by hand.
    static const QRegularExpression ours(
        QStringLiteral("^Quarvenda copia [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}\\.[0-9]{2}\\.[0-9]{2}"
                       "( \\([0-9]+\\))?\\.zip$"));
    QStringList found = QDir(folder).entryList({QStringLiteral("Quarvenda copia *.zip")},
                                               QDir::Files | QDir::NoSymLinks);
    found.removeIf([](const QString& name) { return !ours.match(name).hasMatch(); });
    // The time in the name orders them; a " (n)" of the same second comes after.
    std::sort(found.begin(), found.end(), [](const QString& a, const QString& b) {
        // The first 35 characters are "Quarvenda copia " (16) and the date and time (19); being
        // zero-padded from year to second, they sort as text in time order.
        const QString ta = a.left(35), tb = b.left(35);
        if (ta != tb)
            return ta > tb;
        // Within one second the longer name counts as newer, so " (10)" comes before " (2)", which
        // plain text order would reverse; the name without a number comes last.
        return a.size() != b.size() ? a.size() > b.size() : a > b;
    });
    return found;
}

QStringList pruneBackups(const QString& folder, int keep) {
    QStringList removed;
    const QStringList all = backupsIn(folder);
    // With keep 3 and five backups, indexes 3 and 4, the two oldest, are removed. A negative keep
    // counts as 0 and removes all. A file that cannot be deleted is skipped and left out of the
    // result.
    for (qsizetype i = std::max(0, keep); i < all.size(); ++i)
        if (QFile::remove(QDir(folder).filePath(all[i])))
            removed << all[i];
    return removed;
}

} // namespace quarvenda
