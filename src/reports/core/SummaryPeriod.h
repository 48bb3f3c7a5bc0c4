#pragma once

#include "common/Message.h"

#include <QDate>
#include <QString>

#include <optional>
#include <variant>

namespace quarvenda {

// The month a month field names ("Marzo", " MARZO", "marzo" are 3); 0 for none.
int monthNumber(const QString& text);
extern const char* const kMonthNames[12]; // "Gennaio" to "Dicembre"

// What the operator chose in the period selection, as the fields hold it.
struct PeriodFields {
    QString year; // as typed, not trimmed
    QString firstDay, firstMonth, lastDay, lastMonth;
};

enum class PeriodField { Anno, GiornoInizio, MeseInizio, GiornoFine, MeseFine };

struct PeriodFailure {
    Message message;
    std::optional<PeriodField> focus; // none: the focus stays
    QString first, last;              // the dates built so far, as the hidden labels hold them
};

struct Period {
    QString first, last; // "dd/mm/yyyy"
    QDate from, to;
};

// The checks of "Visualizza riepilogo", in their order.
std::variant<Period, PeriodFailure> checkPeriod(const PeriodFields& fields, int currentYear);

} // namespace quarvenda
