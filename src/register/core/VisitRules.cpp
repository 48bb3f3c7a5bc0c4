#include "VisitRules.h"

#include "common/Dates.h"
#include "common/Text.h"

namespace quarvenda {

const QString kYearWarning =
    QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre.");

namespace {

const QString kBothExitFields =
    QStringLiteral("Per poter salvare la scheda è necessario o compilare o lasciare in bianco "
                   "entrambi i campi di testo.");

FieldFailure missing(const QString& what, TSchedaVisita::Field focus) {
    return {missingFieldWarning(what), focus};
}

FieldFailure noSuchDate(const QString& which, const QString& date, TSchedaVisita::Field focus) {
    return {noSuchDateMessage(which, date), focus};
}

} // namespace

std::optional<FieldFailure> checkVisitForSave(const VisitTexts& raw, int currentYear) {
    using F = TSchedaVisita;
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
    const bool hasExitDate = !t[F::DataUsc].isEmpty();
    const bool hasExitTime = !t[F::OraUsc].isEmpty();
    if (hasExitDate && !IsDate(t[F::DataUsc], currentYear))
        return noSuchDate(QStringLiteral("d'uscita"), t[F::DataUsc], F::DataUsc);
    if (!hasExitDate && hasExitTime)
        return FieldFailure{
            Message::plain(QStringLiteral("Attenzione: è stata indicata l'ora d'uscita ma non la "
                                          "data.\n\r\n\r") +
                           kBothExitFields),
            F::DataUsc};
    if (hasExitDate && !hasExitTime)
        return FieldFailure{
            Message::plain(QStringLiteral("Attenzione: è stata indicata la data d'uscita ma non "
                                          "l'ora.\n\r\n\r") +
                           kBothExitFields),
            F::DataUsc};
    return std::nullopt;
}

bool isYearText(const QString& text) {
    return text.size() == 4 && IsStrANumber(text);
}

} // namespace quarvenda
