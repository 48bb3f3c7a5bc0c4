/*
 * Builds the Italian messages shown to the operator while personal data is anonymised, erased or
 * reported. Fixed messages are constants; the others put ready-made texts into numbered markers
 * and neither format dates nor count anything. Several functions take `done`, the outcome of an
 * earlier step, and join it to what comes next, so that one message box tells both.
 */
#include "PrivacyTexts.h"

namespace quarvenda {

// Defines the function that qCWarning(privacyLog) calls; the string is the category name that Qt's
// logging rules filter on.
Q_LOGGING_CATEGORY(privacyLog, "quarvenda.privacy")

const QString kBackupFirst = QStringLiteral(
    "I dati personali cancellati non si possono recuperare se non da una copia di sicurezza "
    "fatta prima.\n\r\n\rSi vuole creare ora una copia di sicurezza degli archivi?");

// The constants are shared through their extern declarations in the header. Without that include a
// const at namespace scope would be private to this source and the others would not link. They are
// built at program start, so static initialisers in other sources must not rely on them.
const QString kDayForm = QStringLiteral("Attenzione: indicare la data nella forma gg/mm/aaaa.");
const QString kDayInTheFuture =
    QStringLiteral("Attenzione: la data non può essere successiva a quella di oggi.");

QString nothingToAnonymise(const QString& day) {
    return QStringLiteral("Non ci sono visite da anonimizzare registrate prima del %1.").arg(day);
}

// `visits` is a number with its noun, such as "1.234 visite". The fields named in the question
// tell the operator what will be lost, so the list has to change together with what the
// anonymisation clears.
QString askAnonymiseBefore(const QString& day, const QString& visits) {
    return QStringLiteral("Si vogliono anonimizzare le visite registrate prima del %1 (%2)?"
                          "\n\r\n\rCognome, nome, codice fiscale, tessera, documento, cellulare "
                          "e note di queste visite saranno cancellati definitivamente.")
        .arg(day, visits);
}

// The count comes first and the day second, the reverse of askAnonymiseBefore. Both are QString,
// so the compiler does not notice a swap.
QString askAnonymiseUndated(const QString& visits, const QString& day) {
    return QStringLiteral("Ci sono anche visite con i dati della persona e una data d'ingresso "
                          "non valida (%1): non si può sapere se sono state registrate prima del "
                          "%2.\n\r\n\rSi vogliono anonimizzare anche queste?")
        .arg(visits, day);
}

// Says that no visit was changed, so it fits only a failure while counting, before the first
// write. Once anonymising has begun, anonymisingBrokeOff is the message to use.
QString yearNotReadWhole(const QString& file) {
    return QStringLiteral("Attenzione: l'archivio \"%1\" non può essere letto per intero; "
                          "nessuna visita è stata modificata.")
        .arg(file);
}

QString anonymisedCount(const QString& count) {
    return QStringLiteral("Visite anonimizzate: %1.").arg(count);
}

QString anonymisingStopped(const QString& done) {
    return QStringLiteral("Anonimizzazione interrotta.\n\r\n\r") + done;
}

// `file` and `done` go in with a single arg call, which replaces both markers in one pass, so a
// "%2" inside a file name stays as it is.
QString anonymisingBrokeOff(const QString& file, const QString& done, bool maybeDamaged) {
    // With possible damage the advice is to check the archives and restore a copy, not to repeat
    // the operation as in the other case.
    if (maybeDamaged)
        return QStringLiteral(
                   "Attenzione: l'anonimizzazione si è interrotta sull'archivio \"%1\", dove una "
                   "visita potrebbe essere rimasta danneggiata.\n\r\n\r%2\n\r\n\rVerificare gli "
                   "archivi dalla finestra Copia di sicurezza e verifica archivi e, se "
                   "necessario, ripristinare una copia di sicurezza.")
            .arg(file, done);
    // Repeating is sound advice here because countVisits passes over visits that no longer name
    // anyone, so a second run takes up only what is left.
    return QStringLiteral(
               "Attenzione: l'anonimizzazione si è interrotta sull'archivio \"%1\"; le visite non "
               "ancora anonimizzate sono rimaste come erano.\n\r\n\r%2\n\r\n\rAccertarsi che "
               "nessun'altra postazione stia salvando e di possedere i privilegi di scrittura "
               "nella cartella dei dati, poi ripetere l'operazione.")
        .arg(file, done);
}

const QString kRetentionNotSaved =
    QStringLiteral("Attenzione: il periodo di conservazione non è stato salvato.\n\r\n\r"
                   "Accertarsi di possedere i privilegi di scrittura nella cartella del "
                   "programma.");

QString proposeAnonymising(const QString& day, const QString& count, const QString& undated) {
    // An empty `undated` leaves out the whole paragraph: the third marker becomes nothing and the
    // text runs from the count straight to the question. The caller therefore has to pass an empty
    // string, not a zero, when there are none.
    const QString undatedText =
        undated.isEmpty() ? QString()
                          : QStringLiteral("\n\r\n\rVisite con i dati personali e una data "
                                           "d'ingresso non valida, che nessun periodo di "
                                           "conservazione raggiunge: %1.")
                                .arg(undated);
    return QStringLiteral("Visite registrate prima del %1 che conservano ancora i dati "
                          "personali dei Visitatori oltre il periodo di conservazione "
                          "stabilito: %2.%3\n\r\n\rSi vuole aprire la finestra Protezione "
                          "dei dati personali per anonimizzarle?")
        .arg(day, count, undatedText);
}

QString cardNotRead(int position) {
    return QStringLiteral("Attenzione: la scheda n. %1 non può essere letta dall'archivio.\n\r\n\r"
                          "Accertarsi che nessun'altra postazione stia salvando e riprovare.")
        .arg(position);
}

QString cardEmpty(int position) {
    return QStringLiteral("Attenzione: la scheda n. %1 è vuota: non contiene dati di alcun "
                          "Visitatore.")
        .arg(position);
}

// A fragment, not a sentence: askAnonymiseVisitsOf sets it in brackets after "Visite di ...",
// hence the small initial, the missing full stop and the feminine plural. matchedByTaxCode follows
// the same form.
const QString kMatchedByName = QStringLiteral("riconosciute dal cognome e dal nome");

QString matchedByTaxCode(const QString& code) {
    return QStringLiteral("riconosciute dal codice fiscale %1").arg(code);
}

// The number fills the lowest marker first, then name and folder go in together, so a percent sign
// in the name cannot capture the folder.
QString askErase(int position, const QString& name, const QString& folder) {
    return QStringLiteral("Si vuole cancellare dall'archivio la scheda n. %1 di %2?\n\r\n\r"
                          "Tutti i dati della scheda saranno cancellati e la cartella "
                          "abbinata \"%3\" sarà eliminata con i file che contiene.")
        .arg(position)
        .arg(name, folder);
}

QString askEraseForGood(const QString& name) {
    return QStringLiteral("Attenzione: la cancellazione è definitiva e non potrà essere "
                          "annullata.\n\r\n\rConfermare la cancellazione dei dati di %1?")
        .arg(name);
}

// States that the card is as it was, so it must not be used once the card has been emptied;
// cardErasedFolderLeft covers that case.
const QString kEraseFailed =
    QStringLiteral("Attenzione: la scheda non è stata cancellata ed è rimasta come era.\n\r\n\r"
                   "Accertarsi che nessun'altra postazione stia salvando e di possedere i "
                   "privilegi di scrittura nella cartella del programma.");

QString cardErased(const QString& name) {
    return QStringLiteral("La scheda di %1 è stata cancellata.").arg(name);
}

QString cardErasedFolderLeft(const QString& name, const QString& folder) {
    return QStringLiteral("La scheda di %1 è stata cancellata, ma la cartella \"%2\" non è stata "
                          "eliminata del tutto: eliminarla a mano.")
        .arg(name, folder);
}

// arg binds to the literal before the + joins it to `done`. Markers are thus never looked for in
// `done`, which may contain a folder path with a percent sign.
QString noVisitsOfPerson(const QString& done, const QString& name) {
    return done + QStringLiteral("\n\r\n\rNegli archivi delle visite non ci sono visite di %1 "
                                 "con i dati della persona.")
                      .arg(name);
}

// Here `count` is the bare number, since the noun is already in the text: three visits matched by
// name read "(riconosciute dal cognome e dal nome): 3."
QString askAnonymiseVisitsOf(const QString& done, const QString& name, const QString& matched,
                             const QString& count) {
    return done + QStringLiteral("\n\r\n\rVisite di %1 negli archivi delle visite (%2): "
                                 "%3.\n\r\n\rSi vogliono anonimizzare anche queste visite?")
                      .arg(name, matched, count);
}

// `done` leads, so the operator still learns that the card is gone although the search for visits
// failed.
QString visitsNotSearched(const QString& done, const QString& file) {
    return done + QStringLiteral("\n\r\n\rAttenzione: l'archivio \"%1\" non può essere letto per "
                                 "intero e le visite della persona non sono state cercate.")
                      .arg(file);
}

QString accessReportNotPrinted(const QString& file) {
    return QStringLiteral("Attenzione: l'archivio \"%1\" non può essere letto per intero e il "
                          "resoconto non è stato stampato.")
        .arg(file);
}

} // namespace quarvenda
