/*
 * Holds the operator messages of the visitor archive and the logging category for its failures.
 * Fixed messages are global constants; those that quote a date, a limit or a path are functions
 * that build the text per call. The constants are set up during static initialisation, so another
 * file's global initialiser must not rely on them being ready.
 */
#include "ArchiveTexts.h"

namespace quarvenda {

// Defines the function the header declares; a second definition in the program would break the
// link.
Q_LOGGING_CATEGORY(archiveLog, "quarvenda.archive")

const QString kAmountTooLong =
    QStringLiteral("Attenzione: l'importo indicato è troppo grande. Sono ammesse al massimo 12 "
                   "cifre prima della virgola.");

// Both texts are quoted as given, so the caller passes what the operator typed. The due date comes
// first here, the reverse of checkPlan's parameters.
QString dueBeforeStart(const QString& due, const QString& from) {
    return QStringLiteral("Attenzione: la data di scadenza della prossima rata (") + due +
           QStringLiteral(") non può essere anteriore a quella di decorrenza (") + from +
           QStringLiteral(").\n\r\n\rPer poter salvare la scheda è necessario indicare un "
                          "intervallo di tempo valido.");
}

const QString kPersonDataNeedsStoredCard =
    QStringLiteral("Attenzione: i dati di un Visitatore possono essere stampati soltanto dopo "
                   "che la scheda è stata inserita in archivio.");
const QString kErasureNeedsStoredCard =
    QStringLiteral("Attenzione: la cancellazione dei dati di un Visitatore può avvenire soltanto "
                   "per una scheda inserita in archivio.");
// A linked folder is named after the card's position in the archive, which a card not yet stored
// does not have.
const QString kFolderNeedsStoredCard =
    QStringLiteral("Attenzione: l'abbinamento di una cartella ad un Visitatore può avvenire "
                   "soltanto dopo che la scheda è stata inserita in archivio.");
const QString kFolderNotCreated = QStringLiteral(
    "Attenzione: non è stato possibile creare la cartella abbinata alla scheda.\n\r\n\rAccertarsi "
    "di possedere i privilegi di scrittura nella cartella di installazione del programma.");

const QString kAttachmentPathBeyondCodePage =
    QStringLiteral("Attenzione: il percorso del file scelto contiene caratteri che l'archivio "
                   "non può conservare (per esempio lettere greche o cirilliche, o simboli "
                   "grafici).\n\r\n\rSpostare o rinominare il file, oppure la cartella che lo "
                   "contiene, e sceglierlo di nuovo.");

QString attachmentPathTooLong(int capacity) {
    return QStringLiteral("Attenzione: il percorso del file scelto è troppo lungo: l'archivio ne "
                          "conserva al massimo %1 caratteri.\n\r\n\rSpostare il file in una "
                          "cartella con un percorso più breve e sceglierlo di nuovo.")
        .arg(capacity);
}

// The path is put in by a single arg call, so a "%2" within the path itself stays as it is.
QString attachmentNotFound(const QString& path) {
    return QStringLiteral("Attenzione: il file allegato \"%1\" non esiste oppure non è indicato "
                          "con il percorso completo di un file di questo computer.\n\r\n\r"
                          "Sceglierlo di nuovo con il pulsante Sfoglia.")
        .arg(path);
}

} // namespace quarvenda
