/*
 * Turns the chosen year, days and months into two checked dates, or into the first failure met.
 * checkPeriod tests the year, then the blanks from start to end, and then builds and parses each
 * date; the end is not built until the start has proved readable. A failure carries whatever date
 * texts existed by then.
 */
#include "SummaryPeriod.h"

#include "ReportTexts.h"

#include "common/Dates.h"
#include "common/Text.h"
#include "register/core/VisitRules.h"

namespace quarvenda {

const char* const kMonthNames[12] = {"Gennaio",   "Febbraio", "Marzo",    "Aprile",
                                     "Maggio",    "Giugno",   "Luglio",   "Agosto",
                                     "Settembre", "Ottobre",  "Novembre", "Dicembre"};

int monthNumber(const QString& text) {
    const QString name = trimText(lowerAZ(text));
    for (int m = 0; m < 12; ++m)
        if (name == lowerAZ(QString::fromLatin1(kMonthNames[m])))
            return m + 1;
    return 0;
}

namespace {

// An unknown month name gives an empty text. The month is padded but the day is not: "5", "Marzo",
// "2024" becomes "5/03/2024".
QString buildDate(const QString& day, const QString& month, const QString& year) {
    const int m = monthNumber(month);
    if (m == 0)
        return {};
    return trimText(day) + u'/' + QStringLiteral("%1").arg(m, 2, 10, QChar(u'0')) + u'/' +
           trimText(year);
}

PeriodFailure warning(const QString& text, PeriodField focus) {
    return {Message::typed(MessageKind::Warning, text), focus, {}, {}};
}

} // namespace

std::variant<Period, PeriodFailure> checkPeriod(const PeriodFields& f, int currentYear) {
    if (!isYearText(f.year))
        return warning(kYearWarning, PeriodField::Anno);
    if (trimText(f.firstDay).isEmpty())
        return warning(kFirstDayMissing, PeriodField::GiornoInizio);
    if (trimText(f.firstMonth).isEmpty())
        return warning(kFirstMonthMissing, PeriodField::MeseInizio);
    if (trimText(f.lastDay).isEmpty())
        return warning(kLastDayMissing, PeriodField::GiornoFine);
    if (trimText(f.lastMonth).isEmpty())
        return warning(kLastMonthMissing, PeriodField::MeseFine);
    const QString first = buildDate(f.firstDay, f.firstMonth, f.year);
    const auto from = readDate(first, currentYear);
    if (!from)
        return PeriodFailure{
            Message::plain(firstDayDoesNotExist(first)), PeriodField::GiornoInizio, first, {}};
    const QString last = buildDate(f.lastDay, f.lastMonth, f.year);
    const auto to = readDate(last, currentYear);
    if (!to)
        return PeriodFailure{Message::plain(lastDayDoesNotExist(last)), PeriodField::GiornoFine,
                             first, last};
    // Equal dates pass, so a period may be a single day. No field is named for the focus here, as
    // either date could be the wrong one.
    if (*from > *to)
        return PeriodFailure{Message::plain(periodEndsBeforeItStarts(first, last)), std::nullopt,
                             first, last};
    return Period{first, last, *from, *to};
}

} // namespace quarvenda
