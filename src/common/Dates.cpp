/*
 * Reads typed dates with a small hand-written scanner and writes dates and times back as
 * fixed-width text. readDate walks the text once from left to right, the scanner's position moving
 * past whatever was accepted, and then checks the numbers against the calendar. IsDate is the same
 * reading with the date dropped, so the two cannot disagree. The writing functions build on one
 * another, up to the line that printedAt puts together.
 */
#include "Dates.h"

namespace quarvenda {

namespace {

struct Scanner {
    const QString& text;
    qsizetype pos = 0;

    void skipSpaces() {
        while (pos < text.size() && text.at(pos) == u' ')
            ++pos;
    }
    bool atEnd() const { return pos >= text.size(); }
    bool take(QChar c) {
        if (!atEnd() && text.at(pos) == c) {
            ++pos;
            return true;
        }
        return false;
    }
    bool isDigitHere() const { return !atEnd() && text.at(pos) >= u'0' && text.at(pos) <= u'9'; }
    // A run of digits that stops as soon as its value reaches 1000, so that
    // no run can grow past four significant digits.
    bool number(int& value, int& digits) {
        // Without a digit here `value` and `digits` stay untouched. readDate relies on this for
        // "5/3/", where the year keeps currentYear.
        if (!isDigitHere())
            return false;
        value = 0;
        digits = 0;
        while (isDigitHere() && value < 1000) {
            value = value * 10 + (text.at(pos).unicode() - u'0');
            ++digits;
            ++pos;
        }
        return true;
    }
};

} // namespace

std::optional<QDate> readDate(const QString& text, int currentYear) {
    Scanner s{text};
    int day = 0, month = 0, year = currentYear, digits = 0;

    s.skipSpaces();
    if (!s.number(day, digits))
        return std::nullopt;
    s.skipSpaces();
    if (!s.take(u'/'))
        return std::nullopt;
    s.skipSpaces();
    if (!s.number(month, digits))
        return std::nullopt;
    s.skipSpaces();
    if (s.take(u'/')) {
        s.skipSpaces();
        if (s.number(year, digits)) {
            if (digits <= 2) {
                // With currentYear 2024 the base is 1974: "80" becomes 1980 at once, while "30"
                // first becomes 1930, lies before the base and moves on to 2030.
                const int base = currentYear - 50;
                year += base / 100 * 100;
                if (year < base)
                    year += 100;
            }
            s.skipSpaces();
            if (s.take(u'/'))
                s.skipSpaces();
        }
    }
    // Anything left over makes the text no date: in "1/2/12345" the year stops at 1234 and the 5
    // remains.
    if (!s.atEnd())
        return std::nullopt;

    // The month is checked before a QDate is built from it to learn the month's length. 29/2/2023
    // fails here, as that February has 28 days.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > QDate(year, month, 1).daysInMonth())
        return std::nullopt;
    return QDate(year, month, day);
}

bool IsDate(const QString& text, int currentYear) {
    return readDate(text, currentYear).has_value();
}

QString dateText(const QDate& date) {
    return QStringLiteral("%1/%2/%3")
        .arg(date.day(), 2, 10, QChar(u'0'))
        .arg(date.month(), 2, 10, QChar(u'0'))
        .arg(date.year(), 4, 10, QChar(u'0'));
}

QString timeText(const QTime& time) {
    return QStringLiteral("%1:%2")
        .arg(time.hour(), 2, 10, QChar(u'0'))
        .arg(time.minute(), 2, 10, QChar(u'0'));
}

QString longTimeText(const QTime& time) {
    return timeText(time) + QStringLiteral(":%1").arg(time.second(), 2, 10, QChar(u'0'));
}

QString printedAt(const QDate& date, const QTime& time) {
    return QStringLiteral("Stampa eseguita in data ") + dateText(date) +
           QStringLiteral(" alle ore ") + longTimeText(time);
}

} // namespace quarvenda
