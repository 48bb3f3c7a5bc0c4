/*
 * Holds the Italian texts of the start-up and password windows and defines the two logging
 * categories. The constants are built during static initialisation, in no fixed order against
 * other source files, so another file's static objects must not rely on them.
 */
#include "AppTexts.h"

namespace quarvenda {

// appLog has no threshold of its own, while startupLog starts at info, so its qCDebug lines stay
// off.
Q_LOGGING_CATEGORY(appLog, "quarvenda.app")
Q_LOGGING_CATEGORY(startupLog, "quarvenda.startup", QtInfoMsg)

const QString kWrongPassword = QStringLiteral("Attenzione: password errata.");
const QString kPasswordReadError = QStringLiteral(
    "Attenzione: si è verificato un errore durante la procedura di lettura della password. Si "
    "consiglia di reinstallare il software.");
const QString kOldPasswordWrong = QStringLiteral("Attenzione: vecchia password errata.");
const QString kNewPasswordNotConfirmed =
    QStringLiteral("Attenzione: la nuova password non è stata confermata correttamente. E' "
                   "necessario reinserire entrambi i valori.");
// The 255 here repeats the limit tested in newPasswordProblem; the two must change together.
const QString kNewPasswordNotStorable =
    QStringLiteral("Attenzione: la nuova password può contenere al massimo 255 caratteri, scelti "
                   "fra lettere, cifre, lettere accentate e simboli comuni (niente lettere greche "
                   "o cirilliche, né simboli grafici).");
const QString kPasswordChangeError = QStringLiteral(
    "Attenzione: si è verificato un errore durante la procedura di modifica della password. Si "
    "consiglia di reinstallare il software.");
const QString kPasswordChanged = QStringLiteral("Modifica della password completata con successo.");

QString dataFolderNotReached(const QString& folder) {
    return QStringLiteral("Attenzione: la cartella dei dati \"%1\" indicata con --cartella non "
                          "esiste o non è raggiungibile.")
        .arg(folder);
}

QString dataFolderNotPrepared(const QString& folder) {
    return QStringLiteral("Attenzione: la cartella dei dati \"%1\" non può essere preparata.\n\r"
                          "\n\rAccertarsi di possedere i privilegi di scrittura in quella "
                          "cartella.")
        .arg(folder);
}

// The text from readCommandLine ends with the usage and its line break; trimming keeps that from
// leaving an empty line at the foot of the box.
QString commandLineRefused(const QString& why) {
    return QStringLiteral("Attenzione: ") + why.trimmed();
}

} // namespace quarvenda
