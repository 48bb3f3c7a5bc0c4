/*
 * Holds the Italian texts the windows show and picks the one that fits a failure. saveFailureText
 * and readFailureText turn the kind of an IoError into a text, filling in its subject or position
 * where the text has room for it. Texts that end in a question need a caller that offers an answer
 * and acts on it. The phrase about the installation folder in some texts is also a marker, which
 * namingDataFolder replaces with the real data folder.
 */
#include "FormMessages.h"

#include <QDir>
#include <QFileInfo>

namespace quarvenda {

QString namingDataFolder(const QString& text, const QString& folder) {
    // The phrase is matched word for word, and a text without it comes back unchanged. With the
    // folder "/srv/dati/" it becomes: nella cartella dei dati "/srv/dati". The replacement works
    // on a copy, so the shared constants keep their wording.
    return QString(text).replace(QStringLiteral("nella cartella di installazione del programma"),
                                 QStringLiteral("nella cartella dei dati \"%1\"")
                                     .arg(QDir::toNativeSeparators(QDir::cleanPath(folder))));
}

// Rewording the end of this text means changing the phrase in namingDataFolder too, or
// readFailureText would silently stop naming the folder.
const QString kAccessError = QStringLiteral(
    "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\rAccertarsi di possedere "
    "i privilegi di scrittura nella cartella di installazione del programma.");
const QString kEmptyArchive = QStringLiteral("L'archivio non contiene nessuna scheda.");
const QString kRecordInserted = QStringLiteral("La scheda corrente è stata inserita in archivio.");
const QString kRecordUpdated =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");

const QString kArchiveBusy = QStringLiteral(
    "Attenzione: la scheda non è stata salvata perché l'archivio è in uso da un'altra "
    "postazione.\n\r\n\rRiprovare tra qualche istante.");
// Promises that saving again stores the card once, so code that reports MayBeStored has to make a
// repeated save hold to that.
const QString kMayBeStored = QStringLiteral(
    "Attenzione: non è stato possibile completare il salvataggio e la scheda potrebbe essere "
    "stata inserita in archivio ugualmente.\n\r\n\rSalvandola di nuovo, la scheda sarà "
    "inserita una volta sola.");

// Unlike the other texts saveFailureText returns, this one asks a question. A caller has to
// recognise the kind Changed to offer the answer and load the stored card.
const QString kRecordChanged = QStringLiteral(
    "Attenzione: la scheda non è stata salvata perché nel frattempo è stata modificata in "
    "archivio (da un'altra postazione, da un'anonimizzazione o da una cancellazione).\n\r\n\r"
    "Si vuole visualizzare la scheda così come è ora in archivio? Le modifiche non salvate "
    "andranno perse.");

const QString kScanReplacesCard = QStringLiteral(
    "Attenzione: la scheda corrente contiene modifiche non salvate.\n\r\n\rSi vuole passare "
    "alla scheda del codice fiscale letto? Le modifiche non salvate andranno perse.");

const QString kCardChangedElsewhere =
    QStringLiteral("Attenzione: la scheda è stata modificata in archivio dopo essere stata letta.");
const QString kReloadCard = QStringLiteral("Ricarica");
const QString kReloadOverEdits = QStringLiteral(
    "Attenzione: la scheda corrente contiene modifiche non salvate.\n\r\n\rSi vuole "
    "visualizzare la scheda così come è ora in archivio? Le modifiche non salvate andranno "
    "perse.");

// The advice covers a folder as well as a file, since either can stand at the lock's name. The
// path is shown exactly as passed in.
QString stuckLockText(const QString& lockPath) {
    return QStringLiteral("Attenzione: la scheda non è stata salvata perché il file di blocco "
                          "\"%1\" non può essere rimosso.\n\r\n\rEliminare il file (o la "
                          "cartella con questo nome) e riprovare.")
        .arg(lockPath);
}

// The position is printed as given, with no shift between counting from 0 and from 1.
QString damagedRecordText(int position) {
    return QStringLiteral("Attenzione: non è stato possibile completare il salvataggio e la "
                          "scheda in posizione %1 dell'archivio potrebbe essere danneggiata."
                          "\n\r\n\rControllare la scheda prima di salvarla di nuovo.")
        .arg(position);
}

const QString kListIncomplete = QStringLiteral(
    "Attenzione: l'elenco è incompleto perché una scheda dell'archivio non può essere letta."
    "\n\r\n\rLe schede elencate sono soltanto quelle lette prima dell'errore.");

// `what` follows the verb directly and so brings its own article: "il cognome" gives "è necessario
// indicare il cognome."
Message missingFieldWarning(const QString& what) {
    return Message::typed(
        MessageKind::Warning,
        QStringLiteral("Attenzione: per salvare la scheda è necessario indicare ") + what + u'.');
}

// `which` has to read on from "la data": "di nascita" with "31/02/2024" gives "la data di nascita
// 31/02/2024 non esiste". The parts are joined rather than put in with arg, so a "%1" typed as a
// date is shown as it is.
Message noSuchDateMessage(const QString& which, const QString& date) {
    return Message::plain(QStringLiteral("Attenzione: la data ") + which + u' ' + date +
                          QStringLiteral(" non esiste.\n\r\n\rPer poter salvare la scheda è "
                                         "necessario indicare una data valida nel formato "
                                         "gg/mm/aaaa."));
}

QString saveFailureText(const IoError& failure) {
    // The kinds are listed without a default, so that a compiler warning can point here when a new
    // one is added. Those that break out share the general access text.
    switch (failure.kind()) {
    case IoError::Busy:
        return kArchiveBusy;
    case IoError::MayBeStored:
        return kMayBeStored;
    case IoError::StuckLock:
        return stuckLockText(failure.subject());
    case IoError::Damaged:
        // A failure that carries no position is shown as position 0.
        return damagedRecordText(failure.position().value_or(0));
    case IoError::Changed:
        return kRecordChanged;
    case IoError::NotAFile:
    case IoError::Link:
    case IoError::Unexpected:
    case IoError::Access:
        break;
    }
    // Still speaks of the installation folder; a caller that wants the data folder named passes
    // the result through namingDataFolder.
    return kAccessError;
}

QString notADataFileText(const QString& path) {
    // Shows just the last name of the path: "/srv/dati/2014.vis" appears as "2014.vis". For a link
    // met on the way to a file, FolderGate gives the path up to the link, so the name shown is the
    // link's.
    return QStringLiteral("Attenzione: il file \"%1\" non può essere letto perché nella cartella "
                          "dei dati, al suo posto, c'è una cartella, un collegamento o un file "
                          "speciale.")
        .arg(QFileInfo(path).fileName());
}

QString readFailureText(const IoError& failure, const QString& folder) {
    // Both kinds mean that something other than a plain file or folder was met where one was
    // expected, so write permissions would be the wrong advice.
    if (failure.kind() == IoError::NotAFile || failure.kind() == IoError::Link)
        return notADataFileText(failure.subject());
    return namingDataFolder(kAccessError, folder);
}

// The shared windows: lists, exports, prints, long work.
const QString kExportAsk = QStringLiteral(
    "L'esportazione dei dati in Excel può richiedere diversi minuti a seconda del numero di "
    "schede presenti in archivio.\r\n\r\nSi vuole esportare i dati adesso?");
// Asks whether to open the file, so it needs a yes or no; notOpenedText fits the case where no
// program takes it.
const QString kExportDone = QStringLiteral(
    "Le schede in archivio sono state esportate con successo.\r\n\r\nSi vuole aprire il file di "
    "Excel?");
const QString kExportFailed =
    QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\rAccertarsi "
                   "che il file di Excel non sia già aperto.");

const QString kGridNotLoaded = QStringLiteral(
    "Attenzione: i dati non sono stati esportati perché la lettura dell'archivio è stata "
    "interrotta o non è riuscita.\n\r\n\rPer esportare i dati chiudere questa finestra e "
    "riaprirla.");

// `rows` is the number of cards that reached the file before the unreadable one, not the size of
// the archive.
QString exportIncompleteText(qsizetype rows) {
    return QStringLiteral("Attenzione: l'esportazione è incompleta perché una scheda "
                          "dell'archivio non può essere letta.\n\r\n\rNel file di Excel sono "
                          "state esportate soltanto le prime %1 schede.")
        .arg(rows);
}

const QString kWorkNotCompleted = QStringLiteral(
    "Attenzione: il lavoro non è stato completato a causa di un errore inatteso (per esempio "
    "memoria insufficiente).\n\r\n\rRiprovare; se l'errore si ripete, chiudere il programma e "
    "riaprirlo.");

// Gives the full path in the system's spelling, so that the user can still find the file by hand.
QString notOpenedText(const QString& path) {
    return QStringLiteral("Attenzione: nessun programma di questo computer apre il file. Il "
                          "file si trova in\n\r\n\r%1")
        .arg(QDir::toNativeSeparators(path));
}

// Contains the phrase namingDataFolder looks for, so it can be passed through it to name the real
// folder.
const QString kPrintFailed =
    QStringLiteral("Attenzione: non è stato possibile stampare il documento.\n\r\n\rAccertarsi di "
                   "possedere i privilegi di scrittura nella cartella di installazione del "
                   "programma.");

// Reports a result rather than a failure: the document exists as a file, and the path is the
// user's only pointer to it in this text.
QString pdfKeptText(const QString& path) {
    return QStringLiteral("Nessuna stampante è disponibile: il documento è stato salvato nel "
                          "file\n\r\n\r%1")
        .arg(QDir::toNativeSeparators(path));
}

const QString kQuickFindEmpty =
    QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.");

} // namespace quarvenda
