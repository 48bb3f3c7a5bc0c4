/*
 * Puts instalment amounts into one written form, checks a plan's dates before a save and decides
 * whether an instalment is due. Results are optional: for checkPlan an empty one means the plan
 * passes, for the others that no usable answer exists.
 */
#include "InstalmentRules.h"

#include "common/Dates.h"
#include "common/FormMessages.h"
#include "common/Text.h"

namespace quarvenda {

namespace {

constexpr int kAmountCapacity = 15;

// Digits, optionally a comma and more digits: the only shape an amount takes.
std::optional<double> readAmount(const QString& text) {
    const qsizetype comma = text.indexOf(u',');
    const QString whole = comma < 0 ? text : text.left(comma);
    const QString decimals = comma < 0 ? QString() : text.mid(comma + 1);
    if (!IsStrANumber(whole) || !IsStrANumber(decimals))
        return std::nullopt;
    bool ok = false;
    // The added zeros keep a digit on both sides of the point: "12,5" is read as "012.50", and
    // "12" as "012.0".
    const double x = (QStringLiteral("0") + whole + u'.' + decimals + u'0').toDouble(&ok);
    return ok ? std::optional(x) : std::nullopt;
}

// At most 15 significant digits, no exponent, no trailing zeros.
QString plainNumber(double x) {
    int wholeDigits = 1;
    for (double v = x; v >= 10.0; v /= 10.0)
        ++wholeDigits;
    // Four decimals at most, fewer once the whole part passes 11 digits: 12 digits leave 3, and 15
    // or more leave none.
    const int decimals = std::clamp(15 - wholeDigits, 0, 4);
    QString s = QString::number(x, 'f', decimals);
    // Without this test a whole number such as "1000" would lose its own zeros.
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    return s.replace(u'.', u',');
}

} // namespace

std::optional<QString> normaliseAmount(const QString& text) {
    const QString s = trimText(text);
    const auto x = readAmount(s);
    if (s.isEmpty() || !x)
        return QStringLiteral("0,00");
    QString result = plainNumber(Rounder(*x, 4));
    const qsizetype comma = result.indexOf(u',');
    if (comma < 0)
        result += QStringLiteral(",00");
    else if (result.size() - comma - 1 == 1)
        result += u'0';
    // Twelve whole digits with ",00" make exactly 15 characters and pass; a thirteenth digit, or a
    // third decimal after twelve, gives nullopt.
    if (result.size() > kAmountCapacity)
        return std::nullopt;
    return result;
}

// Returns the first failure only, so the order of the tests decides which message the operator
// sees. Both dates must be present and readable before they are compared.
std::optional<FieldFailure> checkPlan(const QString& decorrenza, const QString& scadenza,
                                      const QString& preavviso, int currentYear) {
    using A = TSchedaAnagrafica;
    const QString from = trimText(decorrenza);
    const QString due = trimText(scadenza);
    if (from.isEmpty())
        return FieldFailure{missingFieldWarning(QStringLiteral(
                                "la data di decorrenza dell'acquisto rateale effettuato")),
                            A::Decorrenza};
    if (due.isEmpty())
        return FieldFailure{
            missingFieldWarning(QStringLiteral("la data di scadenza della prossima rata")),
            A::Scadenza};
    const auto fromDate = readDate(decorrenza, currentYear);
    if (!fromDate)
        return FieldFailure{noSuchDateMessage(QStringLiteral("di decorrenza"), from),
                            A::Decorrenza};
    const auto dueDate = readDate(scadenza, currentYear);
    if (!dueDate)
        return FieldFailure{noSuchDateMessage(QStringLiteral("di scadenza"), due), A::Scadenza};
    // Equal dates pass. The failure names no field, since it concerns the two dates together.
    if (*fromDate > *dueDate)
        return FieldFailure{Message::plain(dueBeforeStart(due, from)), std::nullopt};
    if (trimText(preavviso).isEmpty())
        return FieldFailure{missingFieldWarning(QStringLiteral("i giorni di preavviso")),
                            A::Preavviso};
    return std::nullopt;
}

std::optional<bool> isDue(const QString& scadenza, const QString& preavviso, const QDate& today) {
    const auto due = readDate(trimText(scadenza), today.year());
    const QString notice = trimText(preavviso);
    // Three digits at most keep the notice within 999, so toInt cannot overflow.
    if (!due || notice.isEmpty() || notice.size() > 3 || !IsStrANumber(notice))
        return std::nullopt;
    // Due on 20 March with 10 days of notice counts from 10 March onwards, and stays due after the
    // date has passed.
    return due->addDays(-notice.toInt()) <= today;
}

} // namespace quarvenda
