#include "SummaryPeriod.h"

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

const QString kValidDate =
    QStringLiteral("Per poter visualizzare il riepilogo è necessario indicare una data valida.");

QString buildDate(const QString& day, const QString& month, const QString& year) {
    const int m = monthNumber(month);
    if (m == 0)
        return {};
    return trimText(day) + u'/' + QStringLiteral("%1").arg(m, 2, 10, QChar(u'0')) + u'/' +
           trimText(year);
}

PeriodFailure warning(const char* text, PeriodField focus) {
    return {Message::typed(MessageKind::Warning, QString::fromUtf8(text)), focus, {}, {}};
}

} // namespace

std::variant<Period, PeriodFailure> checkPeriod(const PeriodFields& f, int currentYear) {
    if (!isYearText(f.year))
        return warning("Attenzione: indicare l'anno solare utilizzando quattro cifre.",
                       PeriodField::Anno);
    if (trimText(f.firstDay).isEmpty())
        return warning("Attenzione: indicare il giorno di inizio intervallo selezionandolo "
                       "dall'elenco a cascata.",
                       PeriodField::GiornoInizio);
    if (trimText(f.firstMonth).isEmpty())
        return warning("Attenzione: indicare il mese di inizio intervallo selezionandolo "
                       "dall'elenco a cascata.",
                       PeriodField::MeseInizio);
    if (trimText(f.lastDay).isEmpty())
        return warning("Attenzione: indicare il giorno di fine intervallo selezionandolo "
                       "dall'elenco a cascata.",
                       PeriodField::GiornoFine);
    if (trimText(f.lastMonth).isEmpty())
        return warning("Attenzione: indicare il mese di fine intervallo selezionandolo "
                       "dall'elenco a cascata.",
                       PeriodField::MeseFine);
    const QString first = buildDate(f.firstDay, f.firstMonth, f.year);
    const auto from = readDate(first, currentYear);
    if (!from)
        return PeriodFailure{Message::plain(QStringLiteral("Attenzione: la data ") + first +
                                            QStringLiteral(" di inizio intervallo non "
                                                           "esiste.\n\r\n\r") +
                                            kValidDate),
                             PeriodField::GiornoInizio,
                             first,
                             {}};
    const QString last = buildDate(f.lastDay, f.lastMonth, f.year);
    const auto to = readDate(last, currentYear);
    if (!to)
        return PeriodFailure{Message::plain(QStringLiteral("Attenzione: la data ") + last +
                                            QStringLiteral(" di fine intervallo non "
                                                           "esiste.\n\r\n\r") +
                                            kValidDate),
                             PeriodField::GiornoFine, first, last};
    if (*from > *to)
        return PeriodFailure{
            Message::plain(QStringLiteral("Attenzione: la data di fine intervallo (") + last +
                           QStringLiteral(") non può essere anteriore a quella di inizio "
                                          "intervallo (") +
                           first +
                           QStringLiteral(").\n\r\n\rPer poter visualizzare il riepilogo è "
                                          "necessario indicare un intervallo di tempo valido.")),
            std::nullopt, first, last};
    return Period{first, last, *from, *to};
}

} // namespace quarvenda
