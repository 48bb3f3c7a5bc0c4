/*
 * Builds the Italian messages shown to the operator about backups and restores. Fixed messages are
 * constants, and those that name a path, a file or an amount are filled in by functions. The
 * reasons for refusing a zip are only sentence endings, which backupRefusedText() sets into a full
 * message. A failed backup goes through backupNotMadeText(), which chooses the wording by the kind
 * of the error. Nothing here touches the disk or keeps state.
 */
#include "BackupTexts.h"

#include <QDir>

namespace quarvenda {

Q_LOGGING_CATEGORY(backupLog, "quarvenda.backup")

const QString kNoBackupFolder = QStringLiteral("Nessuna cartella scelta.");

// toNativeSeparators() shows "C:/copie/a.zip" as "C:\copie\a.zip" on Windows and leaves paths
// unchanged on systems that use "/".
QString backupMadeText(const QString& path) {
    return QStringLiteral("La copia di sicurezza è stata salvata nel file\n\r\n\r%1")
        .arg(QDir::toNativeSeparators(path));
}

QString backupFailedText(const QString& folder) {
    return QStringLiteral(
               "Attenzione: la copia di sicurezza non è stata creata.\n\r\n\rAccertarsi "
               "che la cartella \"%1\" sia raggiungibile e scrivibile e che nessun'altra "
               "postazione stia salvando in questo momento.")
        .arg(QDir::toNativeSeparators(folder));
}

// Names the backup window as the way out, since an automatic backup runs without the operator
// having opened it; a renamed window needs this text changed too.
QString autoBackupFailedText(const QString& folder) {
    return QStringLiteral("Attenzione: la copia di sicurezza automatica di oggi non è stata "
                          "creata.\n\r\n\rAccertarsi che la cartella \"%1\" sia raggiungibile e "
                          "scrivibile, oppure crearne una dalla finestra Copia di sicurezza e "
                          "verifica archivi.")
        .arg(QDir::toNativeSeparators(folder));
}

// The remedy differs from that for a strange file: a link can be replaced by what it leads to, so
// the text offers that as well as removal.
QString backupBlockedByALink(const QString& name) {
    return QStringLiteral("Attenzione: la copia di sicurezza non è stata creata perché \"%1\" "
                          "nella cartella dei dati è un collegamento.\n\r\n\rSostituire il "
                          "collegamento con il file o la cartella a cui porta, oppure toglierlo, "
                          "e riprovare.")
        .arg(QDir::toNativeSeparators(name));
}

QString backupBlockedByAStrangeFile(const QString& name) {
    return QStringLiteral("Attenzione: la copia di sicurezza non è stata creata perché \"%1\" "
                          "nella cartella dei dati non è un file normale.\n\r\n\r"
                          "Toglierlo dalla cartella dei dati e riprovare.")
        .arg(QDir::toNativeSeparators(name));
}

// Only these two kinds carry a subject the operator can act on by name. Any other kind gives
// `otherwise` unchanged, so the caller passes a finished message there, not a reason or a
// fragment.
QString backupNotMadeText(const IoError& failure, const QString& otherwise) {
    if (failure.kind() == IoError::Link)
        return backupBlockedByALink(failure.subject());
    if (failure.kind() == IoError::NotAFile)
        return backupBlockedByAStrangeFile(failure.subject());
    return otherwise;
}

const QString kNothingToPrint =
    QStringLiteral("Operazione di stampa non applicabile: l'elenco non contiene nessuna voce.");

// The promise of a new backup of the current archives rests on restoreBackup() making its safety
// backup before it replaces anything; the two must change together.
const QString kRestoreAsk =
    QStringLiteral("Si vuole ripristinare questa copia di sicurezza?\n\r\n\rGli archivi attuali "
                   "saranno prima salvati in una nuova copia di sicurezza.");

// `safety` is the path restoreBackup() returns, the backup of the data as they were before, not
// the zip that was restored.
QString restoreDoneText(const QString& safety) {
    return QStringLiteral("La copia di sicurezza è stata ripristinata.\n\r\n\rGli archivi di prima "
                          "sono stati salvati nel file\n\r\n\r%1")
        .arg(QDir::toNativeSeparators(safety));
}

// Fits only a restore that answered with no path. Once the first file is renamed into place a stop
// is no longer heard, so this text never has to describe a half-done restore.
const QString kRestoreStopped =
    QStringLiteral("Il ripristino è stato annullato e gli archivi sono rimasti come erano.");
// Says that the archives are unchanged, which holds because a restore that fails part-way puts the
// files it set aside back in place.
const QString kRestoreFailed =
    QStringLiteral("Attenzione: il ripristino non è stato completato e gli archivi sono rimasti "
                   "come erano.\n\r\n\rAccertarsi che nessun'altra postazione stia salvando e di "
                   "possedere i privilegi di scrittura nella cartella dei dati.");

// Both values go in with a single arg() call, so a "%2" inside the zip's own name stays as it is;
// two chained calls would replace it with the reason.
QString backupRefusedText(const QString& zip, const QString& why) {
    return QStringLiteral("Attenzione: la copia di sicurezza \"%1\" %2.\n\r\n\rNessun archivio è "
                          "stato modificato.")
        .arg(QDir::toNativeSeparators(zip), why);
}

// Each reason starts with a lower-case verb phrase and has no full stop, because
// backupRefusedText() puts it after the zip's name and adds the stop: la copia di sicurezza
// "a.zip" non è una copia di Quarvenda.
const QString kNotOurBackup = QStringLiteral("non è una copia di Quarvenda");

QString namesAFileTwice(const QString& name) {
    return QStringLiteral("contiene due volte il file \"%1\"").arg(name);
}

// The name is shown as it was given, without converting separators, so that the operator sees the
// entry's odd path itself.
QString leavesTheDataFolder(const QString& name) {
    return QStringLiteral("contiene il file \"%1\", che uscirebbe dalla cartella dei dati")
        .arg(name);
}

// The amounts arrive as ready text, so rounding is the caller's matter. With "1" and "900" it
// reads "che da 1 MB diventerebbe 900 MB"; swapped, the message would still look plausible but say
// the opposite.
QString inflatesTooMuch(const QString& name, const QString& packedMb, const QString& inflatedMb) {
    return QStringLiteral("contiene il file \"%1\", che da %2 MB diventerebbe %3 MB: non è una "
                          "copia fatta dal programma")
        .arg(name, packedMb, inflatedMb);
}

QString inflatesTooMuchInAll(const QString& packedMb, const QString& inflatedMb) {
    return QStringLiteral("contiene file che da %1 MB diventerebbero %2 MB: non è una copia "
                          "fatta dal programma")
        .arg(packedMb, inflatedMb);
}

QString holdsTooManyFiles(const QString& count) {
    return QStringLiteral("contiene %1 file: non è una copia fatta dal programma").arg(count);
}

QString holdsAForeignFile(const QString& name) {
    return QStringLiteral("contiene il file \"%1\", che non è un archivio del programma").arg(name);
}

QString holdsADamagedFile(const QString& name) {
    return QStringLiteral("è danneggiata: il file \"%1\" non si legge intero").arg(name);
}

QString blockedByALink(const QString& link) {
    return QStringLiteral("non può essere ripristinata perché \"%1\" nella cartella dei dati è un "
                          "collegamento")
        .arg(link);
}

// The room needed comes first and the free room second, both in MB, since the unit is part of the
// sentence.
QString needsRoom(const QString& neededMb, const QString& freeMb) {
    return QStringLiteral("non può essere ripristinata: servono %1 MB liberi nella cartella dei "
                          "dati, che ne ha %2")
        .arg(neededMb, freeMb);
}

QString needsRoomForTheSafetyBackup(const QString& folder, const QString& neededMb,
                                    const QString& freeMb) {
    // The places are numbered by their order in the sentence, not by that of the parameters: the
    // needed MB are %1, the folder %2 and the free MB %3. Needing 40 with 12 free in /copie gives
    // "servono 40 MB liberi nella cartella "/copie", che ne ha 12".
    return QStringLiteral("non può essere ripristinata: per salvare prima gli archivi attuali "
                          "servono %1 MB liberi nella cartella \"%2\", che ne ha %3")
        .arg(neededMb, QDir::toNativeSeparators(folder), freeMb);
}

} // namespace quarvenda
