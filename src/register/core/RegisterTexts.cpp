/*
 * Holds the Italian wording the register shows its operator: fixed sentences as QString constants,
 * and functions that fill in names, codes, dates and times. The functions insert values just as
 * they are given, so callers pass them already fit to show. The constants are set up in the order
 * they stand here, which matters where one is built from another.
 */
#include "RegisterTexts.h"

namespace quarvenda {

Q_LOGGING_CATEGORY(registerLog, "quarvenda.register")

const QString kYearWarning =
    QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre.");

namespace {
// Shared ending of the two half-exit warnings. It must stay above them: constants of one file are
// initialised from top to bottom, and the warnings copy its text while they are being initialised.
const QString kBothExitFields =
    QStringLiteral("Per poter salvare la scheda è necessario o compilare o lasciare in bianco "
                   "entrambi i campi di testo.");
} // namespace

const QString kExitTimeWithoutDate =
    QStringLiteral("Attenzione: è stata indicata l'ora d'uscita ma non la data.\n\r\n\r") +
    kBothExitFields;
const QString kExitDateWithoutTime =
    QStringLiteral("Attenzione: è stata indicata la data d'uscita ma non l'ora.\n\r\n\r") +
    kBothExitFields;

const QString kQuickExitCaption = QStringLiteral("Uscita rapida");
QString listUpdatedAt(const QString& time) {
    return QStringLiteral("Aggiornato alle ") + time;
}

QString listNotUpdated(const QString& time) {
    return QStringLiteral("Attenzione: non aggiornato dalle ") + time;
}

const QString kTaxCodeNotInArchive =
    QStringLiteral("Codice fiscale non presente nell'archivio: compilare la scheda.");
const QString kExitOperatorPrompt =
    QStringLiteral("Nome dell'operatore che registra le uscite (sarà usato fino alla chiusura "
                   "del programma):");

QString exitOperatorTooLong(int capacity) {
    return QStringLiteral("Attenzione: il nome dell'operatore può contenere al massimo %1 "
                          "caratteri; l'uscita non è stata registrata.")
        .arg(capacity);
}

QString exitRegistered(const QString& who, const QString& time) {
    // Both values go in with one arg call, so a name that happens to contain "%2" is shown as
    // typed instead of being taken for the place of the time.
    return QStringLiteral("Uscita registrata: %1, %2").arg(who, time);
}

QString notAVisitCode(const QString& typed) {
    return QStringLiteral("Attenzione: \"%1\" non è il codice di una scheda di visita. Il codice "
                          "è stampato su ogni copia della scheda, nella forma QV-anno-numero "
                          "(per esempio QV-2026-000123).")
        .arg(typed);
}

QString noYearFileForCode(const QString& code, const QString& year) {
    return QStringLiteral("Attenzione: il codice %1 indica una visita dell'anno %2, ma la "
                          "cartella dei dati non contiene l'archivio delle visite di quell'anno.")
        .arg(code, year);
}

QString codePastTheEnd(const QString& code, const QString& year, qint64 count) {
    // The two-string arg fills %1 and %2 in one pass; the count then goes to %3, the lowest marker
    // left.
    return QStringLiteral("Attenzione: il codice %1 indica una scheda che l'archivio delle visite "
                          "dell'anno %2 non contiene (le schede sono %3).")
        .arg(code, year)
        .arg(count);
}

// Builds the sentence from the parts that are known. With `who` and `by` empty, day 05/03/2026 and
// time 10:30 it reads: Attenzione: l'uscita di questa visita è già stata registrata il 05/03/2026
// alle ore 10:30; non è stata cambiata.
QString exitAlreadyRegistered(const QString& who, const QString& day, const QString& time,
                              const QString& by) {
    QString text = QStringLiteral("Attenzione: l'uscita di %1 è già stata registrata il %2")
                       .arg(who.isEmpty() ? QStringLiteral("questa visita") : who, day);
    if (!time.isEmpty())
        text += QStringLiteral(" alle ore ") + time;
    if (!by.isEmpty())
        text += QStringLiteral(" da ") + by;
    return text + QStringLiteral("; non è stata cambiata.");
}

QString nobodyLeftInVisit(const QString& code) {
    return QStringLiteral("Attenzione: la visita del codice %1 non contiene più i dati del "
                          "visitatore (è stata cancellata o anonimizzata): l'uscita non è stata "
                          "registrata.")
        .arg(code);
}

} // namespace quarvenda
