/*
 * Holds the Italian messages of the summaries, the chart and the copies box, as constants where
 * the wording is fixed and as functions where a date or a limit goes in. The header has to be
 * included first: a const at namespace scope stays private to its file unless an extern
 * declaration comes before it. Other files' static initialisers should not read these strings, as
 * the order of initialisation across files is not fixed.
 */
#include "ReportTexts.h"

namespace quarvenda {

namespace {
// Shared ending of the two messages about a date that does not exist.
const QString kValidDate =
    QStringLiteral("Per poter visualizzare il riepilogo è necessario indicare una data valida.");
} // namespace

const QString kFirstDayMissing = QStringLiteral(
    "Attenzione: indicare il giorno di inizio intervallo selezionandolo dall'elenco a cascata.");
const QString kFirstMonthMissing = QStringLiteral(
    "Attenzione: indicare il mese di inizio intervallo selezionandolo dall'elenco a cascata.");
const QString kLastDayMissing = QStringLiteral(
    "Attenzione: indicare il giorno di fine intervallo selezionandolo dall'elenco a cascata.");
const QString kLastMonthMissing = QStringLiteral(
    "Attenzione: indicare il mese di fine intervallo selezionandolo dall'elenco a cascata.");

// The date goes in exactly as given, unchecked, so the caller passes it already in the form the
// user should read.
QString firstDayDoesNotExist(const QString& date) {
    return QStringLiteral("Attenzione: la data ") + date +
           QStringLiteral(" di inizio intervallo non esiste.\n\r\n\r") + kValidDate;
}

QString lastDayDoesNotExist(const QString& date) {
    return QStringLiteral("Attenzione: la data ") + date +
           QStringLiteral(" di fine intervallo non esiste.\n\r\n\r") + kValidDate;
}

// The message names the end before the start, the reverse of the parameters. Both are QString, so
// swapped arguments would compile and give a wrong text.
QString periodEndsBeforeItStarts(const QString& first, const QString& last) {
    return QStringLiteral("Attenzione: la data di fine intervallo (") + last +
           QStringLiteral(") non può essere anteriore a quella di inizio intervallo (") + first +
           QStringLiteral(").\n\r\n\rPer poter visualizzare il riepilogo è necessario indicare "
                          "un intervallo di tempo valido.");
}

const QString kArchiveNotAccessible =
    QStringLiteral("Attenzione: il file di archivio non risulta accessibile.");
// Tells the user that the total is withheld too, so whoever shows this must leave the total out.
const QString kSummaryIncomplete = QStringLiteral(
    "Attenzione: il riepilogo è incompleto perché una scheda dell'archivio non può essere "
    "letta.\n\r\n\rLe visite elencate non sono tutte quelle del periodo e il totale non viene "
    "indicato.");
const QString kSummaryEmpty =
    QStringLiteral("Operazione di stampa non applicabile: il riepilogo non contiene nessuna voce.");
const QString kAskPrintSummary = QStringLiteral("Si vuole stampare il presente riepilogo?");

const QString kCountFailed = QStringLiteral(
    "Attenzione: non è stato possibile leggere l'archivio delle visite dell'anno indicato.\n\r\n\r"
    "Accertarsi di possedere i privilegi di lettura e scrittura nella cartella di installazione "
    "del programma.");
const QString kAskPrintChart = QStringLiteral("Si vuole stampare il presente grafico statistico?");
const QString kCopiesCaption = QStringLiteral("Numero copie da stampare");
const QString kCopiesPrompt = QStringLiteral("Copie:");
const QString kZeroCopies = QStringLiteral(
    "Attenzione: il numero di copie indicato è zero, quindi non viene stampato nulla.");

// With `most` at 99 the text reads "fra 1 e 99". The lower bound is written into the wording, and
// zero has its own message above.
QString copiesOutOfRange(int most) {
    return QStringLiteral("Attenzione: indicare un numero di copie compreso fra 1 e %1.").arg(most);
}

} // namespace quarvenda
