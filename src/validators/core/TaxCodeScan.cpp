#include "TaxCodeScan.h"

#include "Checks.h"

#include <string_view>

namespace quarvenda {

namespace {

// The letters that stand for 0..9 in a code issued to a second person with
// the same data.
constexpr char16_t kForDigits[] = u"LMNPQRSTUV";
// The month letters, January to December.
constexpr char16_t kMonths[] = u"ABCDEHLMPRST";

// What stands at each place: a letter, a digit (or its letter), a month.
enum class Place { Letter, Number, Month };
constexpr Place kPlaces[kTaxCodeLength] = {
    Place::Letter, Place::Letter, Place::Letter, Place::Letter, Place::Letter, Place::Letter,
    Place::Number, Place::Number, Place::Month,  Place::Number, Place::Number, Place::Letter,
    Place::Number, Place::Number, Place::Number, Place::Letter};

bool fits(QChar c, Place place) {
    const char16_t u = c.toUpper().unicode();
    const bool letter = u >= u'A' && u <= u'Z';
    switch (place) {
    case Place::Letter:
        return letter;
    case Place::Number:
        return (u >= u'0' && u <= u'9') ||
               (letter && std::u16string_view(kForDigits).find(u) != std::u16string_view::npos);
    case Place::Month:
        return std::u16string_view(kMonths).find(u) != std::u16string_view::npos;
    }
    return false;
}

// 0..9 of a number place, its replacement letter read back.
int digitAt(const QString& code, int at) {
    const char16_t u = code.at(at).toUpper().unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    return int(std::u16string_view(kForDigits).find(u));
}

} // namespace

bool mayBecomeScannedTaxCode(const QString& keys) {
    if (keys.size() > kTaxCodeLength)
        return false;
    for (int i = 0; i < keys.size(); ++i)
        if (!fits(keys.at(i), kPlaces[i]))
            return false;
    return true;
}

bool isScannedTaxCode(const QString& keys) {
    return keys.size() == kTaxCodeLength && mayBecomeScannedTaxCode(keys) &&
           CheckCF(keys.toUpper());
}

std::optional<TaxCodeBirth> birthOfTaxCode(const QString& code, const QDate& today) {
    if (code.size() != kTaxCodeLength || !mayBecomeScannedTaxCode(code))
        return std::nullopt;
    const int year = digitAt(code, 6) * 10 + digitAt(code, 7);
    const int month = int(std::u16string_view(kMonths).find(code.at(8).toUpper().unicode())) + 1;
    int day = digitAt(code, 9) * 10 + digitAt(code, 10);
    // Women's days are counted from 41.
    const bool woman = day > 40;
    if (woman)
        day -= 40;
    const int century = today.year() / 100 * 100;
    QDate born(century + year, month, day);
    // The century before when this one's would be to come, or has no 29 February.
    if (!born.isValid() || born > today)
        born = QDate(century - 100 + year, month, day);
    if (!born.isValid())
        return std::nullopt;
    return TaxCodeBirth{woman ? QStringLiteral("F") : QStringLiteral("M"), born};
}

} // namespace quarvenda
