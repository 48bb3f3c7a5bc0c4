#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

namespace quarvenda {

// Day, month and year separated by "/"; a two-digit year falls in the
// hundred years starting 50 years before currentYear, a missing year is
// currentYear.
bool IsDate(const QString& text, int currentYear);
// The same reading, giving the date itself when the text is one.
std::optional<QDate> readDate(const QString& text, int currentYear);

// dd/mm/yyyy and hh:nn, assembled from the parts so that no locale interferes.
QString dateText(const QDate& date);
QString timeText(const QTime& time);
// hh:nn:ss, the long time format of the printed pages.
QString longTimeText(const QTime& time);
// "Stampa eseguita in data dd/mm/yyyy alle ore hh:nn:ss", the foot of the cards.
QString printedAt(const QDate& date, const QTime& time);

} // namespace quarvenda
