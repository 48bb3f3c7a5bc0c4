#pragma once

#include <QString>

namespace quarvenda {

// Italian tax code: only the check character (16th) is verified against the
// first 15. A character outside "0".."Z" makes the code wrong.
bool CheckCF(const QString& code);

// Italian VAT number: 11 digits, the 11th the Luhn check digit of the first ten.
bool CheckPIVA(const QString& number);
// Town of the VAT office with that three-digit code; empty when unknown.
QString officeName(const QString& code);

// Luhn check on the digits among the first 20 characters. 0 when it fails,
// otherwise the first digit minus 2 (the card family code).
int CheckCarta(const QString& number);
// Family name of a code-1 card from the first two characters; empty if none.
QString family3x(const QString& entry);

// MOD 97-10 check of an IBAN, blanks removed.
bool CheckIBAN(const QString& iban);
int CalculateDigits(const QString& iban);
QString ChangeAlpha(const QString& text);

} // namespace quarvenda
