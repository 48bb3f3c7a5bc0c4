#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace quarvenda {

// What a scanner reads off the back of a health card: the 16 characters of
// a tax code in its printed shape (letters for the names, the month and the
// place; digits, or the letters that replace them in a code issued twice,
// for the year, the day and the place number), with the right check
// character. Small letters count as capitals: a scanner may be set so.
bool isScannedTaxCode(const QString& keys);
constexpr int kTaxCodeLength = 16;
// Whether the keys sent so far can still become one.
bool mayBecomeScannedTaxCode(const QString& keys);

// What a tax code says of its holder: "M" or "F", and the date of birth
// with the century that keeps it from being after `today`. None when the
// code's date part is no date.
struct TaxCodeBirth {
    QString sex;
    QDate born;
};
std::optional<TaxCodeBirth> birthOfTaxCode(const QString& code, const QDate& today);

} // namespace quarvenda
