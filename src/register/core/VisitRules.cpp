/*
 * Checks a visit form before saving and tests years meant for file names. checkVisitForSave stops
 * at the first failing rule and returns its message with the field to focus; no value means that
 * the checks passed.
 */
#include "VisitRules.h"

#include "RegisterTexts.h"

#include "common/Dates.h"
#include "common/Text.h"

namespace quarvenda {

namespace {

FieldFailure missing(const QString& what, TSchedaVisita::Field focus) {
    return {missingFieldWarning(what), focus};
}

FieldFailure noSuchDate(const QString& which, const QString& date, TSchedaVisita::Field focus) {
    return {noSuchDateMessage(which, date), focus};
}

} // namespace

std::optional<FieldFailure> checkVisitForSave(const VisitTexts& raw, int currentYear) {
    using F = TSchedaVisita;
    // The checks run on trimmed copies, so a field holding only blanks counts as empty; raw itself
    // is unchanged.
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
    // The exit is optional but goes in whole: both fields empty pass, while a date of 12/03/2026
    // without a time gives kExitDateWithoutTime. An impossible exit date is reported before a
    // missing time.
    const bool hasExitDate = !t[F::DataUsc].isEmpty();
    const bool hasExitTime = !t[F::OraUsc].isEmpty();
    if (hasExitDate && !IsDate(t[F::DataUsc], currentYear))
        return noSuchDate(QStringLiteral("d'uscita"), t[F::DataUsc], F::DataUsc);
    if (!hasExitDate && hasExitTime)
        return FieldFailure{Message::plain(kExitTimeWithoutDate), F::DataUsc};
    if (hasExitDate && !hasExitTime)
        return FieldFailure{Message::plain(kExitDateWithoutTime), F::DataUsc};
    return std::nullopt;
}

bool isYearText(const QString& text) {
    // Nothing is trimmed here: "2026" passes, while "26" and " 2026" fail on length.
    return text.size() == 4 && IsStrANumber(text);
}

std::optional<QString> typedYear(const QString& text) {
    return isYearText(text) ? std::optional(text) : std::nullopt;
}

} // namespace quarvenda
