/*
 * Holds the decisions of the visit form apart from its widgets and files: whether a card may be
 * saved, where a browse arrow leads, and whether a text can serve as a year. The functions take
 * plain texts and numbers and return values, such as a message with the field to focus or a
 * BrowseStep, and leave acting on them to the caller.
 */
#include "VisitRules.h"

#include "common/Dates.h"
#include "common/Text.h"

namespace quarvenda {

// A const at namespace scope is private to its file by default; the extern declarations in the
// header are what make these five visible elsewhere.
const QString kAccessError = QStringLiteral(
    "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\rAccertarsi di possedere "
    "i privilegi di scrittura nella cartella di installazione del programma.");
const QString kEmptyArchive = QStringLiteral("L'archivio non contiene nessuna scheda.");
const QString kVisitInserted = QStringLiteral("La scheda corrente è stata inserita in archivio.");
const QString kVisitUpdated =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
const QString kYearWarning =
    QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre.");

namespace {

const QString kValidDate = QStringLiteral(
    "Per poter salvare la scheda è necessario indicare una data valida nel formato gg/mm/aaaa.");
const QString kBothExitFields =
    QStringLiteral("Per poter salvare la scheda è necessario o compilare o lasciare in bianco "
                   "entrambi i campi di testo.");

// `what` brings its own article, as in "la data d'ingresso", because the sentence continues
// straight into it.
SaveFailure missing(const QString& what, TSchedaVisita::Field focus) {
    return {Message::typed(MessageKind::Warning,
                           QStringLiteral("Attenzione: per salvare la scheda è necessario indicare ") +
                               what + u'.'),
            focus};
}

SaveFailure noSuchDate(const QString& which, const QString& date, TSchedaVisita::Field focus) {
    return {Message::plain(QStringLiteral("Attenzione: la data ") + which + u' ' + date +
                           QStringLiteral(" non esiste.\n\r\n\r") + kValidDate),
            focus};
}

} // namespace

std::optional<SaveFailure> checkVisitForSave(const VisitTexts& raw, int currentYear) {
    using F = TSchedaVisita;
    // The checks run on trimmed copies, so a field holding only spaces counts as empty, while the
    // caller's texts stay as typed.
    VisitTexts t;
    for (size_t i = 0; i < raw.size(); ++i)
        t[i] = trimText(raw[i]);

    if (t[F::DataEnt].isEmpty())
        return missing(QStringLiteral("la data d'ingresso"), F::DataEnt);
    if (!IsDate(t[F::DataEnt], currentYear))
        return noSuchDate(QStringLiteral("d'ingresso"), t[F::DataEnt], F::DataEnt);
    if (t[F::OraEnt].isEmpty())
        return missing(QStringLiteral("l'ora d'ingresso"), F::OraEnt);
    if (t[F::Cognome].isEmpty())
        return missing(QStringLiteral("il cognome del Visitatore"), F::Cognome);
    if (t[F::Nome].isEmpty())
        return missing(QStringLiteral("il nome del Visitatore"), F::Nome);
    // The exit date and time go together: both blank is accepted as a visit still open, and one
    // without the other is refused. A date that does not exist is reported before a missing time.
    const bool hasExitDate = !t[F::DataUsc].isEmpty();
    const bool hasExitTime = !t[F::OraUsc].isEmpty();
    if (hasExitDate && !IsDate(t[F::DataUsc], currentYear))
        return noSuchDate(QStringLiteral("d'uscita"), t[F::DataUsc], F::DataUsc);
    if (!hasExitDate && hasExitTime)
        return SaveFailure{
            Message::plain(QStringLiteral("Attenzione: è stata indicata l'ora d'uscita ma non la "
                                          "data.\n\r\n\r") +
                           kBothExitFields),
            F::DataUsc};
    if (hasExitDate && !hasExitTime)
        return SaveFailure{
            Message::plain(QStringLiteral("Attenzione: è stata indicata la data d'uscita ma non "
                                          "l'ora.\n\r\n\r") +
                           kBothExitFields),
            F::DataUsc};
    return std::nullopt;
}

BrowseStep browseStep(Browse arrow, const QString& positionText, qint64 count) {
    BrowseStep step;
    const QString pos = trimText(positionText);
    // Tested before the record count, so Previous at position 1 does nothing at all, even when the
    // archive is empty.
    if (arrow == Browse::Previous && pos == u"1")
        return step;
    if (count == 0) {
        step.emptyArchive = true;
        step.clearPosition = arrow == Browse::Next;
        return step;
    }
    // An empty label counts as 0, before the first record: Next and Previous then both load record
    // 1. toInt also gives 0 for text that is not a number.
    const int p = pos.isEmpty() ? 0 : pos.toInt();
    switch (arrow) {
    case Browse::First:
        step.load = 1;
        break;
    case Browse::Last:
        step.load = int(count);
        break;
    case Browse::Next:
        // At the last record `load` stays unset: with 5 records, Next from 4 loads 5 and Next from
        // 5 loads nothing.
        if (p < count)
            step.load = p + 1;
        break;
    case Browse::Previous:
        step.load = p == 0 ? 1 : p - 1;
        break;
    }
    return step;
}

// The text is not trimmed here, so "2024" followed by a space has five characters and is refused.
bool isYearText(const QString& text) { return text.size() == 4 && IsStrANumber(text); }

} // namespace quarvenda
